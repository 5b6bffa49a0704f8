/*
 * Turns the player record into a binary object graph and back, and keeps it in one file. A save
 * runs Encoder, NrbfWriter and AtomicFile in turn; a load runs NrbfReader, Decoder and then the
 * coin range check. Both directions walk the fields through each record's VisitFields, so the name
 * and order given there decide what the file holds. The type branches in Encoder::TypeOf,
 * Encoder::Field and Decoder::Field have to agree, or a saved field will not load again. Decoding
 * reports bad content by throwing, and the path-taking ReadFromFile turns that into a log line and
 * a default record.
 */
#include "playerdata/GameInfoFileHandler.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "platform/files/Assets.h"
#include "platform/files/DataDirectory.h"
#include "platform/log/Log.h"
#include "platform/files/AtomicFile.h"
#include "platform/nrbf/ListBuilder.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"
#include "platform/nrbf/NullableInt32.h"
#include "playerdata/GameInfoBinder.h"
#include "playerdata/FieldTraits.h"

namespace orv {

namespace nrbf = platform::nrbf;

namespace {

template <class R>
nrbf::MemberType RecordType() {
    return nrbf::MemberType::Class(GameInfoBinder::ClassName<R>(), GameInfoBinder::kLibrary);
}

// Int32 and UInt64 are the only plain element types with a branch. Another one would fall through
// to ClassName, which is defined for record classes alone, so a list of a new plain type needs its
// own branch here.
template <class E>
nrbf::ListElement ElementOf() {
    if constexpr (std::is_same_v<E, int32_t>)
        return nrbf::ListElement::Of(nrbf::PrimitiveType::Int32);
    else if constexpr (std::is_same_v<E, uint64_t>)
        return nrbf::ListElement::Of(nrbf::PrimitiveType::UInt64);
    else
        return nrbf::ListElement::Class(GameInfoBinder::ClassName<E>(), GameInfoBinder::kLibrary);
}

// A record to fill from the file.
template <class R>
R Blank() {
    // This class is built from two constructor arguments; the zeros are just starting values for
    // Decoder to fill.
    if constexpr (std::is_same_v<R, MontlyClaimData>)
        return MontlyClaimData(0, 0);
    else
        return R{};
}

// The record as an object graph: one class per record, members in field order. As with
// BinaryFormatter, the member types of a record class are those of its first instance.
class Encoder {
public:
    // The first instance of R also builds the class description; later ones reuse it and
    // contribute values only. With four offers in a record, the first RCIAPData met describes the
    // class and the other three share that description.
    template <class R>
    nrbf::Value Record(const R& record) {
        // This reference must survive the nested Record calls below, which add entries for other
        // classes. It does, because std::map does not move its elements on insertion.
        std::shared_ptr<const nrbf::ClassInfo>& known = infos_[GameInfoBinder::ClassName<R>()];
        std::unique_ptr<nrbf::ClassInfo> building;
        if (!known) {
            building = std::make_unique<nrbf::ClassInfo>();
            building->name = GameInfoBinder::ClassName<R>();
            building->library = GameInfoBinder::kLibrary;
        }
        std::vector<nrbf::Value> values;
        values.reserve(known ? known->memberNames.size() : 16);
        R::VisitFields(record, [&](const char* name, const auto& field, CloudSync) {
            values.push_back(Field(field));
            if (building) {
                building->memberNames.emplace_back(name);
                building->memberTypes.push_back(TypeOf(field));
            }
        });
        // Stored only once all fields are visited, so the shared description is complete before an
        // object points to it.
        if (building) known = std::move(building);
        return nrbf::Value(std::make_shared<const nrbf::ClassObject>(known, std::move(values)));
    }

private:
    // The two optional cases for strings and ints must come before the general IsOptional branch,
    // which would ask for a record class name. A list or optional record gets its type from F
    // alone, so it is declared the same when empty or absent. The nullable int is different: its
    // declared type depends on whether the field holds a value.
    template <class F>
    static nrbf::MemberType TypeOf(const F& field) {
        if constexpr (std::is_arithmetic_v<F>)
            return nrbf::MemberType::Of(nrbf::TypeOf(nrbf::Primitive(field)));
        else if constexpr (std::is_same_v<F, std::string> || std::is_same_v<F, std::optional<std::string>>)
            return nrbf::MemberType::String();
        else if constexpr (std::is_same_v<F, std::optional<int32_t>>)
            return nrbf::NullableInt32::MemberTypeFor(field);
        else if constexpr (IsVector<F>::value)
            return nrbf::ListBuilder::MemberTypeOf(ElementOf<typename F::value_type>());
        else if constexpr (IsOptional<F>::value)
            return RecordType<typename F::value_type>();
        else
            return RecordType<F>();
    }

    template <class F>
    nrbf::Value Field(const F& field) {
        if constexpr (std::is_arithmetic_v<F>) {
            return nrbf::Value(nrbf::Primitive(field));
        } else if constexpr (std::is_same_v<F, std::string>) {
            return nrbf::Value::String(field);
        } else if constexpr (std::is_same_v<F, std::optional<std::string>>) {
            return field ? nrbf::Value::String(*field) : nrbf::Value();
        } else if constexpr (std::is_same_v<F, std::optional<int32_t>>) {
            return nrbf::NullableInt32::ValueOf(field);
        } else if constexpr (IsVector<F>::value) {
            using E = typename F::value_type;
            std::vector<nrbf::Value> items;
            items.reserve(field.size());
            for (const E& item : field) {
                if constexpr (std::is_arithmetic_v<E>)
                    items.emplace_back(nrbf::Primitive(item));
                else
                    items.push_back(Record(item));
            }
            // The element type is passed separately because an empty list has no item to take it
            // from.
            return lists_.Build(ElementOf<E>(), std::move(items));
        } else if constexpr (IsOptional<F>::value) {
            return field ? Record(*field) : nrbf::Value();
        } else {
            return Record(field);
        }
    }

    // The keys view the literals returned by ClassName, which outlive the map. Each Serialize call
    // starts with an empty map, so member types come from the record being saved and not from an
    // earlier save.
    std::map<std::string_view, std::shared_ptr<const nrbf::ClassInfo>> infos_;
    nrbf::ListBuilder lists_;
};

// Fills records from an object graph. Every member the record has must be present with
// its exact type, and the class may have no others; only a nullable int and the members a
// record marks as added later may be missing (files of versions before the field existed):
// they read as absent or as their defaults.
class Decoder {
public:
    template <class R>
    void Record(const nrbf::Value& value, R& record) {
        const nrbf::ClassObject& object = value.AsClass();
        // Checked before the fields, so a wrong class is reported as such and not as a missing
        // member.
        Bind(object, GameInfoBinder::ClassName<R>());
        size_t used = 0;
        R::VisitFields(record, [&](const char* name, auto& field, CloudSync) {
            const nrbf::Value* member = object.Find(name);
            if (!member) {
                // Reset explicitly, because the record may arrive with a default value that would
                // otherwise pass for one read from the file.
                if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::optional<int32_t>>) {
                    field.reset();
                    return;
                }
                // Only some records declare AddedLater. For the others this block compiles to
                // nothing and a missing member is an error. Returning here leaves the field at the
                // value the record was created with.
                if constexpr (requires { R::AddedLater(name); }) {
                    if (R::AddedLater(name)) return;
                }
                throw nrbf::NrbfError("class " + object.Name() + " has no member " + name);
            }
            ++used;
            Field(*member, field);
        });
        // Each known member found was counted once, so a difference means extra members. A
        // GameInfo class with a fourth member beside its three gives 3 against 4 and is refused.
        if (used != object.Members().size())
            throw nrbf::NrbfError("class " + object.Name() + " has members the record does not know");
    }

private:
    // Each recorded class goes through the binder once.
    void Bind(const nrbf::ClassObject& object, const char* expected) {
        // The address works as a key because Deserialize keeps the graph alive for as long as its
        // Decoder runs.
        auto [it, added] = bound_.emplace(&object.Info(), std::nullopt);
        if (added) it->second = GameInfoBinder::BindToType(object.Info().library, object.Name());
        if (!it->second) throw nrbf::NrbfError("unknown class " + object.Name());
        // A known class can still sit in the wrong place, for example GameInfo+AppData where
        // GameInfo+UserData belongs.
        if (*it->second != expected)
            throw nrbf::NrbfError("found class " + object.Name() + " where " + expected + " belongs");
    }

    template <class F>
    void Field(const nrbf::Value& value, F& field) {
        if constexpr (std::is_arithmetic_v<F>) {
            field = value.Get<F>();
        } else if constexpr (std::is_same_v<F, std::string>) {
            field = value.AsString();
        } else if constexpr (std::is_same_v<F, std::optional<std::string>>) {
            if (value.IsNull())
                field.reset();
            else
                field = value.AsString();
        } else if constexpr (std::is_same_v<F, std::optional<int32_t>>) {
            field = nrbf::NullableInt32::Read(value);
        } else if constexpr (IsVector<F>::value) {
            using E = typename F::value_type;
            // Items gather in a new list that then replaces the field, so default entries in the
            // field are not mixed with those read.
            F items;
            for (const nrbf::Value& item : nrbf::ListBuilder::Items(value)) {
                if constexpr (std::is_arithmetic_v<E>) {
                    items.push_back(item.Get<E>());
                } else {
                    E element = Blank<E>();
                    Record(item, element);
                    items.push_back(std::move(element));
                }
            }
            field = std::move(items);
        } else if constexpr (IsOptional<F>::value) {
            using R = typename F::value_type;
            if (value.IsNull()) {
                field.reset();
            } else {
                R record = Blank<R>();
                Record(value, record);
                field = std::move(record);
            }
        } else {
            // A record that is not optional has no null case: a null value fails in Record instead
            // of leaving defaults behind.
            Record(value, field);
        }
    }

    std::map<const nrbf::ClassInfo*, std::optional<std::string>> bound_;
};

// Coin amounts beyond what a record holds keep their default, each with one line naming it.
void RefuseOutOfRangeCoins(UserData& user) {
    // The pairs hold pointers, so the assignment below reaches the record itself. An amount equal
    // to kMaxCoins is kept; 9223372036854775808 becomes 0.
    for (auto [name, field] : {std::pair{"TotalCoins", &user.TotalCoins}, std::pair{"SupportCoinGrant", &user.SupportCoinGrant},
                               std::pair{"AdjoeCoinReward", &user.AdjoeCoinReward}}) {
        if (*field <= UserData::kMaxCoins) continue;
        platform::Log::Error(std::string("GameInfo file: ") + name + " " + std::to_string(*field) +
                             " is beyond the largest coin amount; using 0");
        *field = 0;
    }
}

}  // namespace

std::filesystem::path GameInfoFileHandler::filePath() {
    return platform::DataDirectory::Get() / fileName;
}

std::string GameInfoFileHandler::Serialize(const GameInfo& gameInfo) {
    return nrbf::NrbfWriter::Write(Encoder().Record(gameInfo));
}

GameInfo GameInfoFileHandler::Deserialize(std::string_view bytes) {
    nrbf::Value root = nrbf::NrbfReader::Read(bytes);
    GameInfo gameInfo;
    // If this throws, the partly filled record is dropped with the stack frame and the caller gets
    // none of it.
    Decoder().Record(root, gameInfo);
    return gameInfo;
}

void GameInfoFileHandler::WriteToFile(const GameInfo& gameInfo) {
    platform::DataDirectory::Ensure();
    // The result is dropped here, so a caller of this overload learns of a failed write only
    // through the log.
    WriteToFile(gameInfo, filePath());
}

bool GameInfoFileHandler::WriteToFile(const GameInfo& gameInfo, const std::filesystem::path& path) {
    try {
        // Serialize finishes before Write is entered, so a record that fails to encode leaves the
        // existing file untouched.
        platform::AtomicFile::Write(path, Serialize(gameInfo));
        platform::Log::Line("GameInfo data successfully written to file in binary format. TotalCoins : " +
                            std::to_string(gameInfo.backend.userData.TotalCoins));
        return true;
    } catch (const std::exception& error) {
        platform::Log::Error(std::string("Error writing GameInfo data to file: ") + error.what());
        return false;
    }
}

GameInfo GameInfoFileHandler::ReadFromFile() {
    return ReadFromFile(filePath());
}

GameInfo GameInfoFileHandler::ReadFromFile(const std::filesystem::path& path) {
    std::error_code ec;
    // Only a file that is really absent counts as a first start. Any other status, such as a
    // folder that may not be searched, goes on to the read below and is logged as an error.
    if (std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found) {
        platform::Log::Warning("GameInfo file not found. Returning a new GameInfo object.");
        return GameInfo{};
    }
    try {
        std::optional<std::string> bytes = platform::ReadFileText(path);
        if (!bytes) throw std::runtime_error("cannot open " + path.string());
        GameInfo gameInfo = Deserialize(*bytes);
        // Runs before the success line, so the total logged is the one the caller receives.
        RefuseOutOfRangeCoins(gameInfo.backend.userData);
        platform::Log::Line("GameInfo data successfully read from file in binary format. TotalCoins : " +
                            std::to_string(gameInfo.backend.userData.TotalCoins));
        return gameInfo;
    } catch (const std::exception& error) {
        platform::Log::Error(std::string("Error reading GameInfo data from file: ") + error.what());
        // The decoded data is given up as a whole, but the file on disk is not touched.
        return GameInfo{};
    }
}

}  // namespace orv
