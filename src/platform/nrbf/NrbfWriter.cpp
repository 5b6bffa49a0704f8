/*
 * Turns a graph of Values into an MS-NRBF message held in a string. Each Write call runs a fresh
 * Emitter, which writes the header, then takes classes and arrays from a queue one at a time, and
 * closes with MessageEnd. A class or array met inside another is written as a reference and queued
 * under its id, while a string is written in place at its first use and referenced later. Objects
 * and libraries draw ids from one counter, and the root must take the first, because the header
 * already names it.
 */
#include "platform/nrbf/NrbfWriter.h"

#include <bit>
#include <cstring>
#include <deque>
#include <limits>
#include <map>
#include <unordered_map>
#include <utility>

#include "platform/nrbf/RecordType.h"

namespace orv::platform::nrbf {

// Raw copies numbers into the stream just as they lie in memory.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

namespace {

// Serves for one document: the ids, libraries and class descriptions it gathers belong to that
// output, and Run moves the finished string out.
class Emitter {
public:
    std::string Run(const Value& root) {
        // The header names the root by object id, and nulls and primitives have none.
        if (root.IsNull() || root.IsPrimitive()) throw NrbfError("the root must be an object");
        out_.reserve(8192);
        Record(RecordType::SerializationHeader);
        // The root's id, written before the root is seen. It holds because nextId_ starts at 1 and
        // the root is identified before a library or another object can take a number.
        I32(1);
        I32(-1);
        I32(1);
        I32(0);
        if (root.IsString()) {
            WriteString(root.StringRef());
        } else {
            Identify(root);
            // Writing an object may add more to the queue, so this runs until nothing new turns
            // up. Working from a queue instead of recursing keeps stack use flat however deep the
            // graph is.
            while (!pending_.empty()) {
                auto [id, value] = std::move(pending_.front());
                pending_.pop_front();
                if (value.IsClass())
                    WriteClass(id, value.AsClass());
                else
                    WriteArray(id, value.AsArray());
            }
        }
        Record(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    // ---- bytes ----

    template <class T>
    void Raw(T value) {
        char buffer[sizeof(T)];
        std::memcpy(buffer, &value, sizeof(T));
        out_.append(buffer, sizeof(T));
    }
    void U8(uint8_t value) { out_.push_back(static_cast<char>(value)); }
    void I32(int32_t value) { Raw(value); }
    void Record(RecordType type) { U8(static_cast<uint8_t>(type)); }

    void Lps(std::string_view text) {
        // The format's length prefix holds at most 31 bits, which also makes the narrowing below
        // lossless.
        if (text.size() > size_t(std::numeric_limits<int32_t>::max())) throw NrbfError("string too long");
        auto n = static_cast<uint32_t>(text.size());
        // Seven bits a byte, lowest first, with the high bit set while more follow: 300 gives AC
        // 02. The loop body runs at least once, so an empty text still gets its zero length byte.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? b | 0x80 : b);
        } while (n);
        out_.append(text);
    }

    // Writes one character as one to four UTF-8 bytes with no length in front; 0x20AC becomes E2
    // 82 AC.
    void Utf8(char32_t c) {
        if (c < 0x80) {
            U8(uint8_t(c));
        } else if (c < 0x800) {
            U8(uint8_t(0xC0 | (c >> 6)));
            U8(uint8_t(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            U8(uint8_t(0xE0 | (c >> 12)));
            U8(uint8_t(0x80 | ((c >> 6) & 0x3F)));
            U8(uint8_t(0x80 | (c & 0x3F)));
        } else if (c < 0x110000) {
            U8(uint8_t(0xF0 | (c >> 18)));
            U8(uint8_t(0x80 | ((c >> 12) & 0x3F)));
            U8(uint8_t(0x80 | ((c >> 6) & 0x3F)));
            U8(uint8_t(0x80 | (c & 0x3F)));
        } else {
            throw NrbfError("character out of range");
        }
    }

    void RawPrimitive(const Primitive& value) {
        // Bool, Char and Decimal need their own encodings: one byte, UTF-8, and length-prefixed
        // text. TimeSpan and DateTime go out as their stored number, and the remaining types as
        // their plain bytes.
        std::visit(
            [this](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    U8(v ? 1 : 0);
                else if constexpr (std::is_same_v<T, Char>)
                    Utf8(v.code);
                else if constexpr (std::is_same_v<T, Decimal>)
                    Lps(v.text);
                else if constexpr (std::is_same_v<T, TimeSpan>)
                    Raw(v.ticks);
                else if constexpr (std::is_same_v<T, DateTime>)
                    Raw(v.raw);
                else
                    Raw(v);
            },
            value);
    }

    // A value written this way has no type of its own in the stream; a reader goes by the type
    // declared earlier. A value of another type could have another size and shift all that
    // follows, so a mismatch throws.
    void TypedPrimitive(PrimitiveType type, const Value& value) {
        if (!value.IsPrimitive() || TypeOf(value.AsPrimitive()) != type)
            throw NrbfError(std::string("expected a ") + SystemTypeName(type) + ", found " + value.Describe());
        RawPrimitive(value.AsPrimitive());
    }

    // ---- ids ----

    static const void* Address(const Value& value) {
        // Identity is the address of the shared object, so two equal but separate objects get
        // separate ids. Null and primitive values have no such address and must not get here.
        if (value.IsString()) return value.StringRef().get();
        if (value.IsClass()) return value.ClassRef().get();
        return value.ArrayRef().get();
    }

    // The id of a class or array, queueing it when first seen.
    int32_t Identify(const Value& value) {
        // The number is used up only if the address is new. Since the id is fixed before the
        // object is written, references can come ahead of it, and an object met again is not
        // queued twice.
        auto [it, added] = ids_.emplace(Address(value), nextId_);
        if (added) {
            ++nextId_;
            pending_.emplace_back(it->second, value);
        }
        return it->second;
    }

    // Writes a whole record, so it must be called before the record that needs the library has
    // begun; in the middle of one it would break up that record's fields. An empty name means
    // there is no library to declare.
    void EnsureLibrary(const std::string& library) {
        if (library.empty() || libraries_.count(library)) return;
        int32_t id = nextId_++;
        libraries_.emplace(library, id);
        Record(RecordType::BinaryLibrary);
        I32(id);
        Lps(library);
    }

    // Only looks up, since it runs inside a record. The library must have gone through
    // EnsureLibrary before, and an empty name throws because it is never registered there.
    int32_t LibraryId(const std::string& library) const {
        auto it = libraries_.find(library);
        if (it == libraries_.end()) throw NrbfError("class type without a library");
        return it->second;
    }

    // ---- records ----

    void WriteString(const StringPtr& text) {
        auto [it, added] = ids_.emplace(text.get(), nextId_);
        if (!added) {
            Record(RecordType::MemberReference);
            I32(it->second);
            return;
        }
        ++nextId_;
        Record(RecordType::BinaryObjectString);
        I32(it->second);
        Lps(*text);
    }

    void WriteValueRecord(const Value& value) {
        if (value.IsNull()) {
            Record(RecordType::ObjectNull);
        } else if (value.IsPrimitive()) {
            // The slot is not declared as primitive, so the value has to carry its type code
            // along.
            Record(RecordType::MemberPrimitiveTyped);
            U8(uint8_t(TypeOf(value.AsPrimitive())));
            RawPrimitive(value.AsPrimitive());
        } else if (value.IsString()) {
            WriteString(value.StringRef());
        } else {
            int32_t id = Identify(value);
            Record(RecordType::MemberReference);
            I32(id);
        }
    }

    // Writes the extra data that a type code calls for; kinds that need none add nothing.
    void TypeInfo(const MemberType& type) {
        switch (type.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: U8(uint8_t(type.primitive)); break;
            case BinaryType::SystemClass: Lps(type.className); break;
            case BinaryType::Class:
                Lps(type.className);
                I32(LibraryId(type.library));
                break;
            default: break;
        }
    }

    void WriteClass(int32_t id, const ClassObject& object) {
        const ClassInfo& info = object.Info();
        // The description's address is tried first, then name and library. A hit by name is stored
        // under this address too, so later instances with the same description find it directly.
        auto known = byInfo_.find(&info);
        if (known == byInfo_.end()) {
            auto byName = classes_.find(std::make_pair(info.name, info.library));
            if (byName != classes_.end()) known = byInfo_.emplace(&info, byName->second).first;
        }
        if (known != byInfo_.end()) {
            const ClassInfo& first = *known->second.info;
            // The short record refers to the first instance's description, so this object's
            // members must have the same names in the same order.
            if (first.memberNames != info.memberNames)
                throw NrbfError("class " + info.name + " recorded with two member layouts");
            Record(RecordType::ClassWithId);
            I32(id);
            I32(known->second.id);
            // Uses the types of the recorded description, not the object's own, because those are
            // what a reader will apply to the bytes.
            WriteMembers(first, object);
            return;
        }
        EnsureLibrary(info.library);
        // The member types name their libraries by id further down, so these records must be out
        // before the class record starts.
        for (const MemberType& type : info.memberTypes)
            if (type.binaryType == BinaryType::Class) EnsureLibrary(type.library);
        Record(info.IsSystemClass() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        I32(id);
        Lps(info.name);
        I32(static_cast<int32_t>(info.memberNames.size()));
        for (const std::string& name : info.memberNames) Lps(name);
        // The type codes of the members come first as one block, followed by the extra data in the
        // same order.
        for (const MemberType& type : info.memberTypes) U8(uint8_t(type.binaryType));
        for (const MemberType& type : info.memberTypes) TypeInfo(type);
        if (!info.IsSystemClass()) I32(LibraryId(info.library));
        // Shares ownership of the description, so the pointer used for later instances stays
        // valid.
        Described described{id, object.InfoRef()};
        classes_.emplace(std::make_pair(info.name, info.library), described);
        byInfo_.emplace(&info, described);
        WriteMembers(info, object);
    }

    // Goes through the members in the order of the description. Primitive ones are bare values;
    // the rest are records, where an object appears only as a reference.
    void WriteMembers(const ClassInfo& recorded, const ClassObject& object) {
        for (size_t i = 0; i < recorded.memberTypes.size(); ++i) {
            const MemberType& type = recorded.memberTypes[i];
            if (type.binaryType == BinaryType::Primitive)
                TypedPrimitive(type.primitive, object.Members()[i]);
            else
                WriteValueRecord(object.Members()[i]);
        }
    }

    void WriteArray(int32_t id, const ArrayObject& array) {
        const MemberType& element = array.ElementType();
        if (element.binaryType == BinaryType::Class) EnsureLibrary(element.library);
        // The short array records have no place for a shape, several lengths or a class type. They
        // serve one-dimensional arrays of primitives, objects or strings; a 10 by 10 array, or a
        // list of class instances, takes the general BinaryArray form.
        bool single = array.Shape() == ArrayShape::Single && array.Lengths().size() == 1;
        bool raw = element.binaryType == BinaryType::Primitive;
        if (single && raw) {
            Record(RecordType::ArraySinglePrimitive);
            I32(id);
            I32(array.Lengths()[0]);
            U8(uint8_t(element.primitive));
        } else if (single && (element.binaryType == BinaryType::Object || element.binaryType == BinaryType::String)) {
            Record(element.binaryType == BinaryType::Object ? RecordType::ArraySingleObject
                                                            : RecordType::ArraySingleString);
            I32(id);
            I32(array.Lengths()[0]);
        } else {
            Record(RecordType::BinaryArray);
            I32(id);
            U8(uint8_t(array.Shape()));
            I32(static_cast<int32_t>(array.Lengths().size()));
            for (int32_t length : array.Lengths()) I32(length);
            for (int32_t bound : array.LowerBounds()) I32(bound);
            U8(uint8_t(element.binaryType));
            TypeInfo(element);
        }
        if (raw) {
            // Bare values leave no way to mark a null, so a null item throws here.
            for (const Value& item : array.Items()) TypedPrimitive(element.primitive, item);
            return;
        }
        // Nulls are held back and written as one run before the next item: null, null, "a", null
        // becomes a run of two, the string and a single null.
        size_t nulls = 0;
        for (const Value& item : array.Items()) {
            if (item.IsNull()) {
                ++nulls;
                continue;
            }
            NullRun(nulls);
            nulls = 0;
            WriteValueRecord(item);
        }
        // Nulls at the end have no item after them to trigger the write, and without this the
        // array would come out short.
        NullRun(nulls);
    }

    void NullRun(size_t count) {
        // Picks the shortest record: one byte for a single null, two bytes for 2 to 255, five from
        // 256 on, where the count no longer fits in a byte.
        if (count == 0) return;
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            U8(uint8_t(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            I32(static_cast<int32_t>(count));
        }
    }

    struct Described {
        // Id of the object that was written with the full description; ClassWithId records name
        // it.
        int32_t id;
        std::shared_ptr<const ClassInfo> info;
    };

    std::string out_;
    int32_t nextId_ = 1;
    // Keyed by bare addresses, which stay unique because the caller's root keeps the graph alive
    // during the write.
    std::unordered_map<const void*, int32_t> ids_;
    std::unordered_map<std::string, int32_t> libraries_;
    // Keyed by name and library together, as two libraries may each have a class of the same name.
    std::map<std::pair<std::string, std::string>, Described> classes_;
    // The same, by description: instances that share one skip the name lookup.
    std::unordered_map<const ClassInfo*, Described> byInfo_;
    // Objects that already have an id but are still to be written.
    std::deque<std::pair<int32_t, Value>> pending_;
};

}  // namespace

std::string NrbfWriter::Write(const Value& root) {
    return Emitter().Run(root);
}

}  // namespace orv::platform::nrbf
