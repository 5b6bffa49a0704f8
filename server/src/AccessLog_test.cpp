/*
 * Sends two requests to a string sink and matches the whole text with one regex. Leaving the inner
 * scope destroys the log, which joins the writer and flushes, so the check needs neither a wait
 * nor Flush.
 */
#include "server/AccessLog.h"

#include <gtest/gtest.h>

#include <regex>

namespace orv::server {
namespace {

TEST(AccessLogTest, OneSafeLinePerRequest) {
    std::string written;
    {
        AccessLog log([&](std::string_view text) { written += text; });
        log.Record("GET", "/v1/player/items", 200, std::chrono::microseconds(420), "p1");
        log.Record("PUT", "/v1/player/files/a\r\nforged line", 401, std::chrono::milliseconds(3), "");
    }
    const std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z GET /v1/player/items 200 0\.42ms player=p1
\d{4}-\S+ PUT /v1/player/files/a\?\?forged\?line 401 3\.00ms player=-
)");
    EXPECT_TRUE(std::regex_match(written, line)) << written;
}

}  // namespace
}  // namespace orv::server
