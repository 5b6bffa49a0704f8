#include "strategy/HandTables.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

#include "rules/Engine.h"
#include "rules/Utils.h"

namespace orv {

namespace {

constexpr int kNaturalCards = 52;
constexpr int kJokerRank = 13;  // rank index of a joker; natural ranks are 0 (ace) to 12
constexpr uint8_t kImpossible = 0xFF;

}  // namespace

HandTables::HandTables(GameMode mode)
    : mode_(mode), deckSize_(kNaturalCards + Utils::JokerCount(mode)) {
    ClassifyHands();
    for (int size = 3; size >= 0; --size) CountSubsets(size);
}

std::shared_ptr<const HandTables> HandTables::Shared(GameMode mode) {
    // Never destroyed: workers may still ask while the program exits.
    static auto& mutex = *new std::mutex;
    static auto& alive = *new std::map<GameMode, std::weak_ptr<const HandTables>>;
    {
        std::lock_guard lock(mutex);
        if (auto tables = alive[mode].lock()) return tables;
    }
    // Built outside the lock; two threads asking at once may both build, one copy stays.
    auto built = std::make_shared<const HandTables>(mode);
    std::lock_guard lock(mutex);
    if (auto tables = alive[mode].lock()) return tables;
    alive[mode] = built;
    return built;
}

int HandTables::CategoryIndex(Hand hand) const {
    const auto it = std::find(categories_.begin(), categories_.end(), hand);
    return it == categories_.end() ? -1 : static_cast<int>(it - categories_.begin());
}

// The category of a hand depends only on its ranks (a joker being one more rank) and on
// whether its natural, non-wild cards share one suit. The evaluator is asked once for each
// such shape, on a hand built to have it; every hand is then classified by lookup.
void HandTables::ClassifyHands() {
    const int jokers = deckSize_ - kNaturalCards;
    const bool deuces = Utils::IsDeucesWild(mode_);
    const auto wild = [deuces](int rank) { return rank == kJokerRank || (deuces && rank == 1); };

    // Multisets of five ranks r0 <= ... <= r4 from 0..13, ranked as the colex rank of
    // the strictly increasing r_i + i.
    std::vector<uint8_t> shapes(2 * static_cast<size_t>(Binomial(kJokerRank + 5, 5)), kImpossible);
    std::array<int, 5> r{};
    const auto classify = [&] {
        std::array<int, kJokerRank + 1> perRank{};
        for (const int rank : r) ++perRank[static_cast<size_t>(rank)];
        if (perRank[kJokerRank] > jokers) return;
        for (int rank = 0; rank < kJokerRank; ++rank) {
            if (perRank[static_cast<size_t>(rank)] > 4) return;
        }
        int natural = 0;
        bool repeated = false;
        for (int rank = 0; rank < kJokerRank; ++rank) {
            if (wild(rank)) continue;
            natural += perRank[static_cast<size_t>(rank)];
            repeated = repeated || perRank[static_cast<size_t>(rank)] > 1;
        }
        uint32_t key = 0;
        for (size_t i = 0; i < 5; ++i) key += Binomial(r[i] + static_cast<int>(i), static_cast<int>(i) + 1);
        for (const bool flush : {false, true}) {
            if (flush ? repeated : natural < 2) continue;
            std::array<Card, 5> cards;
            int wildSeen = 0;
            int naturalSeen = 0;
            for (size_t i = 0; i < 5; ++i) {
                if (r[i] == kJokerRank) {
                    cards[i] = Card::Joker();
                    continue;
                }
                const int suit = wild(r[i]) ? wildSeen++ % 4 : (flush ? 0 : naturalSeen++ % 4);
                cards[i] = Card(r[i] + 1, static_cast<Suit>(suit + 1));
            }
            const Hand hand = Engine::Evaluate(mode_, cards);
            int index = CategoryIndex(hand);
            if (index < 0) {
                index = static_cast<int>(categories_.size());
                categories_.push_back(hand);
            }
            shapes[2 * static_cast<size_t>(key) + (flush ? 1 : 0)] = static_cast<uint8_t>(index);
        }
    };
    for (r[0] = 0; r[0] <= kJokerRank; ++r[0]) {
        for (r[1] = r[0]; r[1] <= kJokerRank; ++r[1]) {
            for (r[2] = r[1]; r[2] <= kJokerRank; ++r[2]) {
                for (r[3] = r[2]; r[3] <= kJokerRank; ++r[3]) {
                    for (r[4] = r[3]; r[4] <= kJokerRank; ++r[4]) classify();
                }
            }
        }
    }
    if (categories_.size() > MaxCategories) throw std::logic_error("HandTables: too many categories");

    std::array<int, MaxCards> rankOf{};
    std::array<uint32_t, MaxCards> suitBit{};  // 0 for a wild card
    for (int card = 0; card < deckSize_; ++card) {
        const int rank = card < kNaturalCards ? card / 4 : kJokerRank;
        rankOf[static_cast<size_t>(card)] = rank;
        suitBit[static_cast<size_t>(card)] = wild(rank) ? 0u : 1u << (card % 4);
    }
    const auto rank = [&](int card) { return rankOf[static_cast<size_t>(card)]; };
    const auto bit = [&](int card) { return suitBit[static_cast<size_t>(card)]; };

    const size_t k = categories_.size();
    hands_.assign(Binomial(deckSize_, 5), kImpossible);
    std::vector<uint32_t>& fours = counts_[4];
    fours.assign(static_cast<size_t>(Binomial(deckSize_, 4)) * k, 0);
    uint32_t handRank = 0;
    // Colex order: the hand's rank grows by one with every innermost step.
    for (int e = 4; e < deckSize_; ++e) {
        const uint32_t shapeE = Binomial(rank(e) + 4, 5);
        for (int d = 3; d < e; ++d) {
            const uint32_t shapeD = shapeE + Binomial(rank(d) + 3, 4);
            const uint32_t suitsD = bit(e) | bit(d);
            for (int c = 2; c < d; ++c) {
                const uint32_t shapeC = shapeD + Binomial(rank(c) + 2, 3);
                const uint32_t suitsC = suitsD | bit(c);
                for (int b = 1; b < c; ++b) {
                    const uint32_t shapeB = shapeC + Binomial(rank(b) + 1, 2);
                    const uint32_t suitsB = suitsC | bit(b);
                    // Ranks of the four-card sets without e, d, c, b (plus a) and without a.
                    const uint32_t withoutE = Binomial(b, 2) + Binomial(c, 3) + Binomial(d, 4);
                    const uint32_t withoutD = Binomial(b, 2) + Binomial(c, 3) + Binomial(e, 4);
                    const uint32_t withoutC = Binomial(b, 2) + Binomial(d, 3) + Binomial(e, 4);
                    const uint32_t withoutB = Binomial(c, 2) + Binomial(d, 3) + Binomial(e, 4);
                    const uint32_t withoutA = static_cast<uint32_t>(b) + withoutB;
                    for (int a = 0; a < b; ++a) {
                        const uint32_t suits = suitsB | bit(a);
                        const bool flush = (suits & (suits - 1)) == 0;
                        const uint8_t category = shapes[2 * static_cast<size_t>(shapeB + static_cast<uint32_t>(rank(a))) +
                                                        (flush ? 1 : 0)];
                        hands_[handRank++] = category;
                        const auto ua = static_cast<uint32_t>(a);
                        ++fours[(ua + withoutE) * k + category];
                        ++fours[(ua + withoutD) * k + category];
                        ++fours[(ua + withoutC) * k + category];
                        ++fours[(ua + withoutB) * k + category];
                        ++fours[withoutA * k + category];
                    }
                }
            }
        }
    }
}

// Counts of every `size`-card set from those of the sets one card larger: a hand that
// contains the set contains 5 - size of the larger sets that contain it.
void HandTables::CountSubsets(int size) {
    const size_t k = categories_.size();
    const std::vector<uint32_t>& larger = counts_[static_cast<size_t>(size) + 1];
    std::vector<uint32_t>& counts = counts_[static_cast<size_t>(size)];
    counts.assign(static_cast<size_t>(Binomial(deckSize_, size)) * k, 0);
    const int n = size + 1;
    std::array<int, kMaxSize> set{};
    for (int i = 0; i < n; ++i) set[static_cast<size_t>(i)] = i;
    std::array<uint32_t, MaxCategories> row{};  // a copy, so that the additions need no aliasing checks
    for (uint32_t largerRank = 0;; ++largerRank) {
        std::copy_n(&larger[static_cast<size_t>(largerRank) * k], k, row.begin());
        // The rank without card i: the cards below keep their places, those above move down one.
        std::array<uint32_t, kMaxSize + 1> below{}, above{};
        for (int i = 0; i < n; ++i) {
            below[static_cast<size_t>(i) + 1] = below[static_cast<size_t>(i)] + Binomial(set[static_cast<size_t>(i)], i + 1);
        }
        for (int i = n - 1; i > 0; --i) {
            above[static_cast<size_t>(i) - 1] = above[static_cast<size_t>(i)] + Binomial(set[static_cast<size_t>(i)], i);
        }
        for (int drop = 0; drop < n; ++drop) {
            const uint32_t rank = below[static_cast<size_t>(drop)] + above[static_cast<size_t>(drop)];
            uint32_t* target = &counts[static_cast<size_t>(rank) * k];
            for (size_t c = 0; c < k; ++c) target[c] += row[c];
        }
        // Next set in colex order.
        int i = 0;
        while (i < n - 1 && set[static_cast<size_t>(i)] + 1 == set[static_cast<size_t>(i) + 1]) ++i;
        if (i == n - 1 && set[static_cast<size_t>(i)] + 1 == deckSize_) break;
        ++set[static_cast<size_t>(i)];
        for (int j = 0; j < i; ++j) set[static_cast<size_t>(j)] = j;
    }
    const auto times = static_cast<uint32_t>(5 - size);
    for (uint32_t& count : counts) count /= times;
}

std::optional<std::array<int, 5>> HandTables::Indexes(std::span<const Card, 5> cards, int jokers) {
    std::array<int, 5> indexes{};
    uint64_t seen = 0;
    int jokersSeen = 0;
    for (size_t i = 0; i < 5; ++i) {
        const Card& card = cards[i];
        if (card.CardNumber == 14 && card.CardSuit == JokerSuit) {
            if (jokersSeen == jokers) return std::nullopt;
            indexes[i] = kNaturalCards + jokersSeen++;
            continue;
        }
        const auto suit = static_cast<int>(card.CardSuit);
        if (card.CardNumber < 1 || card.CardNumber > 13 || suit < 1 || suit > 4) return std::nullopt;
        const int index = (card.CardNumber - 1) * 4 + (suit - 1);
        if (seen >> index & 1) return std::nullopt;
        seen |= uint64_t{1} << index;
        indexes[i] = index;
    }
    return indexes;
}

void HandTables::SubsetRanks(std::span<const int, 5> sorted, std::array<uint32_t, 32>& ranks) {
    ranks[0] = 0;
    for (uint32_t m = 1; m < 32; ++m) {
        const int top = detail::kSubsetTop[m];  // the largest card of the subset
        ranks[m] = ranks[m ^ (1u << top)] + Binomial(sorted[static_cast<size_t>(top)], SubsetSize(m));
    }
}

Card HandTables::CardAt(int index) {
    if (index >= kNaturalCards) return Card::Joker();
    return Card(index / 4 + 1, static_cast<Suit>(index % 4 + 1));
}

}  // namespace orv
