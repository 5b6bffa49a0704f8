/*
 * Feeds literal argument lists to the parser and checks either the options it fills in or its
 * refusal. A refused list gives a result that tests as false and leaves a message in the string
 * passed along, so the named results are asserted before their fields are read. The first test
 * covers accepted options and defaults, the second the rule for unencrypted addresses, and the
 * third a table of lists that must fail.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace orv {
namespace {

TEST(CommandLineTest, ParsesOptions) {
    std::string error;
    auto c = CommandLine::Parse({"--gallery", "--notch", "--screenshot", "a.png", "--size", "800x600", "--data-dir", "d",
                                 "--assets", "x"},
                                error);
    ASSERT_TRUE(c) << error;
    EXPECT_TRUE(c->gallery);
    EXPECT_TRUE(c->notch);
    EXPECT_EQ(c->screenshot, "a.png");
    EXPECT_EQ(c->width, 800);
    EXPECT_EQ(c->height, 600);
    EXPECT_EQ(c->dataDir, "d");
    EXPECT_EQ(c->assetsDir, "x");
    EXPECT_TRUE(c->cloudUrl.empty());
    EXPECT_TRUE(c->OfferwallEndpoint().empty()) << "no offerwall with the embedded backend";
    EXPECT_FALSE(c->offline);

    // The loopback address is accepted over plain HTTP without --allow-plain-http, unlike the
    // named host in the next test.
    auto online =
        CommandLine::Parse({"--cloud", "http://127.0.0.1:8080", "--offline", "--offerwall", "http://ow:9"}, error);
    ASSERT_TRUE(online) << error;
    EXPECT_EQ(online->cloudUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(online->OfferwallEndpoint(), "http://ow:9");
    // With no --offerwall the endpoint falls back to the cloud address; an explicit one wins, as
    // the check above shows.
    EXPECT_EQ(CommandLine::Parse({"--cloud", "http://127.0.0.1:8080"}, error)->OfferwallEndpoint(),
              "http://127.0.0.1:8080");
    EXPECT_TRUE(online->offline);
    EXPECT_FALSE(CommandLine::Parse({"--cloud"}, error));

    auto defaults = CommandLine::Parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->gallery);
    EXPECT_EQ(defaults->width, 1280);
    EXPECT_EQ(defaults->height, 720);

    auto play = CommandLine::Parse({"--headless", "--script", "s.txt", "--seed", "42", "--scene", "MenuScene", "--clock",
                                    "1800000000"},
                                   error);
    ASSERT_TRUE(play) << error;
    EXPECT_TRUE(play->headless);
    EXPECT_EQ(play->script, "s.txt");
    EXPECT_EQ(play->seed, 42u);
    EXPECT_EQ(play->scene, "MenuScene");
    EXPECT_EQ(play->clock, 1800000000);
    EXPECT_FALSE(defaults->seed);
    EXPECT_FALSE(defaults->clock);
    // Zero is the lowest clock accepted. The refusals further down put the top at 2147483647,
    // since 2147483648 no longer fits a signed 32-bit number.
    EXPECT_EQ(CommandLine::Parse({"--record", "r.script", "--clock", "0"}, error)->record, "r.script");

    // 7680 x 4320 is about 33 million pixels and must pass, while 8192 x 8192, about 67 million,
    // must be refused. A change to the size limit has to stay between the two.
    auto largest = CommandLine::Parse({"--size", "7680x4320"}, error);
    ASSERT_TRUE(largest) << error;
    EXPECT_EQ(largest->width, 7680);
}

TEST(CommandLineTest, PlainHttpToAnotherMachineNeedsItsOwnOption) {
    std::string error;
    EXPECT_FALSE(CommandLine::Parse({"--cloud", "http://cloud.example.com"}, error));
    EXPECT_NE(error.find("unencrypted"), std::string::npos) << error;
    const auto allowed = CommandLine::Parse({"--cloud", "http://cloud.example.com", "--allow-plain-http"}, error);
    ASSERT_TRUE(allowed) << error;
    EXPECT_TRUE(allowed->allowPlainHttp);
    EXPECT_TRUE(CommandLine::Parse({"--cloud", "https://cloud.example.com"}, error));
}

TEST(CommandLineTest, RejectsBadInput) {
    // Some lists fail only as combinations: --script and --headless are each refused alone though
    // they pass together above, and --record is refused beside a headless script or a screenshot.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"}, {"--screenshot"}, {"--size", "800"}, {"--size", "800x"}, {"--size", "0x600"},
        {"--size", "800x600x2"}, {"--size", "-5x600"}, {"--size", "99999x600"}, {"--size", "16384x16384"}, {"--size", "8192x8192"},
        {"--size", "abcxdef"}, {"--size", "99999999999999999999x600"}, {"--size", " 800x600"}, {"--data-dir", ""},
        {"--seed", "x1"}, {"--seed", "-1"}, {"--script", "s.txt"}, {"--headless"}, {"--clock", "-1"},
        {"--clock", "2147483648"}, {"--clock", "1.5"}, {"--clock"}, {"--record", "r.script", "--headless", "--script", "s.txt"},
        {"--record", "r.script", "--screenshot", "a.png"},
        {"--cloud", "http://cloud.example.com"}};
    for (const auto& args : cases) {
        // A fresh string for each case, so a message left by an earlier refusal cannot satisfy the
        // check that this one explained itself.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace orv
