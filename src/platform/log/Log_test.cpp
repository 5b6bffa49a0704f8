/*
 * Checks what a subscriber receives for each kind of log call and that delivery stops once its
 * subscription is destroyed. The handler copies each entry into a vector, which is inspected after
 * the subscription's scope has closed.
 */
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using orv::platform::Log;
using orv::platform::LogLevel;

namespace {
struct Seen {
    LogLevel level;
    std::string message;
    std::string stack;
};
}  // namespace

TEST(Log, SubscribersReceiveLevelMessageAndStackUntilDropped) {
    std::vector<Seen> seen;
    {
        // The subscription must be kept in a named variable, since a discarded one would
        // unregister at once. seen is declared outside the block because the handler refers to it.
        auto sub = Log::Subscribe([&](LogLevel l, const std::string& m, const std::string& s) {
            seen.push_back({l, m, s});
        });
        Log::Line("plain");
        Log::Warning("careful");
        Log::Error("broken");
        Log::Assert("assumed");
        Log::Exception(std::runtime_error("thrown"));
    }
    Log::Line("after the subscription ended");

    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].level, LogLevel::Log);
    EXPECT_EQ(seen[0].message, "plain");
    EXPECT_TRUE(seen[0].stack.empty());
    EXPECT_EQ(seen[1].level, LogLevel::Warning);
    EXPECT_EQ(seen[2].level, LogLevel::Error);
    // The default source_location argument is evaluated at the call site, so the stack names this
    // test's file.
    EXPECT_NE(seen[2].stack.find("Log_test.cpp"), std::string::npos);
    EXPECT_EQ(seen[3].level, LogLevel::Assert);
    EXPECT_TRUE(seen[3].stack.empty());
    EXPECT_EQ(seen[4].level, LogLevel::Exception);
    EXPECT_EQ(seen[4].message, "thrown");
    EXPECT_FALSE(seen[4].stack.empty());
}

TEST(Log, LevelNames) {
    EXPECT_STREQ(orv::platform::LogLevelName(LogLevel::Log), "Log");
    EXPECT_STREQ(orv::platform::LogLevelName(LogLevel::Warning), "Warning");
    EXPECT_STREQ(orv::platform::LogLevelName(LogLevel::Error), "Error");
    EXPECT_STREQ(orv::platform::LogLevelName(LogLevel::Assert), "Assert");
    EXPECT_STREQ(orv::platform::LogLevelName(LogLevel::Exception), "Exception");
}
