/*
 * Converts JSON values to C++ scalars and refuses whatever would not fit. Each As specialisation
 * supplies the target type and its wording for the error; the numeric ones share Integer and
 * Floating, which check the range before they cast. Failures meet in Fail, which throws
 * JsonReadError.
 */
#include "platform/json/JsonRead.h"

#include <cmath>
#include <limits>

namespace orv::platform {
namespace {

// Never returns, so the templates below can end in a call to it. A dump of 100 characters is cut
// to its first 64 plus "...".
[[noreturn]] void Fail(const Json& value, const char* expected) {
    constexpr size_t kMaxShown = 64;
    std::string shown = value.dump();
    if (shown.size() > kMaxShown) shown = shown.substr(0, kMaxShown) + "...";
    throw JsonReadError(std::string("expected ") + expected + ", got " + value.type_name() + " " + shown);
}

template <class T>
T Integer(const Json& value, const char* expected) {
    using Limits = std::numeric_limits<T>;
    // Must come first: the library stores non-negative integer literals as unsigned, and
    // is_number_integer is true for those as well.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        if (v <= static_cast<uint64_t>(Limits::max())) return static_cast<T>(v);
    } else if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        // The cast to unsigned is reached only for v >= 0; otherwise -1 would turn into 2^64 - 1.
        // For unsigned types the minimum of 0 already refuses negatives.
        if (v >= static_cast<int64_t>(Limits::min()) &&
            (v < 0 || static_cast<uint64_t>(v) <= static_cast<uint64_t>(Limits::max())))
            return static_cast<T>(v);
    } else if (value.is_number_float()) {
        const double v = value.get<double>();
        // 2^63 and 2^64 are exact doubles; the bounds below are exclusive of them.
        const double upper = std::ldexp(1.0, Limits::digits);
        // For int32_t, digits is 31 and upper is 2147483648.0, so 2147483647.0 converts and
        // 2147483648.0 does not. Casting an out-of-range double is undefined, hence the checks
        // before it.
        if (std::isfinite(v) && std::trunc(v) == v && v >= static_cast<double>(Limits::min()) && v < upper)
            return static_cast<T>(v);
    }
    Fail(value, expected);
}

template <class T>
T Floating(const Json& value, const char* expected) {
    if (value.is_number()) {
        const double v = value.get<double>();
        // Only the range is checked: a double such as 0.1 is rounded to the nearest float, while
        // 1e300 fails.
        if (std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max()))
            return static_cast<T>(v);
    }
    Fail(value, expected);
}

}  // namespace

template <>
bool JsonRead::As<bool>(const Json& value) {
    if (!value.is_boolean()) Fail(value, "a boolean");
    return value.get<bool>();
}

template <>
int32_t JsonRead::As<int32_t>(const Json& value) {
    return Integer<int32_t>(value, "a 32-bit integer");
}

template <>
uint32_t JsonRead::As<uint32_t>(const Json& value) {
    return Integer<uint32_t>(value, "an unsigned 32-bit integer");
}

template <>
int64_t JsonRead::As<int64_t>(const Json& value) {
    return Integer<int64_t>(value, "a 64-bit integer");
}

template <>
uint64_t JsonRead::As<uint64_t>(const Json& value) {
    return Integer<uint64_t>(value, "an unsigned 64-bit integer");
}

template <>
float JsonRead::As<float>(const Json& value) {
    return Floating<float>(value, "a 32-bit floating-point number");
}

template <>
double JsonRead::As<double>(const Json& value) {
    return Floating<double>(value, "a floating-point number");
}

template <>
std::string JsonRead::As<std::string>(const Json& value) {
    if (!value.is_string()) Fail(value, "a string");
    return value.get<std::string>();
}

template <>
std::optional<std::string> JsonRead::As<std::optional<std::string>>(const Json& value) {
    if (value.is_null()) return std::nullopt;
    return As<std::string>(value);
}

}  // namespace orv::platform
