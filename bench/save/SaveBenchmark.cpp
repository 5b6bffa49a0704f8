// The save file of a typical record: a month of calendar claims and the shipped remote
// configuration with its calendar and offers. Save = serialize + write a temporary file +
// fsync + rename; read = read + parse + map.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/files/Assets.h"
#include "platform/files/DataDirectory.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "playerdata/GameInfoFileHandler.h"
#include "testing/TempDir.h"

namespace {

using orv::GameInfo;
using orv::GameInfoFileHandler;

// Builds the record from fixed values plus the shipped configuration, so its size changes only
// with that configuration or the record's format.
GameInfo TypicalRecord() {
    GameInfo g;
    // A file that cannot be read, or text that does not parse, ends as an empty object; the record
    // is still built, only smaller.
    auto document = orv::platform::ParseJson(orv::platform::Assets::ReadText("remote-config.json").value_or("{}"));
    g.remoteConfigData.Init(document.value_or(orv::platform::Json::object()));
    auto& user = g.backend.userData;
    user.DisplayName = "Player 12345";
    user.UserId = "5f2b8c9e-0d1a-4c3b-9e8f-7a6b5c4d3e2f";
    user.TotalCoins = 1234567;
    user.gameStats.DrawCount = 4821;
    user.gameStats.SessionsTotal = 57;
    user.review.LastReviewedProductVersion = "1.4.2";
    auto& calendar = user.calendarRewardData;
    calendar.CurrentMonthlyClaims = 30;
    calendar.CurrentWeeklyClaims = 2;
    // One entry per day, 86400 seconds apart: day 1 gives 1760086400 and day 30 gives 1762592000,
    // which still fits a 32-bit int. The 30 entries match CurrentMonthlyClaims.
    for (int32_t day = 1; day <= 30; ++day) calendar.MonthlyClaimMap.emplace_back(day, 1760000000 + day * 86400);
    g.backend.appData.CurrentVersion = "1.4.2";
    g.backend.appData.LastVersionUsed = "1.4.1";
    g.backend.appData.InstallTime = 1750000000;
    return g;
}

class SaveFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        orv::platform::Log::SetStderrEnabled(false);
        // The directory must be set before the write below, so that the save lands in the
        // temporary directory.
        orv::platform::DataDirectory::Set(dir_.Path());
        record_ = TypicalRecord();
        // Leaves a file in place for ReadFromFile, which writes none itself.
        GameInfoFileHandler::WriteToFile(record_);
    }
    void TearDown(const benchmark::State&) override {
        orv::platform::DataDirectory::Set({});
        orv::platform::Log::SetStderrEnabled(true);
    }

protected:
    orv::testing::TempDir dir_;
    GameInfo record_;
};

BENCHMARK_F(SaveFixture, SaveToFile)(benchmark::State& state) {
    for (auto _ : state) {
        // Changes the record on each pass, so no two saves in a row hold the same data.
        record_.backend.appData.LastSessionTime++;
        GameInfoFileHandler::WriteToFile(record_);
    }
    // Measured after the loop, so the size lookup is not part of the save time.
    state.counters["file_bytes"] = double(std::filesystem::file_size(GameInfoFileHandler::filePath()));
}

BENCHMARK_F(SaveFixture, ReadFromFile)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameInfoFileHandler::ReadFromFile());
}

// Leaves out the disk, so the gap to SaveToFile is roughly the cost of writing, syncing and
// renaming.
BENCHMARK_F(SaveFixture, SerializeOnly)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameInfoFileHandler::Serialize(record_));
}

BENCHMARK_F(SaveFixture, DeserializeOnly)(benchmark::State& state) {
    // Serialized once outside the loop, so only parsing and mapping are timed.
    std::string bytes = GameInfoFileHandler::Serialize(record_);
    for (auto _ : state) benchmark::DoNotOptimize(GameInfoFileHandler::Deserialize(bytes));
}

}  // namespace

BENCHMARK_MAIN();
