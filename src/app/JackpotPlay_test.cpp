// The game headless against a real orvanta-cloud: a stacked royal at jackpot stakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/PlayScriptTest.h"
#include "gameui/Utils.h"
#include "platform/json/Json.h"
#include "testing/ChildProcess.h"
#include "testing/CloudServerProcess.h"

namespace orv {
namespace {

using platform::Json;

class JackpotPlayTest : public PlayScriptTest {
protected:
    void SetUp() override {
        std::ofstream(dir.Path() / "settings.json") << R"({"jackpot_seed_key": "test-key", "jackpot_debug_deals": 1})";
        std::filesystem::permissions(dir.Path() / "settings.json",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        server = std::make_unique<testing::CloudServerProcess>(ORV_CLOUD_EXECUTABLE, dir.Path() / "cloud.db",
                                                                dir.Path() / "settings.json");
        setenv("ORVANTA_DEBUG_MENU", "1", 1);
    }
    void TearDown() override {
        unsetenv("ORVANTA_DEBUG_MENU");
        server.reset();
    }

    // An operator command's standard output.
    std::string Operator(std::vector<std::string> words) {
        words.insert(words.begin(), ORV_CLOUD_EXECUTABLE);
        for (const char* option : {"--db", "--settings"}) {
            words.emplace_back(option);
            words.push_back(Path(option == std::string("--db") ? "cloud.db" : "settings.json"));
        }
        testing::ChildProcess child(std::move(words));
        std::string out = child.ReadAll();
        EXPECT_EQ(child.Wait(), 0) << out;
        return out;
    }
    Json OperatorJson(std::vector<std::string> words) {
        const std::string out = Operator(std::move(words));
        auto parsed = platform::ParseJson(out);
        EXPECT_TRUE(parsed) << out;
        return parsed ? *parsed : Json();
    }

    std::unique_ptr<testing::CloudServerProcess> server;
};

TEST_F(JackpotPlayTest, AStackedRoyalAtMaxBetAndOneDollarClaimsTheJackpotOnceAndListsThePlayer) {
    ASSERT_GT(server->Port(), 0);
    const std::string script = CollectWelcomeInRealTime(5) + std::string(  // a margin for a busy machine
        "click GameMode_JacksOrBetter\nwait 1\nclick BonusReadyLaterButton\nwait 0.5\n"
        "click Denomination\nwait 0.5\nclick DenominationChoice4\nwait 0.5\nclick MaxBet\nwait 1\n"
        "print BetLabel\n"
        "debug royal\nkey Space\nwait 3\n"
        "key 1\nkey 2\nkey 3\nkey 4\nkey 5\nkey Space\n"
        // The claim and the forced reload; the win popup's claim counts the award up; then one
        // grant and jackpot poll.
        "realtime 3\nclick JackpotWinPopUpClaim\nrealtime 14\nprint MiddleLabel\nprint CashLabel\n"
        "click Home\nrealtime 1\nprint JackpotWinnersTickerLine\nclick JackpotWinnersButton\nwait 1\nscreenshot ") +
        Path("winners.png") +
        "\nprint JackpotWinnersRow0Name\nprint JackpotWinnersRow0Amount\nprint JackpotWinnersRow0You\n";
    ASSERT_EQ(Play(script, "--cloud " + server->Url()), 0) << Read("err.txt");
    server.reset();

    // The server: one player, one claim at $1, the award on the balance and in the winners list.
    const std::string players = Operator({"players"});
    ASSERT_EQ(std::count(players.begin(), players.end(), '\n'), 1) << players;
    const std::string player = players.substr(0, players.find('\t'));
    const Json shown = OperatorJson({"show", player});
    ASSERT_EQ(shown["jackpotClaims"].size(), 1u) << shown.dump();
    const Json& claim = shown["jackpotClaims"][0];
    EXPECT_EQ(claim["denomination"], 100);
    EXPECT_EQ(claim["gameMode"], 0);
    const uint64_t award = claim["amount"].get<uint64_t>();
    EXPECT_GE(award, 400000u);  // at least the jackpot floor
    // The welcome grant, less one bet of 5 x 100, plus the award.
    EXPECT_EQ(shown["items"]["TotalCoins"], 2500 - 500 + award);
    EXPECT_EQ(shown["items"]["TotalJackpotWin"], award);
    const Json winners = OperatorJson({"winners"});
    ASSERT_EQ(winners.size(), 1u) << winners.dump();
    EXPECT_EQ(winners[0]["userId"], player);
    EXPECT_EQ(winners[0]["winAmount"], award);

    // The game: the round went to the jackpot, the balance came with the reload, and the
    // winners list shows the player's own win.
    const std::string out = Read("out.txt");
    const auto printed = [&](const std::string& line) { return out.find(line + "\n"); };
    EXPECT_NE(printed("BetLabel: BET 5"), std::string::npos) << out;
    EXPECT_NE(printed("MiddleLabel: ROYAL FLUSH"), std::string::npos) << out;
    const auto dollars = [](uint64_t coins) { return Utils::FormatAsUSCurrency(coins, true, true, true); };
    EXPECT_NE(printed("CashLabel: " + dollars(2000 + award)), std::string::npos) << out;
    EXPECT_NE(printed("JackpotWinnersRow0Amount: " + dollars(award)), std::string::npos) << out;
    EXPECT_NE(out.find("JackpotWinnersTickerLine: <sprite=20>Anonymous Player won <color=#FBCB45>" + dollars(award)),
              std::string::npos)
        << out;
    EXPECT_NE(printed("JackpotWinnersRow0Name: Anonymous Player"), std::string::npos) << out;
    EXPECT_NE(printed("JackpotWinnersRow0You: YOU"), std::string::npos) << out;

    std::ifstream history(dir.Path() / "data" / "HandHistory.jsonl");
    std::string line, last;
    int rounds = 0;
    for (; std::getline(history, line); ++rounds) last = line;
    ASSERT_EQ(rounds, 1);
    const Json round = *platform::ParseJson(last);
    EXPECT_EQ(round["category"], "RoyalFlush");
    EXPECT_EQ(round["betLevel"], 5);
    EXPECT_EQ(round["denomination"], 100);
    EXPECT_EQ(round["jackpot"], true);
    EXPECT_EQ(round["jackpotAward"], award);
    EXPECT_EQ(round["coinsWon"], 0);

    // The list's own row, drawn: the player's green row over the dark list.
    EXPECT_TRUE(Greenish(Shot("winners.png").Pixel(300, 173)));
}

}  // namespace
}  // namespace orv
