/*
 * Checks how CloudItem converts its stored JSON value on a typed read, using scalars and a small
 * struct with its own converter. One test covers values that fit the requested type, including
 * numbers near the 32-bit and 64-bit limits. The other covers mismatches, which must all surface
 * as JsonReadError.
 */
#include "platform/json/CloudItem.h"

#include <gtest/gtest.h>

#include <vector>

namespace orv::platform {
namespace {

struct Point {
    int x = 0;
    int y = 0;
};

// nlohmann finds this converter by argument-dependent lookup, so it must stay in Point's
// namespace. at() throws on a missing key or a non-object, which the last two throwing cases rely
// on.
void from_json(const Json& json, Point& point) {
    json.at("x").get_to(point.x);
    json.at("y").get_to(point.y);
}

TEST(CloudItem, TypedReadsConvertWellTypedValues) {
    EXPECT_TRUE(CloudItem("flag", true).GetAs<bool>());
    EXPECT_EQ(CloudItem("n", -7).GetAs<int32_t>(), -7);
    EXPECT_EQ(CloudItem("n", 4000000000u).GetAs<uint32_t>(), 4000000000u);
    EXPECT_EQ(CloudItem("n", -5000000000LL).GetAs<int64_t>(), -5000000000LL);
    EXPECT_EQ(CloudItem("n", 18446744073709551615ull).GetAs<uint64_t>(), 18446744073709551615ull);
    EXPECT_EQ(CloudItem("f", 2.25).GetAs<float>(), 2.25f);
    EXPECT_EQ(CloudItem("s", "abc").GetAs<std::string>(), "abc");
    const Point p = CloudItem("p", Json{{"x", 1}, {"y", 2}}).GetAs<Point>();
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
}

TEST(CloudItem, ReadsThatCannotConvertThrow) {
    EXPECT_THROW(CloudItem("n", "12").GetAs<int32_t>(), JsonReadError);
    EXPECT_THROW(CloudItem("n", -1).GetAs<uint64_t>(), JsonReadError);
    EXPECT_THROW(CloudItem("n", 1.5).GetAs<int64_t>(), JsonReadError);
    EXPECT_THROW(CloudItem("b", 0).GetAs<bool>(), JsonReadError);
    EXPECT_THROW(CloudItem("p", Json{{"x", 1}}).GetAs<Point>(), JsonReadError);
    EXPECT_THROW(CloudItem("p", 3).GetAs<Point>(), JsonReadError);
}

}  // namespace
}  // namespace orv::platform
