#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "app/PlayScriptTest.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "playerdata/GameInfoFileHandler.h"
#include "testing/ChildProcess.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

// The start-up popups of any start, closed where they come.
constexpr const char* kStartUp =
    "wait 1\nclickif WelcomePopUpClaimButton\nwait 1\nclickif CalendarAnnouncmentClose\nwait 1\n"
    "clickif CalendarClose\nwait 1\nclickif EpicJackpotAnouncmentOk\nwait 1\n";

std::string PlayScript() {
    std::string script = std::string(kStartUp) +
                         "clickif GameMode_JacksOrBetter\nwait 1\nclickif BonusReadyLaterButton\nwait 0.5\n"
                         "print CashLabel\n";
    // Deal, draw, and double a win with the second card.
    for (int i = 0; i < 300; ++i) script += "key Space\nwait 0.6\nkey Space\nwait 1.2\nkey d\nwait 0.8\nkey 2\nwait 1.5\n";
    return script + "quit\n";
}

std::string BuyScript() {
    std::string script = std::string(kStartUp) + "print MenuCashLabel\nclick StoreButton\nwait 1\n";
    for (int i = 0; i < 20; ++i) script += "click StorePack1Buy\nwait 0.3\nalert Ok\nwait 0.3\n";
    return script + "quit\n";
}

constexpr uint64_t kPackCoins = 1000;  // StorePack1: orvanta_pack_1000coins

// SIGKILLs of a real headless game at random moments, each followed by a restart over the
// same data folder (its embedded cloud included): first ten during purchases that the
// sandbox store completes at once, then 25 during fast play with double-ups.
class KillRestartTest : public PlayScriptTest {
protected:
    struct Run {
        std::string out;
        std::string err;
    };

    void SetUp() override { platform::Log::SetStderrEnabled(false); }
    void TearDown() override { platform::Log::SetStderrEnabled(true); }

    // Runs `script` and kills the game after `killAfter` (never when nullopt).
    Run Start(const std::string& script, bool buying, std::optional<std::chrono::milliseconds> killAfter, int seed) {
        std::ofstream(dir.Path() / "script.txt") << script;
        std::string command = std::string("exec env -u DISPLAY -u WAYLAND_DISPLAY ") +
                              (buying ? "ORVANTA_STORE_OUTCOME=purchased " : "") + "\"" + ORV_APP_EXECUTABLE +
                              "\" --headless --script \"" + Path("script.txt") + "\" --data-dir \"" + Path("data") +
                              "\" --assets \"" + ORV_ASSETS_DIR + "\" --seed " + std::to_string(seed) + " 2>\"" +
                              Path("err.txt") + "\"";
        testing::ChildProcess game({"/bin/sh", "-c", command});
        if (killAfter) {
            std::this_thread::sleep_for(*killAfter);
            game.Signal(SIGKILL);
        }
        Run run;
        run.out = game.ReadAll();
        game.Wait();
        run.err = Read("err.txt");
        return run;
    }

    // The save file, which must be readable whenever it exists.
    std::optional<GameInfo> Save() {
        const fs::path path = dir.Path() / "data" / GameInfoFileHandler::fileName;
        if (!fs::exists(path)) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        try {
            return GameInfoFileHandler::Deserialize(bytes.str());
        } catch (const std::exception& error) {
            ADD_FAILURE() << "unreadable save: " << error.what();
            return std::nullopt;
        }
    }

    // Every line of the hand history is whole JSON, and each round has one line.
    size_t CheckHistory() {
        const std::string text = Read("data/HandHistory.jsonl");
        EXPECT_TRUE(text.empty() || text.back() == '\n') << "torn last line";
        std::istringstream lines(text);
        std::set<std::string> rounds;
        size_t count = 0;
        for (std::string line; std::getline(lines, line); ++count) {
            const auto json = platform::ParseJson(line);
            if (!json || !json->is_object()) {
                ADD_FAILURE() << "torn line: " << line;
                continue;
            }
            EXPECT_TRUE(rounds.insert(json->value("time", platform::Json()).dump() + json->value("dealt", platform::Json()).dump()).second)
                << "a round written twice: " << line;
        }
        return count;
    }

    // The balance the run's start-up loaded (the merge after sign-in); nullopt when it died before.
    static std::optional<uint64_t> LoadedBalance(const std::string& err) {
        const std::string marker = "AssignBackendData 4 TotalCoins: ";
        const size_t at = err.find(marker);
        if (at == std::string::npos) return std::nullopt;
        return std::stoull(err.substr(at + marker.size()));
    }

    static bool Unfinished(const std::optional<GameInfo>& save) {
        return save && save->backend.roundInProgress && save->backend.roundInProgress->State != 0;
    }

    size_t Processed() {
        const std::string text = Read("data/ProcessedTransactions.txt");
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    // Checks what a run left and what the start of the run before it loaded.
    void CheckRun(const Run& run, const std::optional<GameInfo>& before) {
        if (const auto loaded = LoadedBalance(run.err); loaded && before) {
            ++restartsChecked;
            EXPECT_EQ(*loaded, before->backend.userData.TotalCoins) << "the restart did not load the saved balance";
        }
        if (Unfinished(before) && run.out.find("PRINT") != std::string::npos) {
            ++roundsInProgress;
            EXPECT_NE(run.err.find("[GamePlayManager] resuming the saved round"), std::string::npos)
                << "a round in progress was not resumed";
        }
        lines = CheckHistory();
    }

    std::mt19937 random{20270102};
    int restartsChecked = 0;
    int roundsInProgress = 0;
    size_t lines = 0;
};

TEST_F(KillRestartTest, KillsDuringPurchasesAndPlayLoseNoCoinAndCreditEachPackOnce) {
    const auto started = std::chrono::steady_clock::now();
    int seed = 1;
    // Two whole buying runs first: the first passes the first start's popups; the second's length
    // on this machine, at its present load, scales the kill moments so that they land in the purchases.
    Start(BuyScript(), true, std::nullopt, seed++);
    const auto calibrationStart = std::chrono::steady_clock::now();
    Start(BuyScript(), true, std::nullopt, seed++);
    const double runMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - calibrationStart).count();
    std::optional<GameInfo> before = Save();
    const double slowdown = std::max(1.0, runMs / 600.0);  // a whole buying run takes ~0.6 s on an idle machine
    const auto scaled = [&](int low, int high) {
        return std::chrono::milliseconds(static_cast<int64_t>(
            std::uniform_int_distribution<int>(low, high)(random) * slowdown));
    };
    // Purchases: each paid pack is credited exactly once, whatever the moment of the kill.
    for (int kill = 0; kill < 10; ++kill) {
        const auto after = scaled(150, 900);
        const Run run = Start(BuyScript(), true, after, seed++);
        CheckRun(run, before);
        before = Save();
    }
    Run settle = Start(std::string(kStartUp) + "wait 2\nquit\n", false, std::nullopt, seed++);
    CheckRun(settle, before);
    before = Save();
    ASSERT_TRUE(before);
    const size_t packs = Processed();
    EXPECT_GT(packs, 0u);
    EXPECT_EQ(before->backend.userData.TotalCoins, 2500 + packs * kPackCoins) << "a pack credited twice or lost";
    EXPECT_EQ(before->backend.userData.gameStats.IapPurchases, static_cast<int32_t>(packs));
    EXPECT_EQ(Read("data/store-ledger.json").find("\"product\""), std::string::npos) << "a paid pack never delivered";

    // Play: no kill gives coins back or takes them, and every round in progress comes back.
    for (int kill = 0; kill < 25; ++kill) {
        const auto after = scaled(300, 2500);
        const Run run = Start(PlayScript(), false, after, seed++);
        CheckRun(run, before);
        before = Save();
    }
    settle = Start(std::string(kStartUp) + "wait 2\nquit\n", false, std::nullopt, seed++);
    CheckRun(settle, before);
    EXPECT_GE(restartsChecked, 25);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "[KillRestart] 35 kills: " << restartsChecked << " restarts checked, " << packs << " packs credited once, "
              << roundsInProgress << " rounds in progress resumed, " << lines << " history lines, " << seconds << " s\n";
}

}  // namespace
}  // namespace orv
