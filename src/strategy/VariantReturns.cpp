/*
 * Works out each variant's return on a detached worker thread and serves the results from memory.
 * The constructor fingerprints the paytables and starts the worker, which takes the rates from the
 * cache file if its fingerprint matches, and otherwise computes them and rewrites the file. The
 * worker then stores the rates and sets `ready`; readers must see `ready` before they touch the
 * rates. Both sides hold the state through a shared pointer, so the worker may outlive the object
 * that started it.
 */
#include "strategy/VariantReturns.h"

#include <bit>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>
#include <sstream>
#include <thread>

#include "strategy/GameReturn.h"
#include "strategy/HoldValues.h"

namespace orv {

namespace {

// Compared as the whole first line: changing this text makes every file written with the old one a
// miss.
constexpr const char* kCacheHeader = "orvanta-returns 1";
// Not part of the fingerprint, so a change here needs a new kCacheHeader, or files computed for
// the old bet would still match.
constexpr int32_t kMaxBet = 5;

using Rates = std::array<std::optional<double>, GameModeCount>;

// FNV-1a over every variant's rows: the cache belongs to exactly these paytables.
uint64_t Fingerprint(const Payouts& payouts) {
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](uint64_t value) {
        // Lowest byte first by shifting, so the hash does not depend on the machine's byte order.
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xFF;
            hash *= 1099511628211ull;
        }
    };
    for (int32_t mode = 0; mode < GameModeCount; ++mode) {
        const GameModePayout* table = payouts.FindGameModePayoutByMode(static_cast<GameMode>(mode));
        // The row count goes in ahead of the rows, so rows cannot move from one variant to the
        // next unnoticed. A missing table mixes all ones, which keeps it apart from an empty
        // table's 0.
        mix(table ? table->hands.size() : ~uint64_t{0});
        if (!table) continue;
        for (const PayoutHandValue& row : table->hands) {
            mix(static_cast<uint64_t>(row.handID));
            // The exact bits of the pay count, and so does the order of the rows.
            mix(std::bit_cast<uint32_t>(row.value));
        }
    }
    return hash;
}

std::optional<Rates> ReadCache(const std::filesystem::path& file, uint64_t fingerprint) {
    std::ifstream in(file);
    std::string header;
    uint64_t stored = 0;
    // A missing file already fails at getline. The fingerprint is hexadecimal; std::dec switches
    // back for the mode numbers below.
    if (!std::getline(in, header) || header != kCacheHeader || !(in >> std::hex >> stored >> std::dec) ||
        stored != fingerprint) {
        return std::nullopt;
    }
    Rates rates;
    int32_t mode = 0;
    std::string rate;
    while (in >> mode >> rate) {
        if (mode < 0 || mode >= GameModeCount) return std::nullopt;
        char* end = nullptr;
        const double value = std::strtod(rate.c_str(), &end);
        // The whole token must be a number, so "0.5x" fails. The negated range test also turns
        // away NaN, for which both comparisons are false.
        if (end != rate.c_str() + rate.size() || !(value >= 0.0 && value < 100.0)) return std::nullopt;
        rates[static_cast<size_t>(mode)] = value;
    }
    // The loop also stops at a mode that is no number; only reaching the end of the file makes the
    // result valid.
    return in.eof() ? std::optional<Rates>(rates) : std::nullopt;
}

void WriteCache(const std::filesystem::path& file, uint64_t fingerprint, const Rates& rates) {
    std::ostringstream text;
    text << kCacheHeader << '\n' << std::hex << fingerprint << std::dec << '\n';
    char rate[40];
    for (size_t mode = 0; mode < rates.size(); ++mode) {
        if (!rates[mode]) continue;
        // 17 significant digits bring back the same double when read, so a cached rate equals the
        // computed one.
        std::snprintf(rate, sizeof rate, "%.17g", *rates[mode]);
        text << mode << ' ' << rate << '\n';
    }
    // A new file renamed over the old one, so a reader never sees half of it.
    std::error_code error;
    // A bare file name has an empty parent path, which is no directory, so nothing is written for
    // it either.
    if (!std::filesystem::is_directory(file.parent_path(), error)) return;
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::trunc);
        out << text.str();
        if (!out.flush()) {
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) std::filesystem::remove(temporary, error);
}

Rates Compute(const Payouts& payouts) {
    Rates rates;
    // Half the cores: the game keeps running meanwhile.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency() / 2);
    for (int32_t value = 0; value < GameModeCount; ++value) {
        const auto mode = static_cast<GameMode>(value);
        const GameModePayout* table = payouts.FindGameModePayoutByMode(mode);
        if (!table) continue;
        const HoldValues values(HandTables::Shared(mode), HoldValues::PaysPerCredit(*table, kMaxBet));
        rates[static_cast<size_t>(value)] = GameReturn::Compute(values, values.Royal(), threads).rate;
    }
    return rates;
}

}  // namespace

VariantReturns::VariantReturns(const Payouts& payouts, std::filesystem::path cacheFile)
    : state_(std::make_shared<State>()) {
    state_->fingerprint = Fingerprint(payouts);
    // The thread gets its own copy of the paytables, because the caller's may be gone before a
    // detached worker ends.
    std::thread([payouts, cacheFile = std::move(cacheFile), state = state_] {
        const uint64_t fingerprint = state->fingerprint;
        std::optional<Rates> rates = ReadCache(cacheFile, fingerprint);
        if (!rates) {
            rates = Compute(payouts);
            WriteCache(cacheFile, fingerprint, *rates);
        }
        // Written once, before the release store; after it the rates stay constant and need no
        // lock.
        state->rates = *rates;
        state->ready.store(true, std::memory_order_release);
        state->ready.notify_all();
    }).detach();
}

std::shared_ptr<const VariantReturns> VariantReturns::Shared(const Payouts& payouts, std::filesystem::path cacheFile) {
    static std::mutex mutex;
    static std::vector<std::shared_ptr<const VariantReturns>> made;
    const uint64_t fingerprint = Fingerprint(payouts);
    // Held through the construction, so two threads asking for the same paytables cannot both
    // start a worker. On a match the caller's `cacheFile` is ignored.
    std::lock_guard lock(mutex);
    for (const auto& returns : made) {
        if (returns->state_->fingerprint == fingerprint) return returns;
    }
    made.push_back(std::make_shared<const VariantReturns>(payouts, std::move(cacheFile)));
    return made.back();
}

bool VariantReturns::Ready() const { return state_->ready.load(std::memory_order_acquire); }

void VariantReturns::WaitReady() const { state_->ready.wait(false, std::memory_order_acquire); }

std::optional<double> VariantReturns::Return(GameMode mode) const {
    const auto index = static_cast<size_t>(mode);
    // Ready() comes first because its acquire load makes the worker's rates visible. A negative
    // mode wraps to a huge index and fails the same bound.
    if (!Ready() || index >= state_->rates.size()) return std::nullopt;
    return state_->rates[index];
}

std::string VariantReturns::Format(double rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f %%", rate * 100.0);
    return text;
}

}  // namespace orv
