#pragma once
#include <concepts>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/JsonRead.h"
#include "playerdata/CloudSync.h"
#include "playerdata/MontlyClaimData.h"
#include "playerdata/FieldTraits.h"

namespace orv {

// A record with a static VisitFields (see CloudSync.h).
template <class T>
concept VisitableRecord = requires(T& record) {
    T::VisitFields(record, [](const char*, auto&, CloudSync) {});
};

// Converts records to and from JSON objects whose member names are the field names.
// Reading is strict: a member of the wrong kind throws platform::JsonReadError; a
// missing member leaves the field as it is; a null member clears an absent-able field
// (optional, list) and fails for any other.
class RecordJson {
public:
    template <VisitableRecord Record>
    static void Read(const platform::Json& json, Record& record) {
        if (!json.is_object())
            throw platform::JsonReadError(std::string("expected an object, got ") + json.type_name());
        Record::VisitFields(record, [&json](const char* name, auto& field, CloudSync) {
            const auto member = json.find(name);
            if (member == json.end()) return;
            try {
                ReadValue(*member, field);
            } catch (const platform::JsonReadError& error) {
                throw platform::JsonReadError(std::string(name) + ": " + error.what());
            }
        });
    }

    template <VisitableRecord Record>
    static platform::Json Write(const Record& record) {
        platform::Json json = platform::Json::object();
        Record::VisitFields(record, [&json](const char* name, const auto& field, CloudSync) {
            json[name] = WriteValue(field);
        });
        return json;
    }

private:

    template <class T>
    static T Blank() {
        if constexpr (std::is_default_constructible_v<T>)
            return T{};
        else
            return T(0, 0);  // MontlyClaimData has only its two-value constructor
    }

    template <class T>
    static void ReadValue(const platform::Json& json, T& field) {
        if constexpr (platform::JsonScalar<T>) {
            field = platform::JsonRead::As<T>(json);
        } else if constexpr (IsOptional<T>::value) {
            if (json.is_null()) {
                field.reset();
            } else {
                auto value = Blank<typename T::value_type>();
                ReadValue(json, value);
                field = std::move(value);
            }
        } else if constexpr (IsVector<T>::value) {
            field.clear();
            if (json.is_null()) return;
            if (!json.is_array())
                throw platform::JsonReadError(std::string("expected an array, got ") + json.type_name());
            for (const platform::Json& element : json) {
                auto value = Blank<typename T::value_type>();
                ReadValue(element, value);
                field.push_back(std::move(value));
            }
        } else {
            static_assert(VisitableRecord<T>, "unsupported field type");
            Read(json, field);
        }
    }

    template <class T>
    static platform::Json WriteValue(const T& field) {
        if constexpr (IsOptional<T>::value) {
            return field.has_value() ? WriteValue(*field) : platform::Json(nullptr);
        } else if constexpr (IsVector<T>::value) {
            platform::Json array = platform::Json::array();
            for (const auto& element : field) array.push_back(WriteValue(element));
            return array;
        } else if constexpr (VisitableRecord<T>) {
            return Write(field);
        } else {
            return platform::Json(field);
        }
    }
};

// JSON library hooks, so records convert with Json(record) and json.get<Record>().
template <VisitableRecord Record>
void to_json(platform::Json& json, const Record& record) {
    json = RecordJson::Write(record);
}

template <VisitableRecord Record>
void from_json(const platform::Json& json, Record& record) {
    RecordJson::Read(json, record);
}

}  // namespace orv
