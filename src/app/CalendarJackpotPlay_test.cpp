#include "rewards/CalendarJackpotScreens.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/PlayScriptTest.h"
#include "gameui/Utils.h"
#include "platform/json/Json.h"
#include "testing/ChildProcess.h"
#include "testing/CloudServerProcess.h"

namespace orv {
namespace {

using orv::testing::ChildProcess;

// One `print` line of a script run: "PRINT UNIXTIME NAME: TEXT".
struct Printed {
    int64_t time = 0;
    std::string name;
    std::string text;
};

std::optional<Printed> ParsePrint(const std::string& line) {
    if (line.rfind("PRINT ", 0) != 0) return std::nullopt;
    const size_t space = line.find(' ', 6);
    const size_t colon = line.find(": ", space == std::string::npos ? 0 : space);
    if (space == std::string::npos || colon == std::string::npos) return std::nullopt;
    return Printed{std::stoll(line.substr(6, space - 6)), line.substr(space + 1, colon - space - 1), line.substr(colon + 2)};
}

// "$4,046.80" as coins (one coin is one cent).
int64_t Coins(std::string text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits += c;
    return digits.empty() ? -1 : std::stoll(digits);
}

// How far a shown jackpot is from the amount that grows at 30 coins a second from `claimTime`
// (the regular or the epic floor; a dollar's stake adds no paytable term).
int64_t OffTheGrowthSince(int64_t claimTime, const Printed& label) {
    const int64_t grown = 30 * (label.time - claimTime);
    return std::min(std::abs(Coins(label.text) - 400000 - grown), std::abs(Coins(label.text) - 1200000 - grown));
}

// From the lobby: Jacks or Better at $1 and bet 5, a dealt royal flush held and drawn, and
// the server's answer to the claim.
constexpr const char* kRoyalAtTheJackpotStake =
    "click GameMode_JacksOrBetter\nrealtime 1\nclick BonusReadyLaterButton\nrealtime 0.5\n"
    "click Denomination\nrealtime 0.5\nclick DenominationChoice4\nrealtime 0.5\nclick MaxBet\nrealtime 2.5\n"
    "print JackpotBannerLabel\ndebug royal\nkey Space\nrealtime 3\nkey 1\nkey 2\nkey 3\nkey 4\nkey 5\nkey Space\n"
    "realtime 3\nprint JackpotWinPopUpAmount\n";

// Two headless game clients against one orvanta-cloud on the loopback.
class TwoPlayersOneJackpotTest : public PlayScriptTest {
protected:
    void SetUp() override {
        const auto settings = dir.Path() / "settings.json";
        std::ofstream(settings) << R"({"jackpot_seed_key": "test-key", "jackpot_debug_deals": 1})";
        ::chmod(settings.c_str(), 0600);
        server = std::make_unique<orv::testing::CloudServerProcess>(ORV_CLOUD_EXECUTABLE, dir.Path() / "cloud.sqlite", settings);
        ASSERT_NE(server->Port(), 0);
    }

    // A game client running `script` in its own data folder, its prints on the pipe.
    std::unique_ptr<ChildProcess> Client(const std::string& name, const std::string& script) {
        std::ofstream(dir.Path() / (name + ".txt")) << script;
        return std::make_unique<ChildProcess>(std::vector<std::string>{
            "/bin/sh", "-c", "exec env -u DISPLAY -u WAYLAND_DISPLAY ORVANTA_DEBUG_MENU=1 \"$0\" \"$@\" 2>\"" + Path(name + ".err") + "\"",
            ORV_APP_EXECUTABLE, "--headless", "--script", Path(name + ".txt"), "--data-dir", Path(name), "--assets",
            ORV_ASSETS_DIR, "--cloud", server->Url()});
    }
    // Runs a client to its end; its prints.
    std::vector<Printed> Run(const std::string& name, const std::string& script) {
        auto client = Client(name, script);
        std::vector<Printed> prints;
        std::istringstream out(client->ReadAll());
        for (std::string line; std::getline(out, line);)
            if (auto p = ParsePrint(line)) prints.push_back(*p);
        EXPECT_EQ(client->Wait(), 0) << Read(name + ".err");
        return prints;
    }
    // The server's winners list, newest first.
    platform::Json Winners() {
        ChildProcess winners({ORV_CLOUD_EXECUTABLE, "winners", "--db", Path("cloud.sqlite")});
        auto list = platform::ParseJson(winners.ReadAll());
        EXPECT_EQ(winners.Wait(), 0);
        return list && list->is_array() ? *list : platform::Json::array();
    }
    static std::string Find(const std::vector<Printed>& prints, const std::string& name) {
        for (const Printed& p : prints)
            if (p.name == name) return p.text;
        return {};
    }

    std::unique_ptr<orv::testing::CloudServerProcess> server;
};

TEST_F(TwoPlayersOneJackpotTest, ARoyalAtOneTableRestartsTheOtherLobbysJackpotAndTopsItsTickerWithinAPoll) {
    // An earlier winner: the watching player's ticker starts with a list to compare against.
    const auto earlier = Run("earlier", CollectWelcomeInRealTime(1) + kRoyalAtTheJackpotStake);
    platform::Json winners = Winners();
    ASSERT_EQ(winners.size(), 1u) << Read("earlier.err");
    const int64_t earlierTime = winners[0]["timestamp"].get<int64_t>();

    std::string watching = CollectWelcomeInRealTime(1);
    for (int i = 0; i < 90; ++i) watching += "print LobbyJackpotLabel\nprint JackpotWinnersTickerLine\nrealtime 1\n";
    auto watcher = Client("watcher", watching);
    std::vector<Printed> seen;
    auto next = [&]() -> std::optional<Printed> {
        for (;;) {
            const std::string line = watcher->ReadLine(std::chrono::seconds(30));
            if (line.empty()) return std::nullopt;
            if (auto p = ParsePrint(line)) {
                seen.push_back(*p);
                return p;
            }
        }
    };
    // Signed in and in the lobby: the jackpot grows from the earlier win.
    std::optional<Printed> label = next();
    ASSERT_TRUE(label && label->name == "LobbyJackpotLabel") << Read("watcher.err");
    EXPECT_LE(OffTheGrowthSince(earlierTime, *label), 150) << label->text;

    const auto winner = Run("winner", CollectWelcomeInRealTime(1) + kRoyalAtTheJackpotStake);
    EXPECT_EQ(Find(winner, "JackpotBannerLabel"), "ACTIVE");
    winners = Winners();
    ASSERT_EQ(winners.size(), 2u) << Read("winner.err");
    const int64_t claimTime = winners[0]["timestamp"].get<int64_t>();
    const uint64_t award = winners[0]["winAmount"].get<uint64_t>();
    ASSERT_GE(claimTime - earlierTime, 15);  // far enough apart to tell the two growths apart
    const std::string amount = Utils::FormatAsUSCurrency(award, true, true, true);
    EXPECT_EQ(Find(winner, "JackpotWinPopUpAmount"), amount);  // corrected to the server's figure

    // The watcher's ticker leads with the new winner within one 15 s poll, and its jackpot
    // grows from the new claim time.
    const std::string newest = "Anonymous Player won <color=#FBCB45>" + amount + "</color>";
    std::optional<Printed> ticker;
    while (auto p = next()) {
        // The first entry, after its decorative sprite.
        const size_t first = p->text.find('>');
        if (p->name == "JackpotWinnersTickerLine" && first != std::string::npos &&
            p->text.compare(first + 1, newest.size(), newest) == 0) {
            ticker = p;
            break;
        }
    }
    ASSERT_TRUE(ticker) << "the ticker never showed " << amount << "; last: " << (seen.empty() ? "" : seen.back().text);
    EXPECT_LE(ticker->time - claimTime, 15 + 3);
    EXPECT_NE(ticker->text.find("Anonymous Player won <color=#FBCB45>" +
                                Utils::FormatAsUSCurrency(winners[1]["winAmount"].get<uint64_t>(), true, true, true)),
              std::string::npos);
    label = next();
    ASSERT_TRUE(label && label->name == "LobbyJackpotLabel");
    EXPECT_LE(OffTheGrowthSince(claimTime, *label), 150) << label->text;
    EXPECT_GT(OffTheGrowthSince(earlierTime, *label), 250) << label->text;
}

}  // namespace
}  // namespace orv
