#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace orv::platform {

// A JSON value that does not convert to the requested type.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Scalar types JsonRead converts to.
template <class T>
concept JsonScalar = std::same_as<T, bool> || std::same_as<T, int32_t> || std::same_as<T, uint32_t> ||
                     std::same_as<T, int64_t> || std::same_as<T, uint64_t> || std::same_as<T, float> ||
                     std::same_as<T, double> || std::same_as<T, std::string> ||
                     std::same_as<T, std::optional<std::string>>;

// Strict conversions of JSON values to field types. A bool must be a JSON boolean and
// a string a JSON string (null also gives an absent optional string). An integer type
// takes any number with a whole value inside its range (so 3.0 converts, 2.5, -1 for an
// unsigned type, or 2^31 for int32 do not); floating types take any finite number
// inside their range. Numeric text is not a number. Failures throw JsonReadError.
class JsonRead {
public:
    template <JsonScalar T>
    static T As(const Json& value);
};

template <> bool JsonRead::As<bool>(const Json& value);
template <> int32_t JsonRead::As<int32_t>(const Json& value);
template <> uint32_t JsonRead::As<uint32_t>(const Json& value);
template <> int64_t JsonRead::As<int64_t>(const Json& value);
template <> uint64_t JsonRead::As<uint64_t>(const Json& value);
template <> float JsonRead::As<float>(const Json& value);
template <> double JsonRead::As<double>(const Json& value);
template <> std::string JsonRead::As<std::string>(const Json& value);
template <> std::optional<std::string> JsonRead::As<std::optional<std::string>>(const Json& value);

}  // namespace orv::platform
