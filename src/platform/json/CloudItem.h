#pragma once
#include <string>

#include "platform/json/Json.h"
#include "platform/json/JsonRead.h"

namespace orv::platform {

// One loaded cloud storage item: its key and JSON value, with typed reads.
// A read that cannot convert throws JsonReadError.
class CloudItem {
public:
    CloudItem() = default;
    CloudItem(std::string key, Json value);

    const std::string& Key() const { return key_; }
    const Json& Value() const { return value_; }

    // T: bool, int32_t, uint32_t, int64_t, uint64_t, float, double, std::string,
    // std::optional<std::string>, or a structured record with a JSON from_json hook.
    template <class T>
    T GetAs() const {
        if constexpr (JsonScalar<T>) {
            return JsonRead::As<T>(value_);
        } else {
            try {
                return value_.get<T>();
            } catch (const Json::exception& error) {
                throw JsonReadError(std::string(key_) + ": " + error.what());
            }
        }
    }

private:
    std::string key_;
    Json value_;
};

}  // namespace orv::platform
