// Hand classifications per second for each evaluator, and the run time of
// `orvanta-paytables stats all`.
#include <benchmark/benchmark.h>

#include <array>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include "PaytableCommand.h"
#include "rules/Deck.h"
#include "rules/Engine.h"
#include "rules/Utils.h"

namespace {

using orv::Card;
using orv::Engine;
using orv::GameMode;

// 4096 hands dealt from seeded shuffles of the variant's deck.
std::vector<std::array<Card, 5>> Sample(GameMode mode) {
    // The fixed seed deals the same hands on every run, so two timings of one evaluator compare
    // the same work.
    orv::platform::MersenneRandom random(20261222);
    orv::Deck deck(random);
    std::vector<std::array<Card, 5>> hands(4096);
    for (auto& hand : hands) {
        // Starting again from a full deck for each hand means the five draws below cannot run it
        // out, which is why their results are dereferenced unchecked.
        deck.InitDeck(orv::Utils::JokerCount(mode));
        for (Card& card : hand) card = *deck.Draw();
    }
    return hands;
}

// One iteration classifies the whole sample, so the time reported is for 4096 hands. Dealing
// happens before the timed loop, and the mode only decides which deck the hands come from.
void BM_Evaluator(benchmark::State& state, orv::Hand (*evaluator)(Engine::Cards), GameMode mode) {
    const auto hands = Sample(mode);
    for (auto _ : state) {
        for (const auto& hand : hands) benchmark::DoNotOptimize(evaluator(hand));
    }
    // Turns the time into hands per second: 100 iterations count as 409600 items.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(hands.size()));
}

// Evaluator and mode must belong together, because the mode sets the number of jokers in the
// sampled deck.
BENCHMARK_CAPTURE(BM_Evaluator, JacksOrBetter, Engine::JacksOrBetter, GameMode::JacksOrBetter);
BENCHMARK_CAPTURE(BM_Evaluator, TensOrBetter, Engine::TensOrBetter, GameMode::TensOrBetter);
BENCHMARK_CAPTURE(BM_Evaluator, BonusPoker, Engine::BonusPoker, GameMode::BonusVideoPoker);
BENCHMARK_CAPTURE(BM_Evaluator, TripleBonusPoker, Engine::TripleBonusPoker, GameMode::TripleBonus);
BENCHMARK_CAPTURE(BM_Evaluator, DoubleDoubleBonusPoker, Engine::DoubleDoubleBonusPoker, GameMode::DoubleDoubleBonus);
BENCHMARK_CAPTURE(BM_Evaluator, TripleDoubleBonusPoker, Engine::TripleDoubleBonusPoker, GameMode::TripleDoubleBonus);
BENCHMARK_CAPTURE(BM_Evaluator, DeucesWild, Engine::DeucesWild, GameMode::DeucesWild);
BENCHMARK_CAPTURE(BM_Evaluator, DoubleBonusDeucesWild, Engine::DoubleBonusDeucesWild, GameMode::DoubleBonusDeuces);
BENCHMARK_CAPTURE(BM_Evaluator, SuperBonusDeucesWild, Engine::SuperBonusDeucesWild, GameMode::SuperBonusDeuces);
BENCHMARK_CAPTURE(BM_Evaluator, JokerPoker, Engine::JokerPoker, GameMode::JokerPoker);
BENCHMARK_CAPTURE(BM_Evaluator, DoubleJokerPoker, Engine::DoubleJokerPoker, GameMode::DoubleJokerPoker);

// Discards what it is given.
class NullBuffer final : public std::streambuf {
protected:
    // Returning the character instead of EOF tells the stream that the write worked, so the
    // command still does its full formatting.
    int overflow(int c) override { return c; }
};

void BM_StatsAll(benchmark::State& state) {
    NullBuffer sink;
    std::ostream out(&sink);
    const std::vector<std::string> args{"stats", "all"};
    for (auto _ : state) {
        const int code = orv::tools::PaytableCommand::Run(args, ORV_ASSETS_DIR "/paytables.json", out, out);
        if (code != 0) state.SkipWithError("stats all failed");
    }
}
// A single pass is timed, where the library would otherwise choose the number of repeats.
BENCHMARK(BM_StatsAll)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
