/*
 * Computes a game's return by playing each class of deals with its best hold and weighting the
 * result by the class size. MakeDeals lists the classes once per joker count. Compute splits the
 * list into fixed chunks that threads claim from a counter, and Play adds each chunk into its own
 * Partial. The partials are then summed in chunk order, so floating-point rounding is the same for
 * any number of threads.
 */
#include "strategy/GameReturn.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <stdexcept>
#include <thread>

namespace orv {

namespace {

constexpr int kRanks = 13;
constexpr size_t kChunk = 2048;  // deals per unit of work; fixed so that sums never depend on threads

std::vector<GameReturn::Deal> MakeDeals(int jokers) {
    std::array<std::vector<uint32_t>, 6> byCount;  // suit masks of 13 ranks by number of cards
    // Counting upwards leaves each list in ascending order, which the early break in `place`
    // relies on.
    for (uint32_t mask = 0; mask < (1u << kRanks); ++mask) {
        const int count = std::popcount(mask);
        if (count <= 5) byCount[static_cast<size_t>(count)].push_back(mask);
    }
    std::vector<GameReturn::Deal> deals;
    for (int j = 0; j <= jokers; ++j) {
        const uint32_t jokerWays = HandTables::Binomial(jokers, j);  // which of the jokers
        // One deal per non-increasing quadruple of suit masks holding 5 - j cards.
        std::array<uint32_t, 4> masks{};
        const auto emit = [&] {
            // Counts the distinct ways to assign the four masks to suits: 24 divided by the
            // factorial of each run of equal masks. A five-card flush has three equal empty masks,
            // so 24 / 2 / 3 = 4 deals, one per suit.
            int multiplicity = 1, permutations = 24;
            for (size_t s = 1; s < 4; ++s) {
                multiplicity = masks[s] == masks[s - 1] ? multiplicity + 1 : 1;
                permutations /= multiplicity;
            }
            GameReturn::Deal deal;
            size_t n = 0;
            for (int s = 0; s < 4; ++s) {
                for (int r = 0; r < kRanks; ++r) {
                    if (masks[static_cast<size_t>(s)] >> r & 1) deal.cards[n++] = r * 4 + s;
                }
            }
            // The first j jokers stand for any choice of j; jokerWays puts the other choices into
            // the weight.
            for (int k = 0; k < j; ++k) deal.cards[n++] = 52 + k;
            std::sort(deal.cards.begin(), deal.cards.end());
            deal.weight = static_cast<uint32_t>(permutations) * jokerWays;
            deals.push_back(deal);
        };
        // Chooses a mask for each suit in turn, none larger than the one before, so each set of
        // four masks comes up in one order only.
        const auto place = [&](auto& self, size_t suit, int left) -> void {
            if (suit == 4) {
                if (left == 0) emit();
                return;
            }
            const uint32_t limit = suit == 0 ? ~0u : masks[suit - 1];
            // The last suit must take all the cards still left, so it tries just that count.
            for (int count = suit == 3 ? left : 0; count <= left; ++count) {
                for (const uint32_t mask : byCount[static_cast<size_t>(count)]) {
                    if (mask > limit) break;
                    masks[suit] = mask;
                    self(self, suit + 1, left - count);
                }
            }
        };
        place(place, 0, 5 - j);
    }
    return deals;
}

struct Partial {
    double pay = 0.0;
    std::array<double, HandTables::MaxCategories> hands{};
};

void Play(const HoldValues& values, double royal, std::span<const GameReturn::Deal> deals, Partial& out) {
    const HandTables& tables = values.Tables();
    const int categories = tables.CategoryCount();
    const int deck = tables.DeckSize();
    std::array<double, 32> v;
    std::array<uint32_t, 32> ranks;
    for (const GameReturn::Deal& deal : deals) {
        values.SortedValues(deal.cards, royal, v);
        uint32_t best = 0;
        for (uint32_t m = 1; m < 32; ++m) {
            // The strict comparison keeps the lowest mask on a tie, which makes the chosen hold
            // repeatable.
            if (v[m] > v[best]) best = m;
        }
        out.pay += deal.weight * v[best];

        // The final hands of the best hold: those containing it and no discarded card.
        HandTables::SubsetRanks(deal.cards, ranks);
        std::array<int64_t, HandTables::MaxCategories> hands{};
        const uint32_t discarded = 31u & ~best;
        // Inclusion and exclusion: hands containing the hold plus an even number of discards are
        // added, those with an odd number subtracted. The step visits each subset of the discards
        // once, for example 101, 100, 001, 000, and the test at the bottom lets the empty subset
        // count too.
        for (uint32_t extra = discarded;; extra = (extra - 1) & discarded) {
            const uint32_t set = best | extra;
            const int64_t sign = HandTables::SubsetSize(extra) % 2 ? -1 : 1;
            // All five cards are contained in one hand only, the deal itself.
            if (set == 31) {
                hands[tables.CategoryOfHand(ranks[31])] += sign;
            } else {
                const std::span<const uint32_t> counts = tables.ContainingAll(HandTables::SubsetSize(set), ranks[set]);
                for (int c = 0; c < categories; ++c) hands[static_cast<size_t>(c)] += sign * counts[static_cast<size_t>(c)];
            }
            if (extra == 0) break;
        }
        // Each possible draw is equally likely: holding three cards of a 52-card deck leaves C(47,
        // 2) = 1081 draws. Dividing by that makes the shares of a deal add up to its weight.
        const double share = deal.weight / static_cast<double>(HandTables::Binomial(deck - 5, 5 - HandTables::SubsetSize(best)));
        for (int c = 0; c < categories; ++c) out.hands[static_cast<size_t>(c)] += share * hands[static_cast<size_t>(c)];
    }
}

}  // namespace

const std::vector<GameReturn::Deal>& GameReturn::Deals(int jokers) {
    // Never destroyed: workers may still read them while the program exits.
    switch (jokers) {
        // Each list is built on the first request for its joker count; initialisation of a local
        // static is thread-safe.
        case 0: { static const auto& deals = *new std::vector<Deal>(MakeDeals(0)); return deals; }
        case 1: { static const auto& deals = *new std::vector<Deal>(MakeDeals(1)); return deals; }
        case 2: { static const auto& deals = *new std::vector<Deal>(MakeDeals(2)); return deals; }
        default: throw std::invalid_argument("GameReturn: 0 to 2 jokers");
    }
}

GameReturn::Result GameReturn::Compute(const HoldValues& values, double royal, unsigned threads) {
    const HandTables& tables = values.Tables();
    const std::vector<Deal>& deals = Deals(tables.DeckSize() - 52);
    // Rounds up, so a shorter last chunk is still played: 134459 deals make 66 chunks.
    const size_t chunks = (deals.size() + kChunk - 1) / kChunk;
    std::vector<Partial> partials(chunks);
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // fetch_add gives each chunk to a single worker, so the partials need no lock.
        for (size_t chunk; (chunk = next.fetch_add(1)) < chunks;) {
            const size_t begin = chunk * kChunk;
            const size_t size = std::min(kChunk, deals.size() - begin);
            Play(values, royal, std::span<const Deal>(deals).subspan(begin, size), partials[chunk]);
        }
    };
    // hardware_concurrency may return 0 when the count is unknown.
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<size_t>(threads, chunks));
    std::vector<std::jthread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    // The calling thread works too, which is why the pool holds one thread fewer.
    work();
    // Destroying the jthreads joins them; the partials must not be read before this.
    pool.clear();

    Partial total;
    for (const Partial& partial : partials) {
        total.pay += partial.pay;
        for (size_t c = 0; c < total.hands.size(); ++c) total.hands[c] += partial.hands[c];
    }
    // The weights add up to this number of deals, so dividing by it turns the sums into averages
    // per deal.
    const double deals5 = HandTables::Binomial(tables.DeckSize(), 5);
    Result result;
    result.rate = total.pay / deals5;
    for (int c = 0; c < tables.CategoryCount(); ++c) {
        // Tables number their categories in their own order, so each is mapped to its Hand value;
        // hands without a category stay at 0.
        result.frequency[static_cast<size_t>(tables.Categories()[static_cast<size_t>(c)])] =
            total.hands[static_cast<size_t>(c)] / deals5;
    }
    return result;
}

}  // namespace orv
