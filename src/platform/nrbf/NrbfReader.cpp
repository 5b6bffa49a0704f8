/*
 * Parses a binary object stream into a graph of Values in two passes. The first walks the records
 * and stores each object under its id in raw form, with references left as ids, since a reference
 * may come before the object it names. The second starts at the header's root id and turns raw
 * objects into immutable ClassObject and ArrayObject instances, each built once and shared. Both
 * passes recurse, and ReaderLimits bounds their depth and the number of array items. pos_ is the
 * single read position, and Fail reports it in the NrbfError.
 */
#include "platform/nrbf/NrbfReader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/nrbf/RecordType.h"

namespace orv::platform::nrbf {

// Raw copies stream bytes straight into numbers, which gives the right values just on a host of
// the same byte order.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

namespace {

constexpr int32_t kMaxRank = 32;

struct Ref {
    int32_t id;
};
using RawValue = std::variant<std::monostate, Primitive, Ref>;

struct RawClass {
    std::shared_ptr<const ClassInfo> info;
    std::vector<RawValue> members;
};
struct RawArray {
    ArrayShape shape = ArrayShape::Single;
    std::vector<int32_t> lengths;
    std::vector<int32_t> lowerBounds;
    MemberType element;
    std::vector<RawValue> items;
};
using RawObject = std::variant<std::string, RawClass, RawArray>;

// The fewest bytes one raw value of `type` takes.
size_t MinSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime: return 8;
        // Booleans and bytes take one byte; a Char takes at least one UTF-8 byte and a Decimal at
        // least its string's length byte.
        default: return 1;
    }
}

class Parser {
public:
    // Neither argument is copied, so the caller's buffer and limits must outlive the parser.
    Parser(std::string_view bytes, const ReaderLimits& limits) : bytes_(bytes), limits_(limits) {}

    Value Run() {
        int32_t rootId = ReadHeader();
        while (true) {
            auto record = static_cast<RecordType>(U8());
            if (record == RecordType::MessageEnd) break;
            if (record == RecordType::BinaryLibrary) {
                ReadLibrary();
                continue;
            }
            if (!IsObjectRecord(record)) Fail("unexpected record type " + std::to_string(int(record)));
            ReadObject(record, 1);
        }
        return Resolve(rootId, 0).value;
    }

private:
    // ---- bytes ----

    [[noreturn]] void Fail(const std::string& what) const {
        // The offset is where reading stopped, often just past the bad field; during Resolve it is
        // the end of the parsed records.
        throw NrbfError(what + " at offset " + std::to_string(pos_));
    }

    size_t Remaining() const { return bytes_.size() - pos_; }

    void Need(uint64_t count) const {
        // Comparing with what is left, instead of adding to pos_, cannot overflow however large
        // the count is.
        if (count > Remaining()) Fail("truncated stream");
    }

    template <class T>
    T Raw() {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
        pos_ += sizeof(T);
        return value;
    }

    uint8_t U8() { return Raw<uint8_t>(); }
    int32_t I32() { return Raw<int32_t>(); }

    // A count that must be non-negative and fit `perItem` bytes per item into what is left.
    size_t Count(const char* what, size_t perItem) {
        int32_t n = I32();
        if (n < 0) Fail(std::string("negative ") + what);
        Need(static_cast<uint64_t>(n) * perItem);
        return static_cast<size_t>(n);
    }

    // Reads a string whose byte length comes first, in groups of seven bits, lowest first, with
    // the high bit set on all but the last length byte. The bytes AC 02 give 0x2C + (2 << 7) = 44
    // + 256 = 300.
    std::string Lps() {
        uint32_t length = 0;
        for (int i = 0;; ++i) {
            if (i == 5) Fail("bad string length");
            uint8_t b = U8();
            length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) {
                // The fifth byte lands at bit 28, so at most 7 is allowed: that keeps the length
                // within 2^31 - 1.
                if (i == 4 && b > 0x07) Fail("bad string length");
                break;
            }
        }
        // Without this, substr would quietly return a shorter string at the end of the stream.
        Need(length);
        std::string text(bytes_.substr(pos_, length));
        pos_ += length;
        return text;
    }

    char32_t Utf8Char() {
        uint8_t lead = U8();
        // The leading one bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0) Fail("bad UTF-8 character");
        // Drops the length marker from the lead byte. C3 A9 has one extra byte, so the mask is 1F
        // and C3 leaves 3; shifted by six and joined with 29 that gives E9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int i = 0; i < extra; ++i) {
            uint8_t b = U8();
            if ((b & 0xC0) != 0x80) Fail("bad UTF-8 character");
            code = (code << 6) | (b & 0x3F);
        }
        return code;
    }

    PrimitiveType PrimitiveTypeByte() {
        uint8_t code = U8();
        if (!IsPrimitiveType(code)) Fail("bad primitive type " + std::to_string(code));
        return static_cast<PrimitiveType>(code);
    }

    Primitive ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: return U8() != 0;
            case PrimitiveType::Byte: return U8();
            case PrimitiveType::Char: return Char{Utf8Char()};
            case PrimitiveType::Decimal: return Decimal{Lps()};
            case PrimitiveType::Double: return Raw<double>();
            case PrimitiveType::Int16: return Raw<int16_t>();
            case PrimitiveType::Int32: return Raw<int32_t>();
            case PrimitiveType::Int64: return Raw<int64_t>();
            case PrimitiveType::SByte: return Raw<int8_t>();
            case PrimitiveType::Single: return Raw<float>();
            case PrimitiveType::TimeSpan: return TimeSpan{Raw<int64_t>()};
            case PrimitiveType::DateTime: return DateTime{Raw<uint64_t>()};
            case PrimitiveType::UInt16: return Raw<uint16_t>();
            case PrimitiveType::UInt32: return Raw<uint32_t>();
            case PrimitiveType::UInt64: return Raw<uint64_t>();
        }
        Fail("bad primitive type");
    }

    // ---- records ----

    static bool IsObjectRecord(RecordType r) {
        switch (r) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return true;
            default: return false;
        }
    }

    int32_t ReadHeader() {
        if (U8() != uint8_t(RecordType::SerializationHeader)) Fail("not an MS-NRBF stream");
        int32_t rootId = I32();
        I32();  // header id
        int32_t major = I32();
        int32_t minor = I32();
        if (major != 1 || minor != 0) Fail("unsupported format version");
        return rootId;
    }

    void ReadLibrary() {
        int32_t id = I32();
        std::string name = Lps();
        // An empty library marks a system class in ClassInfo, so an empty name here would turn a
        // library class into one.
        if (name.empty()) Fail("empty library name");
        if (!libraries_.emplace(id, std::move(name)).second) Fail("duplicate library id " + std::to_string(id));
    }

    const std::string& Library(int32_t id) {
        auto it = libraries_.find(id);
        if (it == libraries_.end()) Fail("unknown library id " + std::to_string(id));
        return it->second;
    }

    MemberType ReadTypeInfo(uint8_t binaryType) {
        switch (static_cast<BinaryType>(binaryType)) {
            case BinaryType::Primitive: return MemberType::Of(PrimitiveTypeByte());
            case BinaryType::PrimitiveArray: return MemberType::PrimitiveArray(PrimitiveTypeByte());
            case BinaryType::String: return MemberType::String();
            case BinaryType::Object: return MemberType::Object();
            case BinaryType::ObjectArray: return MemberType::ObjectArray();
            case BinaryType::StringArray: return MemberType::StringArray();
            case BinaryType::SystemClass: return MemberType::SystemClass(Lps());
            case BinaryType::Class: {
                // The name precedes the library id in the stream; reading both inside the call
                // would leave their order unspecified.
                std::string name = Lps();
                return MemberType::Class(std::move(name), Library(I32()));
            }
        }
        Fail("bad binary type " + std::to_string(binaryType));
    }

    void Register(int32_t id, RawObject object) {
        if (!objects_.emplace(id, std::move(object)).second) Fail("duplicate object id " + std::to_string(id));
    }

    // One budget covers all arrays of the stream. itemsUsed_ never passes maxItems, so the
    // subtraction cannot wrap: with a limit of 100 and 60 used, 40 more pass and 41 fail.
    void SpendItems(uint64_t count) {
        if (count > limits_.maxItems - itemsUsed_) Fail("too many array items");
        itemsUsed_ += count;
    }

    // Reads one object record whose type byte was just read; returns its id.
    int32_t ReadObject(RecordType record, size_t depth) {
        // Nested records recurse through ReadValueRecord, so this bounds the stack used while
        // parsing.
        if (depth > limits_.maxDepth) Fail("records nested too deeply");
        int32_t id = I32();
        switch (record) {
            case RecordType::ClassWithId: {
                auto it = classes_.find(I32());
                if (it == classes_.end()) Fail("unknown class metadata id");
                // The shared_ptr is copied into the call: nested records may add to classes_ and
                // invalidate the iterator, while the callee's own pointer keeps the description
                // alive.
                ReadClassValues(id, it->second, depth);
                break;
            }
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembersAndTypes: {
                auto info = std::make_shared<ClassInfo>();
                info->name = Lps();
                // Each member needs at least two bytes, one for its name's length and one for its
                // binary type.
                size_t count = Count("member count", 2);
                info->memberNames.reserve(count);
                for (size_t i = 0; i < count; ++i) info->memberNames.push_back(Lps());
                Need(count);
                // The type bytes of all members come first and their additional information
                // follows in the same order, so the bytes are copied before ReadTypeInfo moves
                // pos_ on.
                std::vector<uint8_t> binaryTypes(bytes_.begin() + pos_, bytes_.begin() + pos_ + count);
                pos_ += count;
                info->memberTypes.reserve(count);
                for (uint8_t b : binaryTypes) info->memberTypes.push_back(ReadTypeInfo(b));
                if (record == RecordType::ClassWithMembersAndTypes) {
                    info->library = Library(I32());
                }
                // Stored before the values are read, so that a nested object of the same class can
                // name it by ClassWithId. A repeated id overwrites the entry, but parsing then
                // fails in Register.
                classes_[id] = info;
                ReadClassValues(id, std::move(info), depth);
                break;
            }
            case RecordType::BinaryObjectString: Register(id, Lps()); break;
            case RecordType::ArraySinglePrimitive: {
                size_t length = I32Length();
                PrimitiveType type = PrimitiveTypeByte();
                ReadArray(id, ArrayShape::Single, {static_cast<int32_t>(length)}, {}, MemberType::Of(type), depth);
                break;
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                size_t length = I32Length();
                MemberType element = record == RecordType::ArraySingleObject ? MemberType::Object() : MemberType::String();
                ReadArray(id, ArrayShape::Single, {static_cast<int32_t>(length)}, {}, std::move(element), depth);
                break;
            }
            case RecordType::BinaryArray: ReadBinaryArray(id, depth); break;
            default: Fail("unexpected record type");
        }
        return id;
    }

    size_t I32Length() {
        // No check against the bytes left, unlike Count: a null run of a few bytes can stand for
        // many items.
        int32_t n = I32();
        if (n < 0) Fail("negative array length");
        return static_cast<size_t>(n);
    }

    void ReadBinaryArray(int32_t id, size_t depth) {
        uint8_t shape = U8();
        if (shape > uint8_t(ArrayShape::RectangularOffset)) Fail("bad array type");
        int32_t rank = I32();
        // Shapes 3 to 5 are the offset forms, which carry one lower bound per rank after all the
        // lengths.
        bool withBounds = shape >= uint8_t(ArrayShape::SingleOffset);
        if (rank < 1 || rank > kMaxRank) Fail("bad array rank");
        std::vector<int32_t> lengths;
        for (int32_t i = 0; i < rank; ++i) lengths.push_back(static_cast<int32_t>(I32Length()));
        std::vector<int32_t> bounds;
        if (withBounds)
            for (int32_t i = 0; i < rank; ++i) bounds.push_back(I32());
        MemberType element = ReadTypeInfo(U8());
        ReadArray(id, static_cast<ArrayShape>(shape), std::move(lengths), std::move(bounds), std::move(element), depth);
    }

    void ReadArray(int32_t id, ArrayShape shape, std::vector<int32_t> lengths, std::vector<int32_t> bounds,
                   MemberType element, size_t depth) {
        // A product above the limit comes back as maxItems + 1, which SpendItems refuses even with
        // the whole budget left.
        uint64_t count = ArrayObject::ItemCount(lengths, limits_.maxItems);
        SpendItems(count);
        RawArray array{shape, std::move(lengths), std::move(bounds), std::move(element), {}};
        bool raw = array.element.binaryType == BinaryType::Primitive;
        // Raw items have a known least size, so a stream too short for them fails before the
        // vector is allocated.
        if (raw) Need(count * MinSize(array.element.primitive));
        // Every item record takes a byte at least; only null runs stand for more.
        array.items.reserve(std::min<uint64_t>(count, Remaining()));
        while (array.items.size() < count) {
            if (raw) {
                array.items.emplace_back(ReadPrimitive(array.element.primitive));
                continue;
            }
            size_t nulls = 0;
            RawValue item = ReadValueRecord(depth, &nulls);
            // With 2 of 5 items read, a run of 3 fills the array and a run of 4 fails; the resize
            // below adds the nulls as monostate values.
            if (nulls > count - array.items.size()) Fail("null run past the end of the array");
            if (nulls > 0)
                array.items.resize(array.items.size() + nulls);
            else
                array.items.push_back(std::move(item));
        }
        Register(id, std::move(array));
    }

    void ReadClassValues(int32_t id, std::shared_ptr<const ClassInfo> info, size_t depth) {
        // No reservation up front: a ClassWithId record reuses a description of any width
        // without spending its bytes, so only members actually read take memory.
        RawClass object{info, {}};
        // A primitive member stands in the stream without a record byte, so its declared type
        // alone tells how many bytes to read.
        for (const MemberType& type : info->memberTypes) {
            if (type.binaryType == BinaryType::Primitive)
                object.members.emplace_back(ReadPrimitive(type.primitive));
            else
                object.members.push_back(ReadValueRecord(depth, nullptr));
        }
        Register(id, std::move(object));
    }

    // A member or item written as a record. Inside arrays (`nulls` given) a null run sets
    // *nulls to its length instead.
    RawValue ReadValueRecord(size_t depth, size_t* nulls) {
        // A library may be declared just before the value that uses it; such records are consumed
        // and the loop goes on to the value itself.
        while (true) {
            auto record = static_cast<RecordType>(U8());
            switch (record) {
                case RecordType::BinaryLibrary: ReadLibrary(); continue;
                case RecordType::ObjectNull: return std::monostate{};
                case RecordType::MemberReference: return Ref{I32()};
                case RecordType::MemberPrimitiveTyped: {
                    PrimitiveType type = PrimitiveTypeByte();
                    return ReadPrimitive(type);
                }
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!nulls) Fail("null run outside an array");
                    size_t n = record == RecordType::ObjectNullMultiple256 ? U8() : I32Length();
                    // ReadArray takes a count of 0 as an ordinary item, so an empty run would add
                    // one null.
                    if (n == 0) Fail("empty null run");
                    *nulls = n;
                    return std::monostate{};
                }
                default:
                    if (!IsObjectRecord(record)) Fail("unexpected record type " + std::to_string(int(record)));
                    // An object written in place is registered like any other and its holder keeps
                    // a reference, so Resolve has one case for both.
                    return Ref{ReadObject(record, depth + 1)};
            }
        }
    }

    // ---- graph ----

    // A resolved object and the length of the longest reference chain down from it.
    struct Resolved {
        Value value;
        // A string ends up with height 1, and an array of strings with 2.
        size_t height = 0;
    };

    // `height` becomes at least the height of what `raw` refers to.
    Value Convert(RawValue& raw, size_t depth, size_t& height) {
        if (auto* p = std::get_if<Primitive>(&raw)) return Value(std::move(*p));
        if (auto* r = std::get_if<Ref>(&raw)) {
            // The reference survives later inserts: unordered_map does not move its elements when
            // it grows.
            const Resolved& target = Resolve(r->id, depth + 1);
            height = std::max(height, target.height);
            return target.value;
        }
        return Value();
    }

    // Builds the object `id` once. Both the path that reaches an object (`depth`) and the
    // chains below it are bounded: the graph is later released and compared recursively,
    // so a long chain of shared objects would otherwise exhaust the stack.
    const Resolved& Resolve(int32_t id, size_t depth) {
        // Tested before the depth, so a shared object costs no second walk; its stored height
        // accounts for the chain below it.
        if (auto done = resolved_.find(id); done != resolved_.end()) return done->second;
        if (depth > limits_.maxDepth) Fail("references nested too deeply");
        auto it = objects_.find(id);
        if (it == objects_.end()) Fail("dangling reference to object id " + std::to_string(id));
        // An id still in this set is on the path being built, so meeting it again means the object
        // reaches itself, for instance a node whose member refers to that node.
        if (!inProgress_.insert(id).second) Fail("reference cycle through object id " + std::to_string(id));
        Value value;
        size_t below = 0;
        if (auto* s = std::get_if<std::string>(&it->second)) {
            value = Value::String(std::move(*s));
        } else if (auto* c = std::get_if<RawClass>(&it->second)) {
            std::vector<Value> members;
            members.reserve(c->members.size());
            for (RawValue& m : c->members) members.push_back(Convert(m, depth, below));
            value = Value(std::make_shared<const ClassObject>(c->info, std::move(members)));
        } else {
            auto& a = std::get<RawArray>(it->second);
            std::vector<Value> items;
            items.reserve(a.items.size());
            for (RawValue& item : a.items) items.push_back(Convert(item, depth, below));
            value = Value(std::make_shared<const ArrayObject>(a.shape, std::move(a.lengths), std::move(a.lowerBounds),
                                                              std::move(a.element), std::move(items)));
        }
        // Catches chains that an already built object hides from depth. With maxDepth 3, a chain
        // of three objects has height 3 and passes; a fourth object on top of it sees below = 3
        // and fails.
        if (below >= limits_.maxDepth) Fail("references nested too deeply below object id " + std::to_string(id));
        inProgress_.erase(id);
        return resolved_.emplace(id, Resolved{std::move(value), below + 1}).first->second;
    }

    std::string_view bytes_;
    const ReaderLimits& limits_;
    size_t pos_ = 0;
    uint64_t itemsUsed_ = 0;
    std::unordered_map<int32_t, std::string> libraries_;
    std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> classes_;
    std::unordered_map<int32_t, RawObject> objects_;
    std::unordered_map<int32_t, Resolved> resolved_;
    std::unordered_set<int32_t> inProgress_;
};

}  // namespace

Value NrbfReader::Read(std::string_view bytes, const ReaderLimits& limits) {
    // Each call gets a fresh parser: resolving moves data out of the raw objects, so one parser
    // can run just once.
    return Parser(bytes, limits).Run();
}

}  // namespace orv::platform::nrbf
