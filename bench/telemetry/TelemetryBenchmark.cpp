// One engine-log line as the game's thread pays for it: the console entry plus opening,
// appending to and closing the daily file. And the support archive of seven 1 MB daily files
// (copy, deflate level 3, PKWARE encryption), which the game runs on a worker thread.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/log/Log.h"
#include "telemetry/OrvLogger.h"
#include "testing/TempDir.h"

namespace {

namespace fs = std::filesystem;

void BM_LogLine(benchmark::State& state) {
    orv::platform::Log::SetStderrEnabled(false);
    orv::testing::TempDir dir;
    orv::OrvLogger logger(dir.Path());
    const std::string message = "[GameManager] AddCoins 250 WINNINGS, balance 123456";
    for (auto _ : state) {
        orv::platform::Log::Line(message);
        if (logger.logString().size() > orv::OrvLogger::kConsoleTextCap / 2) logger.ClearLogString();
    }
    orv::platform::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_LogLine)->Unit(benchmark::kMicrosecond);

void BM_ArchiveSevenMegabyteFiles(benchmark::State& state) {
    orv::platform::Log::SetStderrEnabled(false);
    orv::testing::TempDir dir;
    orv::OrvLogger logger(dir.Path());
    logger.Disable();
    // Log-like text: repeated line shapes with varying numbers, as real daily files hold.
    std::mt19937 random(7);
    const auto now = fs::file_time_type::clock::now();
    for (int day = 1; day <= 7; ++day) {
        std::string text;
        while (text.size() < (1 << 20)) {
            text += "[" + std::to_string(10 + random() % 14) + ":" + std::to_string(10 + random() % 50) +
                    ":00] [Log] [GameManager] AddCoins " + std::to_string(random() % 100000) + " WINNINGS\n";
        }
        const fs::path file = logger.logDirectoryPath() / ("2025-01-0" + std::to_string(day) + ".txt");
        std::ofstream(file, std::ios::binary) << text;
        fs::last_write_time(file, now - std::chrono::hours(day));
    }
    size_t bytes = 0;
    for (auto _ : state) bytes = logger.ArchiveLogs().size();
    state.counters["archive_bytes"] = static_cast<double>(bytes);
    orv::platform::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_ArchiveSevenMegabyteFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
