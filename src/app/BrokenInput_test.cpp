// Every file of the data folder and every asset, damaged in each way a disk or a hostile
// hand can damage it: the game starts with the player's coins or exits with one clear line,
// and the good save is never replaced by defaults.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <chrono>
#include <fstream>
#include <iostream>
#include <functional>
#include <random>
#include <sstream>

#include "app/PlayScriptTest.h"
#include "platform/files/Assets.h"
#include "playerdata/GameInfoFileHandler.h"

namespace orv {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) { return platform::ReadFileText(path).value_or(""); }

void WriteBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Nested(const char* open, const char* close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// One way of damaging a file: its new bytes from the good ones (nullopt: written otherwise).
struct Damage {
    std::string name;
    std::function<void(const fs::path& file, const std::string& good)> apply;
};

std::vector<Damage> CommonDamage() {
    return {
        {"truncated", [](const fs::path& f, const std::string& good) { WriteBytes(f, good.substr(0, good.size() / 2)); }},
        {"empty", [](const fs::path& f, const std::string&) { WriteBytes(f, ""); }},
        {"random",
         [](const fs::path& f, const std::string& good) {
             std::mt19937 random(11);
             std::string noise(std::max<size_t>(good.size(), 512), '\0');
             for (char& c : noise) c = static_cast<char>(random());
             WriteBytes(f, noise);
         }},
        {"100 MB",
         [](const fs::path& f, const std::string& good) {
             // Sparse: the good bytes, then a hole up to 100 MB.
             WriteBytes(f, good);
             fs::resize_file(f, 100'000'000);
         }},
        {"invalid UTF-8",
         [](const fs::path& f, const std::string& good) {
             std::string bytes = good;
             for (size_t i = bytes.size() / 3; i < bytes.size() && i < bytes.size() / 3 + 64; i += 7) bytes[i] = '\xff';
             WriteBytes(f, bytes);
         }},
    };
}

struct Target {
    std::string name;
    bool asset;                   // in the assets folder, else the data folder
    std::vector<Damage> special;  // beyond the common damage
    std::string good = {};        // the good file, where a player's folder has none
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

class BrokenInputTest : public PlayScriptTest, public ::testing::WithParamInterface<Target> {
protected:
    static constexpr const char* kSecondStart = "wait 2\nprint MenuCashLabel\n";

    void SetUp() override {
        ::setenv("ORVANTA_DEBUG_MENU", "1", 1);
        // A player with a balance of their own (not the starting grant) and one round in the
        // hand history, then a crash report and a store ledger: every file is there.
        const std::string script = std::string(kCollectWelcome) +
                                   "debug coins 777\nwait 2\nclick GameMode_JacksOrBetter\nwait 2\nclickif BonusReadyLaterButton\nwait 1\n"
                                   "click Deal\nwait 1\nclick Deal\nwait 3\n";
        ASSERT_EQ(Play(script), 0) << Read("err.txt");
        // The next start settles the save with the cloud record; that state is the good one.
        ASSERT_EQ(Play(kSecondStart), 0) << Read("err.txt");
        const std::string out = Read("out.txt");
        const size_t label = out.find("MenuCashLabel: ");
        ASSERT_NE(label, std::string::npos) << out;
        balance_ = out.substr(label, out.find('\n', label) - label);
        fs::copy(ORV_ASSETS_DIR, dir.Path() / "assets", fs::copy_options::recursive);
        WriteBytes(Data() / "Crash.txt", "Fatal signal 11 (SIGSEGV)\nBreadcrumbs, oldest first:\nround started\n");
        WriteBytes(Data() / "store-ledger.json", R"({"transactions":[]})");
        fs::copy(Data(), dir.Path() / "good", fs::copy_options::recursive);
        goodSave_ = ReadBytes(Data() / GameInfoFileHandler::fileName);
        coins_ = GameInfoFileHandler::Deserialize(goodSave_).backend.userData.TotalCoins;
        ASSERT_NE(coins_, 2500u) << "a balance of the player's own, not the starting grant";
    }
    void TearDown() override { ::unsetenv("ORVANTA_DEBUG_MENU"); }

    fs::path Data() const { return dir.Path() / "data"; }
    fs::path Folder(bool asset) const { return asset ? dir.Path() / "assets" : Data(); }

    void Restore() {
        fs::remove_all(Data());
        fs::copy(dir.Path() / "good", Data(), fs::copy_options::recursive);
        fs::remove_all(dir.Path() / "assets");
        fs::copy(ORV_ASSETS_DIR, dir.Path() / "assets", fs::copy_options::recursive);
    }

    // The run after the damage: it starts with the player's balance, or exits with one line.
    void Check(const std::string& what) {
        SCOPED_TRACE(what);
        const int status = Play(kSecondStart, "--assets \"" + Path("assets") + "\"");
        const std::string out = Read("out.txt"), err = Read("err.txt");
        if (status == 0) {
            EXPECT_NE(out.find(balance_), std::string::npos) << out << err.substr(err.size() > 3000 ? err.size() - 3000 : 0);
        } else {
            std::istringstream lines(err);
            int own = 0;
            for (std::string line; std::getline(lines, line);) own += line.starts_with("orvanta: ") ? 1 : 0;
            EXPECT_EQ(own, 1) << err.substr(err.size() > 3000 ? err.size() - 3000 : 0);
            EXPECT_TRUE(ReadBytes(Data() / GameInfoFileHandler::fileName) == goodSave_) << "an exit leaves the save as it was";
        }
        const std::string save = ReadBytes(Data() / GameInfoFileHandler::fileName);
        GameInfo read;
        ASSERT_NO_THROW(read = GameInfoFileHandler::Deserialize(save));
        EXPECT_EQ(read.backend.userData.TotalCoins, coins_) << "the save keeps the player's coins";
    }

    std::string goodSave_;
    std::string balance_;  // the balance label's print line
    uint64_t coins_ = 0;
};

TEST_P(BrokenInputTest, GameStartsWithThePlayersCoinsOrExitsWithOneLine) {
    const Target& target = GetParam();
    std::vector<Damage> damage = CommonDamage();
    damage.insert(damage.end(), target.special.begin(), target.special.end());
    for (const Damage& d : damage) {
        Restore();
        const fs::path file = Folder(target.asset) / target.name;
        // A file the player does not have yet is damaged from a good one of its kind.
        d.apply(file, fs::exists(file) ? ReadBytes(file) : target.good);
        const auto start = std::chrono::steady_clock::now();
        Check(target.name + " " + d.name);
        std::cerr << target.name << " " << d.name << ": "
                  << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
            const std::string err = Read("err.txt");
            std::cerr << "SLOW RUN\n" << err.substr(err.size() > 8000 ? err.size() - 8000 : 0) << "\n";
        }
    }
}

Damage Text(std::string name, std::string text) {
    return {std::move(name), [text](const fs::path& f, const std::string&) { WriteBytes(f, text); }};
}

Damage DeepJson() { return Text("deeply nested", Nested("[", "]", 100000)); }

const Target kTargets[] = {
    {"GameInfoData.orv", false, {}},
    {"preferences.json", false, {DeepJson(), Text("wrong types", R"({"LoginProvider":[1],"CloudSession.embedded":7})")}},
    {"cloud.db", false, {}},
    {"store-ledger.json", false,
     {DeepJson(), Text("wrong types", R"({"transactions":[{"id":5,"productId":null,"pending":"yes"}]})"),
      Text("unknown product", R"({"transactions":[{"id":"t1","productId":"orvanta_pack_-1coins","pending":false}]})")}},
    {"ProcessedTransactions.txt", false, {}},
    {"LegacyGameInfo.json", false,
     {DeepJson(), Text("deep value", R"({"g_totalCoins":"5000","drawCount":)" + Nested("[", "]", 100000) + "}"),
      Text("huge balance", R"({"g_totalCoins":"18446744073709551615"})"),
      Text("negative balance", R"({"g_totalCoins":"-1000"})"), Text("wrong types", R"({"g_totalCoins":{"a":1}})")},
     R"({"g_totalCoins":"5000","iapPurchases":"2"})"},
    {"Crash.txt", false, {}},
    {"HandHistory.jsonl", false, {DeepJson()}},
    {"PerfectPlayReturns.txt", false, {}},
    {"paytables.json", true,
     {DeepJson(), Text("negative row", R"({"payouts":[{"gameId":0,"hands":[{"handID":1,"value":-1}]}]})"),
      Text("wrong types", R"({"payouts":[{"gameId":"0","hands":5}]})")}},
    {"remote-config.json", true,
     {DeepJson(), Text("negative numbers", R"({"min_time_between_sale_popup":-1,"bonus_coins":-1,"LapsedPlayerDuration":-1})"),
      Text("wrong types", R"({"bonus_coins":"many","CalendarRewardData":[1]})"),
      Text("huge numbers", R"({"StartingCoinGrant":1e300,"bonus_coins":9223372036854775808})")}},
    {"ExchangeRates.xml", true,
     {Text("deeply nested", "<r>" + Nested("<a>", "</a>", 200000) + "</r>"),
      Text("bad rates", "<r><item><targetCurrency>EUR</targetCurrency><exchangeRate>NaN</exchangeRate></item></r>")}},
    {"store-catalogue.json", true,
     {DeepJson(), Text("negative price",
                       R"({"products":[{"id":"orvanta_pack_6000coins","price":-1,"currency":"USD","priceText":"-1"}]})")}},
};

INSTANTIATE_TEST_SUITE_P(EachFile, BrokenInputTest, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& info) {
                             std::string name;
                             for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

}  // namespace
}  // namespace orv
