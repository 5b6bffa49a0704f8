// What the bounded JSON parse costs: a large cloud answer parsed with ParseJson (NUL and
// depth scan first) against nlohmann's parser alone, and the refusal of hostile nesting.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/json/Json.h"

namespace {

using orv::platform::Json;

// A player's items answer of about `bytes`: many keys with JSON values.
std::string ItemsAnswer(size_t bytes) {
    Json items = Json::object();
    for (int i = 0; items.dump().size() < bytes; ++i) {
        items["Key" + std::to_string(i)] = Json{{"TotalCoins", 123456 + i}, {"Name", std::string(40, 'n')}, {"List", {1, 2, 3}}};
    }
    return Json{{"items", items}, {"version", 7}}.dump();
}

void BoundedParse(benchmark::State& state) {
    const std::string text = ItemsAnswer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(orv::platform::ParseJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BoundedParse)->Arg(64 << 10)->Arg(1 << 20);

void UnboundedParse(benchmark::State& state) {
    const std::string text = ItemsAnswer(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Json::parse(text, nullptr, false));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(UnboundedParse)->Arg(64 << 10)->Arg(1 << 20);

void HostileNestingRefused(benchmark::State& state) {
    const std::string text = std::string(100000, '[') + std::string(100000, ']');
    for (auto _ : state) benchmark::DoNotOptimize(orv::platform::ParseJson(text));
}
BENCHMARK(HostileNestingRefused);

}  // namespace

BENCHMARK_MAIN();
