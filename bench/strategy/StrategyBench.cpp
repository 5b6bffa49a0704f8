// Perfect play: building a variant's tables, the holds of one dealt hand, and the
// whole-game return of one variant and of all sixteen.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "platform/files/Assets.h"
#include "rules/Payouts.h"
#include "strategy/GameReturn.h"
#include "strategy/HoldValues.h"
#include "strategy/StrategyChart.h"

namespace {

using orv::GameMode;
using orv::GameReturn;
using orv::HandTables;
using orv::HoldValues;

// Times the perfect-play code at four levels: deal classes, tables, single hands and whole-game
// returns. The pay tables are parsed once and kept, while Build makes new hand tables on each
// call, so a benchmark chooses what it measures by calling Build inside or outside its timed loop.
// GameReturn::Deals keeps its result, so the benchmarks that compute returns call it before the
// loop to leave the enumeration out of their times.
const orv::Payouts& Shipped() {
    static const orv::Payouts payouts =
        *orv::Payouts::FromJsonText(*orv::platform::ReadFileText(ORV_ASSETS_DIR "/paytables.json"));
    return payouts;
}

// The lookup result is dereferenced unchecked, so paytables.json must hold an entry for each mode
// passed here.
HoldValues Build(GameMode mode) {
    return HoldValues(std::make_shared<HandTables>(mode),
                      HoldValues::PaysPerCredit(*Shipped().FindGameModePayoutByMode(mode), 5));
}

// The first use enumerates the deal classes of every deck (kept for later uses).
void BM_DealClasses(benchmark::State& state) {
    for (auto _ : state) {
        for (int jokers = 0; jokers <= 2; ++jokers) benchmark::DoNotOptimize(GameReturn::Deals(jokers).size());
    }
}
// One iteration only: a second would find the classes already kept and pull the average down.
BENCHMARK(BM_DealClasses)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BuildTables(benchmark::State& state, GameMode mode) {
    for (auto _ : state) benchmark::DoNotOptimize(Build(mode).Royal());
}
BENCHMARK_CAPTURE(BM_BuildTables, JacksOrBetter, GameMode::JacksOrBetter)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildTables, DeucesWild, GameMode::DeucesWild)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildTables, JokerPoker, GameMode::JokerPoker)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildTables, DoubleJokerPoker, GameMode::DoubleJokerPoker)->Unit(benchmark::kMillisecond);

// 4096 random deals, answered one after the other: the 32 holds ranked (advise) or only
// the best one (the coach's hint).
void BM_Advise(benchmark::State& state, GameMode mode, bool ranked) {
    const HoldValues values = Build(mode);
    // The fixed seed gives the ranked and best runs of one variant the same 4096 hands, so their
    // times can be compared.
    std::mt19937 random(20261224);
    std::vector<int> deck(static_cast<size_t>(values.Tables().DeckSize()));
    std::iota(deck.begin(), deck.end(), 0);
    std::vector<std::array<int, 5>> deals(4096);
    // The deck is not put back in order between deals. Shuffling a permutation gives another
    // permutation, so the first five entries are always five different cards.
    for (auto& deal : deals) {
        std::shuffle(deck.begin(), deck.end(), random);
        std::copy_n(deck.begin(), 5, deal.begin());
    }
    for (auto _ : state) {
        for (const auto& deal : deals) {
            if (ranked) {
                benchmark::DoNotOptimize(values.Ranked(deal, values.Royal()));
            } else {
                benchmark::DoNotOptimize(values.Best(deal, values.Royal()));
            }
        }
    }
    // Counts hands, not passes: 10 iterations report 40960 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(deals.size()));
}
BENCHMARK_CAPTURE(BM_Advise, RankedJacksOrBetter, GameMode::JacksOrBetter, true);
BENCHMARK_CAPTURE(BM_Advise, BestJacksOrBetter, GameMode::JacksOrBetter, false);
BENCHMARK_CAPTURE(BM_Advise, RankedDoubleJokerPoker, GameMode::DoubleJokerPoker, true);

// Tables and return together, as a player opening the lobby would wait for them.
void BM_JacksOrBetterReturn(benchmark::State& state) {
    const auto threads = static_cast<unsigned>(state.range(0));
    GameReturn::Deals(0);
    for (auto _ : state) {
        const HoldValues values = Build(GameMode::JacksOrBetter);
        benchmark::DoNotOptimize(GameReturn::Compute(values, values.Royal(), threads).rate);
    }
    // Argument 0 is reported as the hardware thread count, so the counter shows a usable number
    // instead of 0.
    state.counters["threads"] = threads == 0 ? std::thread::hardware_concurrency() : threads;
}
// Real time, because the CPU time of the calling thread alone would leave out work done on other
// threads.
BENCHMARK(BM_JacksOrBetterReturn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The return alone, tables ready: the cost per deal class.
void BM_JacksOrBetterReturnOnly(benchmark::State& state) {
    const HoldValues values = Build(GameMode::JacksOrBetter);
    GameReturn::Deals(0);
    for (auto _ : state) benchmark::DoNotOptimize(GameReturn::Compute(values, values.Royal(), 1).rate);
    // Items are deal classes, so the reported rate is classes per second on one thread.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(GameReturn::Deals(0).size()));
}
BENCHMARK(BM_JacksOrBetterReturnOnly)->Unit(benchmark::kMillisecond);

// Every variant's tables and return, the variants spread over every core.
void BM_AllVariants(benchmark::State& state) {
    for (int jokers = 0; jokers <= 2; ++jokers) GameReturn::Deals(jokers);
    for (auto _ : state) {
        std::atomic<int> next{0};
        std::array<double, orv::GameModeCount> rates{};
        // Each fetch_add hands out a different mode, so no variant is computed twice and each
        // thread writes only its own slots of rates, without a lock. A thread stops when it draws
        // a number past the last mode.
        const auto work = [&] {
            for (int mode; (mode = next.fetch_add(1)) < orv::GameModeCount;) {
                const HoldValues values = Build(static_cast<GameMode>(mode));
                rates[static_cast<size_t>(mode)] = GameReturn::Compute(values, values.Royal(), 1).rate;
            }
        };
        std::vector<std::jthread> pool;
        // hardware_concurrency may return 0 when the count is unknown; max turns that into one
        // thread.
        const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
        // Counting starts at 1 because the calling thread runs work too: 8 hardware threads give 7
        // pool threads. More threads than variants would find nothing to do.
        for (unsigned t = 1; t < std::min<unsigned>(threads, orv::GameModeCount); ++t) pool.emplace_back(work);
        work();
        // Destroying a jthread joins it, so clear waits for all workers. Without it, rates would
        // be read while they still write.
        pool.clear();
        benchmark::DoNotOptimize(rates);
    }
}
BENCHMARK(BM_AllVariants)->Unit(benchmark::kMillisecond)->UseRealTime();

// A strategy chart from a variant's hold values (built once outside the timing), on one
// thread: every deal classified, the greedy order, the moves that improve it, the costs.
void BM_BuildChart(benchmark::State& state, GameMode mode) {
    const auto values = std::make_shared<const HoldValues>(Build(mode));
    GameReturn::Deals(values->Tables().DeckSize() - 52);
    double loss = 0.0;
    for (auto _ : state) {
        const orv::StrategyChart chart = orv::StrategyChart::Build(values, values->Royal());
        loss = chart.PerfectReturn() - chart.Return();
    }
    state.counters["loss_pct"] = loss * 100.0;
}
BENCHMARK_CAPTURE(BM_BuildChart, JacksOrBetter, GameMode::JacksOrBetter)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildChart, DoubleDoubleBonus, GameMode::DoubleDoubleBonus)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildChart, DeucesWild, GameMode::DeucesWild)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildChart, JokerPoker, GameMode::JokerPoker)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildChart, DoubleJokerPoker, GameMode::DoubleJokerPoker)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
