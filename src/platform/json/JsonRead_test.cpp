/*
 * Tests the strict scalar conversions and then the nesting limit of ParseJson. The conversion
 * tests parse short literals through J and expect either a value or, through ExpectFails, a
 * JsonReadError, with many literals sitting right at or just past a type's range. The nesting
 * tests build deep text with Nested and compare the scan's verdict with the allowed depth.
 */
#include "platform/json/JsonRead.h"

#include <gtest/gtest.h>

#include <limits>

namespace orv::platform {
namespace {

// Throws the library's own parse error on malformed text, so a mistyped literal cannot pass for a
// JsonReadError in ExpectFails.
Json J(const char* text) { return Json::parse(text); }

TEST(JsonRead, WellTypedValuesConvert) {
    EXPECT_TRUE(JsonRead::As<bool>(J("true")));
    EXPECT_EQ(JsonRead::As<int32_t>(J("-2147483648")), std::numeric_limits<int32_t>::min());
    // Written with a fraction, so it takes the floating-point branch of Integer and converts
    // because the value is whole.
    EXPECT_EQ(JsonRead::As<int32_t>(J("7200.0")), 7200);
    EXPECT_EQ(JsonRead::As<uint32_t>(J("4294967295")), 4294967295u);
    EXPECT_EQ(JsonRead::As<int64_t>(J("-9223372036854775808")), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(JsonRead::As<uint64_t>(J("18446744073709551615")), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(JsonRead::As<float>(J("30")), 30.0f);
    EXPECT_EQ(JsonRead::As<float>(J("1.5")), 1.5f);
    EXPECT_EQ(JsonRead::As<double>(J("-0.25")), -0.25);
    EXPECT_EQ(JsonRead::As<std::string>(J("\"GamePlayScene\"")), "GamePlayScene");
    EXPECT_EQ(JsonRead::As<std::optional<std::string>>(J("null")), std::nullopt);
    EXPECT_EQ(JsonRead::As<std::optional<std::string>>(J("\"a\"")), "a");
}

template <class T>
void ExpectFails(const char* text) {
    EXPECT_THROW(JsonRead::As<T>(J(text)), JsonReadError) << text;
}

TEST(JsonRead, EverythingElseFails) {
    ExpectFails<bool>("1");
    ExpectFails<bool>("\"true\"");
    ExpectFails<int32_t>("\"50\"");
    ExpectFails<int32_t>("2.5");
    ExpectFails<int32_t>("2147483648");
    // The same number as the line before, but stored as a double: it equals the exclusive bound
    // 2^31.
    ExpectFails<int32_t>("2147483648.0");
    ExpectFails<int32_t>("true");
    ExpectFails<int32_t>("null");
    ExpectFails<uint32_t>("-1");
    ExpectFails<uint32_t>("4294967296");
    // 2^63 is stored as unsigned, so it is refused by the comparison with the signed maximum.
    ExpectFails<int64_t>("9223372036854775808");
    ExpectFails<uint64_t>("-1");
    ExpectFails<uint64_t>("-1.0");
    // 2^64 is exactly representable as a double and equals the upper bound, which is excluded.
    ExpectFails<uint64_t>("18446744073709551616.0");
    ExpectFails<uint64_t>("[1]");
    // A finite double, but far beyond the largest float.
    ExpectFails<float>("1e300");
    ExpectFails<float>("\"1.5\"");
    ExpectFails<double>("{}");
    ExpectFails<std::string>("5");
    ExpectFails<std::string>("null");
    ExpectFails<std::optional<std::string>>("false");
}

TEST(JsonRead, ErrorNamesTheValue) {
    try {
        JsonRead::As<int32_t>(J("\"fifty\""));
        FAIL();
    } catch (const JsonReadError& error) {
        // The shown value is a JSON dump, so the string keeps its quotes.
        EXPECT_STREQ(error.what(), "expected a 32-bit integer, got string \"fifty\"");
    }
}

}  // namespace
}  // namespace orv::platform

namespace orv::platform {
namespace {

// Nested(3) gives "[[[]]]", which has depth 3.
std::string Nested(int depth, const char* open = "[", const char* close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(ParseJson, AdmitsNestingUpToTheLimit) {
    EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth)));
    EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth + 1)));
    // The scan stops at the 65th open bracket, so the parser never sees such text.
    EXPECT_FALSE(ParseJson(Nested(70000)));
    EXPECT_FALSE(ParseJson(Nested(70000, "{\"a\":", "}")));
    // An unclosed deep prefix is refused by the scan as well.
    EXPECT_FALSE(ParseJson(std::string(200000, '[')));
}

TEST(ParseJson, CountsOnlyBracketsOutsideStrings) {
    struct Case {
        std::string text;
        int maxDepth;
        bool parses;
    };
    // An object in an array in an object is three deep, so it passes at 3 and fails at 2. In the
    // string cases an escaped quote must not end the string, and an escaped backslash must not
    // hide the closing quote. The explicit lengths 9 and 7 keep the NUL bytes in the text.
    const Case cases[] = {
        {"5", 0, true},
        {"[]", 0, false},
        {R"({"a": [1, {"b": 2}]})", 3, true},
        {R"({"a": [1, {"b": 2}]})", 2, false},
        {R"(["[[[[{{{{"])", 1, true},
        {R"(["\"[[[[", "\\", "]"])", 1, true},
        {R"({"a": 1)", 5, false},
        {"not json", 5, false},
        {"", 5, false},
        // Raw NUL bytes are not JSON, even after a complete value.
        {std::string("{\"a\":1}\0\0", 9), 5, false},
        {std::string("[\"a\0b\"]", 7), 5, false},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseJson(c.text, c.maxDepth);
        EXPECT_EQ(parsed.has_value(), c.parses) << c.text << " at depth " << c.maxDepth;
    }
    // Checks the value as well: the depth scan must leave what the parser returns unchanged.
    EXPECT_EQ(ParseJson(R"(["\"[[[[", "\\", "]"])", 1), Json::parse(R"(["\"[[[[", "\\", "]"])"));
}

}  // namespace
}  // namespace orv::platform
