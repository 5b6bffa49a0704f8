/*
 * Turns the exact values of all holds into an ordered list of rules, and looks up hands in it.
 * Build groups the deals by the number of wild cards dealt, reduces each deal to the best value of
 * every hold class in it, orders the classes with GreedyOrder and then ImproveOrder, and merges
 * neighbouring classes into readable rules. The highest-placed class present in a hand decides it.
 * Choose and RuleOf repeat the same classification for a single hand and read the stored
 * positions. Masks inside refer to the sorted cards, so both translate to or from the dealt
 * positions.
 */
#include "strategy/StrategyChart.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>

#include "strategy/GameReturn.h"

namespace orv {

namespace {

// Whatever a deck holds beyond these cards is its number of jokers.
constexpr int kNaturalCards = 52;

// One class within one deal; when several holds of the deal fall into the class, the value is that
// of the best of them.
struct Entry {
    uint32_t key = 0;  // index into the section's classes
    double value = 0.0;
};

// The deals of one section (one number of wild cards dealt) with the best value of each
// class present in them.
struct SectionDeals {
    // Gives each class key its index in keys; the two grow together, so keys[ids[key]] is key
    // again.
    std::unordered_map<HoldClass::Key, uint32_t> ids;
    std::vector<HoldClass::Key> keys;
    std::vector<uint32_t> start{0};  // entries of deal d: [start[d], start[d + 1])
    std::vector<Entry> entries;
    // Totals are later divided by the number of five-card hands in the deck, so a weight counts
    // the hands a deal stands for.
    std::vector<double> weight;
    // The value of the best of all 32 holds of each deal, against which losses are measured.
    std::vector<double> best;

    std::vector<std::vector<uint32_t>> dealsOf;  // the deals each class stands in (IndexClasses)

    // The span points into entries and is valid only until more entries are added.
    std::span<const Entry> Of(size_t deal) const {
        return std::span<const Entry>(entries).subspan(start[deal], start[deal + 1] - start[deal]);
    }
    // Call this after the last deal is added and before ordering, since both ordering functions
    // read dealsOf. A class occurs once at most in a deal, so no deal is listed twice for it.
    void IndexClasses() {
        dealsOf.assign(keys.size(), {});
        for (size_t d = 0; d < weight.size(); ++d) {
            for (const Entry& e : Of(d)) dealsOf[e.key].push_back(static_cast<uint32_t>(d));
        }
    }
};

// Chart positions of a section's classes: each next class is the one that loses least
// over the deals still undecided that it would decide.
std::vector<uint32_t> GreedyOrder(const SectionDeals& deals) {
    const size_t classes = deals.keys.size();
    const size_t count = deals.weight.size();
    // regret[k] is what would be lost if k decided every undecided deal it stands in. A deal of
    // weight 4 with best value 2.0, where k is worth 1.5, adds 4 * 0.5 = 2.0.
    std::vector<double> regret(classes, 0.0);
    for (size_t d = 0; d < count; ++d) {
        for (const Entry& e : deals.Of(d)) regret[e.key] += deals.weight[d] * (deals.best[d] - e.value);
    }
    // Among classes that lose nothing more, the strongest (highest mean value) comes
    // first, so that the chart reads from the best hands down.
    std::vector<double> mean(classes, 0.0), seen(classes, 0.0);
    // The means cover all deals of the section and stay fixed while classes are placed; only the
    // regrets change.
    for (size_t d = 0; d < count; ++d) {
        for (const Entry& e : deals.Of(d)) {
            mean[e.key] += deals.weight[d] * e.value;
            seen[e.key] += deals.weight[d];
        }
    }
    for (size_t k = 0; k < classes; ++k) mean[k] /= seen[k];
    // Repeated subtraction leaves rounding residue in the regrets, so values this close count as
    // equal.
    constexpr double kTie = 1e-7;
    std::vector<bool> placed(classes, false);
    std::vector<bool> decided(count, false);
    std::vector<uint32_t> order;
    order.reserve(classes);
    for (size_t step = 0; step < classes; ++step) {
        // The least regret must be known before the second scan can choose the strongest class
        // among the near ties.
        double least = std::numeric_limits<double>::infinity();
        for (uint32_t k = 0; k < classes; ++k) {
            if (!placed[k]) least = std::min(least, regret[k]);
        }
        uint32_t next = 0;
        // Starts below the value of a hold that pays nothing, so such a class can still be chosen.
        double strongest = -1.0;
        for (uint32_t k = 0; k < classes; ++k) {
            if (!placed[k] && regret[k] <= least + kTie && mean[k] > strongest) {
                strongest = mean[k];
                next = k;
            }
        }
        placed[next] = true;
        order.push_back(next);
        for (const uint32_t d : deals.dealsOf[next]) {
            // An earlier class already settled this deal and its losses were taken out then; doing
            // it twice would make the regrets too small.
            if (decided[d]) continue;
            decided[d] = true;
            // The deal is settled, so it no longer counts against classes placed further down.
            for (const Entry& e : deals.Of(d)) regret[e.key] -= deals.weight[d] * (deals.best[d] - e.value);
        }
    }
    return order;
}

// Moves single classes to the place in the chart where they lose least, until no move
// gains: for a deal that holds class k, k decides when it stands above the best-placed
// other class of the deal, so the deal's pay is a step in k's place.
void ImproveOrder(const SectionDeals& deals, std::vector<uint32_t>& order) {
    const size_t classes = order.size();
    // Limits the work: the search ends after this many passes even if a move would still gain.
    constexpr int kPasses = 12;
    std::vector<int> position(classes);
    struct Step {
        int other;       // place of the best-placed other class, in the chart without k
        double gain;     // pay of k over that class's, times the deal's weight
    };
    std::vector<Step> steps;
    for (int pass = 0; pass < kPasses; ++pass) {
        bool moved = false;
        for (uint32_t k = 0; k < classes; ++k) {
            // An earlier move in this pass may have shifted many places, so the inverse of order
            // is rebuilt for every class.
            for (size_t p = 0; p < classes; ++p) position[order[p]] = static_cast<int>(p);
            const int at = position[k];
            steps.clear();
            // Used only to scale the threshold for a worthwhile move.
            double base = 0.0;  // pay with k placed last
            for (const uint32_t d : deals.dealsOf[k]) {
                const Entry* other = nullptr;
                double mine = 0.0;
                for (const Entry& e : deals.Of(d)) {
                    if (e.key == k) {
                        mine = e.value;
                    } else if (!other || position[e.key] < position[other->key]) {
                        other = &e;
                    }
                }
                // Such a deal goes to k wherever k stands, so it has no say in the place.
                if (!other) continue;  // k is the deal's only class
                // Taking k out moves the classes below it up by one: with k at 3, a class at 5
                // counts as 4 and one at 2 stays at 2.
                const int place = position[other->key] - (position[other->key] > at ? 1 : 0);
                base += deals.weight[d] * other->value;
                // The gain is negative where the other class pays more, which pulls k below it.
                steps.push_back({place, deals.weight[d] * (mine - other->value)});
            }
            // Pay with k inserted at place p of the chart without k: the gains of the deals
            // whose other class stands at p or below.
            std::vector<double> gainFrom(classes + 1, 0.0);
            for (const Step& step : steps) gainFrom[static_cast<size_t>(step.other)] += step.gain;
            // Suffix sums turn gains per place into gains per insertion point. With +3 at place 1
            // and -2 at place 4, inserting at 0 or 1 yields 1, at 2 to 4 yields -2, and further
            // down 0. The last place starts at zero because there k decides none of these deals.
            for (size_t p = classes - 1; p-- > 0;) gainFrom[p] += gainFrom[p + 1];
            size_t best = static_cast<size_t>(at);
            for (size_t p = 0; p < classes; ++p) {
                // A move must beat the current place by more than rounding noise, or classes could
                // swap back and forth without real gain. Among equal places the current one wins,
                // then the highest in the chart.
                if (gainFrom[p] > gainFrom[best] + 1e-9 * (1.0 + std::abs(base))) best = p;
            }
            if (best == static_cast<size_t>(at)) continue;
            // Erase comes before insert because best counts places in the chart without k.
            order.erase(order.begin() + at);
            order.insert(order.begin() + static_cast<long>(best), k);
            moved = true;
        }
        if (!moved) break;
    }
}

std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
    return text;
}

// "2s to 10s", "J, Q or A": the ranks (2 to 14) of merged rules, in the label's form.
std::string RankList(std::vector<int> ranks, bool plural) {
    // Ranks arrive in chart order, which need not be rank order.
    std::sort(ranks.begin(), ranks.end());
    const auto word = [plural](int rank) {
        static const std::array<const char*, 4> faces{"J", "Q", "K", "A"};
        static const std::array<const char*, 4> facesPlural{"jacks", "queens", "kings", "aces"};
        if (rank >= 11) return std::string(plural ? facesPlural[static_cast<size_t>(rank - 11)]
                                                  : faces[static_cast<size_t>(rank - 11)]);
        return std::to_string(rank) + (plural ? "s" : "");
    };
    // Three or more ranks without a gap become a range: 2, 3, 4 gives 4 - 2 + 1 = 3, the count.
    // Two neighbours are still joined with "or".
    const bool run = ranks.size() >= 3 && ranks.back() - ranks.front() + 1 == static_cast<int>(ranks.size());
    if (run) return word(ranks.front()) + " to " + word(ranks.back());
    std::string text;
    for (size_t i = 0; i < ranks.size(); ++i) {
        if (i > 0) text += i + 1 == ranks.size() ? " or " : ", ";
        text += word(ranks[i]);
    }
    return text;
}

}  // namespace

// classes_ is built from the member values_, as the parameter has been moved from, so values_ must
// be declared before classes_ in the class.
StrategyChart::StrategyChart(std::shared_ptr<const HoldValues> values, double royal)
    : values_(std::move(values)), classes_(values_->Tables()), royal_(royal) {}

// Fills keys and values under the same mask m, where bit i stands for the card sorted[i]. The made
// hand is looked up once because all 32 holds share it.
void StrategyChart::Classify(std::span<const int, 5> sorted, std::array<HoldClass::Key, 32>& keys,
                             std::array<double, 32>& values) const {
    values_->SortedValues(sorted, royal_, values);
    const Hand made = MadeHand(sorted);
    for (uint32_t m = 0; m < 32; ++m) keys[m] = classes_.Of(sorted, m, made);
}

Hand StrategyChart::MadeHand(std::span<const int, 5> sorted) const {
    const HandTables& tables = values_->Tables();
    uint32_t rank = 0;  // colex rank of the whole hand
    // The i-th smallest card c adds C(c, i + 1), which needs ascending, distinct numbers: 0 1 2 3
    // 4 has rank 0, and 0 1 2 3 5 has rank C(5, 5) = 1.
    for (size_t i = 0; i < 5; ++i) rank += HandTables::Binomial(sorted[i], static_cast<int>(i) + 1);
    return tables.Categories()[tables.CategoryOfHand(rank)];
}

// Finds the hold whose class stands highest. Holds of the same class share a position, so the more
// valuable one wins, and on equal values the smaller mask.
std::pair<uint32_t, int> StrategyChart::Pick(const SectionOrder& order, const std::array<HoldClass::Key, 32>& keys,
                                             const std::array<double, 32>& values) const {
    uint32_t held = 0;
    int best = std::numeric_limits<int>::max();
    for (uint32_t m = 0; m < 32; ++m) {
        const auto found = order.position.find(keys[m]);
        // A class absent from the chart ranks behind every charted one, yet still before the
        // starting value of best, so mask 0 is always accepted first.
        const int position = found == order.position.end() ? std::numeric_limits<int>::max() - 1 : found->second;
        if (position < best || (position == best && values[m] > values[held])) {
            best = position;
            held = m;
        }
    }
    return {held, best};
}

// Runs in two stages: first every deal is sorted into its section, then each section is ordered
// and written out as rules. The perfect and the chart's return are summed along the way with the
// same weights.
StrategyChart StrategyChart::Build(std::shared_ptr<const HoldValues> values, double royal) {
    StrategyChart chart(std::move(values), royal);
    const HandTables& tables = chart.values_->Tables();
    const std::vector<GameReturn::Deal>& deals = GameReturn::Deals(tables.DeckSize() - kNaturalCards);

    std::map<int, SectionDeals> sections;  // by wild cards dealt
    std::array<HoldClass::Key, 32> keys;
    std::array<double, 32> v;
    double perfect = 0.0;
    for (const GameReturn::Deal& deal : deals) {
        chart.Classify(deal.cards, keys, v);
        SectionDeals& section = sections[chart.classes_.Wilds(deal.cards)];
        const size_t first = section.entries.size();
        double best = v[0];
        for (uint32_t m = 0; m < 32; ++m) {
            best = std::max(best, v[m]);
            // The index offered is the current size of keys, so a new key must be appended right
            // after it.
            const auto [it, added] = section.ids.try_emplace(keys[m], static_cast<uint32_t>(section.keys.size()));
            if (added) section.keys.push_back(keys[m]);
            // The search starts at this deal's first entry, so that only holds of the same deal
            // are merged.
            const auto same = std::find_if(section.entries.begin() + static_cast<long>(first), section.entries.end(),
                                           [&](const Entry& e) { return e.key == it->second; });
            if (same == section.entries.end()) {
                section.entries.push_back({it->second, v[m]});
            } else {
                same->value = std::max(same->value, v[m]);
            }
        }
        // Closes the deal's range; start therefore has one element more than weight and best.
        section.start.push_back(static_cast<uint32_t>(section.entries.size()));
        section.weight.push_back(deal.weight);
        section.best.push_back(best);
        perfect += deal.weight * best;
    }

    const double total = HandTables::Binomial(tables.DeckSize(), 5);
    double played = 0.0;
    // Walks the map backwards, so the section with the most wild cards comes first.
    for (auto it = sections.rbegin(); it != sections.rend(); ++it) {
        SectionDeals& section = it->second;
        section.IndexClasses();
        std::vector<uint32_t> order = GreedyOrder(section);
        ImproveOrder(section, order);
        std::vector<int> positionOf(order.size());
        for (size_t p = 0; p < order.size(); ++p) positionOf[order[p]] = static_cast<int>(p);

        // What each position decides, and what playing the next matching rule would cost.
        std::vector<double> decides(order.size(), 0.0), lost(order.size(), 0.0);
        // For each deal, pick ends as the highest-placed class and next as the one that would
        // decide if pick were missing. Each deal has at least one entry, so pick is never null
        // here.
        for (size_t d = 0; d < section.weight.size(); ++d) {
            const Entry* pick = nullptr;
            const Entry* next = nullptr;
            for (const Entry& e : section.Of(d)) {
                if (!pick || positionOf[e.key] < positionOf[pick->key]) {
                    // The former leader becomes the runner-up and must be saved before it is
                    // replaced.
                    next = pick;
                    pick = &e;
                } else if (!next || positionOf[e.key] < positionOf[next->key]) {
                    next = &e;
                }
            }
            const int p = positionOf[pick->key];
            played += section.weight[d] * pick->value;
            decides[static_cast<size_t>(p)] += section.weight[d];
            // This can be negative, because the order is a compromise over many deals and the next
            // class may pay more in a particular one.
            if (next) lost[static_cast<size_t>(p)] += section.weight[d] * (pick->value - next->value);
        }

        Section shown{it->first, chart.classes_.HasWilds() ? chart.classes_.WildsTitle(it->first) : "", {}};
        SectionOrder positions;
        // Positions that decide no deal keep -1, which callers get as "no rule".
        positions.rule.assign(order.size(), -1);
        std::string group;
        std::vector<int> ranks;
        std::vector<std::string> parts;
        bool plural = false;
        double ruleLost = 0.0;
        for (size_t p = 0; p < order.size(); ++p) {
            positions.position[section.keys[order[p]]] = static_cast<int>(p);
            // The class keeps its position for lookups but gets no rule. The running group is left
            // alone, so the classes around it can still merge.
            if (decides[p] <= 0.0) continue;
            const HoldClass::Label label = chart.classes_.Name(section.keys[order[p]], it->first);
            // Only consecutive shown classes of one group merge. If another rule stands between
            // them, a second rule starts, since joining them would change the order of play.
            const bool merge = !label.group.empty() && label.group == group;
            if (!merge) {
                shown.rules.push_back({label.text, 0.0, 0.0});
                group = label.group;
                ranks.clear();
                parts.clear();
                ruleLost = 0.0;
                plural = label.plural;
            }
            Rule& rule = shown.rules.back();
            rule.share += decides[p] / total;
            ruleLost += lost[p];
            // The mean loss per hand the rule decides. Two positions deciding 30 and 10 of 1000
            // hands and losing 6 and 4 give a share of 0.04 and a cost of 10 / 40 = 0.25.
            rule.cost = ruleLost / (rule.share * total);
            if (label.parts > 0) {
                parts.push_back(label.part);
                // Once all parts of the group have been merged, its name alone says enough; until
                // then the parts are listed after it.
                rule.name = static_cast<int>(parts.size()) == label.parts ? group : group + ": " + Join(parts);
            } else if (!group.empty()) {
                ranks.push_back(label.rank);
                const size_t at = group.find("{R}");
                // The name is rebuilt from the group's pattern each time, with the three
                // characters of the placeholder replaced by all ranks so far.
                rule.name = group.substr(0, at) + RankList(ranks, plural) + group.substr(at + 3);
            }
            // Merged positions all point to the same rule.
            positions.rule[p] = static_cast<int>(shown.rules.size()) - 1;
        }
        // Both lists grow together, so one section index serves sections_ and orders_.
        chart.sections_.push_back(std::move(shown));
        chart.orders_.push_back(std::move(positions));
    }
    chart.perfectReturn_ = perfect / total;
    chart.chartReturn_ = played / total;
    return chart;
}

int StrategyChart::SectionIndex(int wilds) const {
    for (size_t s = 0; s < sections_.size(); ++s) {
        if (sections_[s].wilds == wilds) return static_cast<int>(s);
    }
    return -1;
}

// Sorts the deck numbers and records where each card came from: dealt 30 4 17 50 9 gives sorted 4
// 9 17 30 50 and position 1 4 2 0 3. Cards that Indexes rejects give no result.
std::optional<std::array<int, 5>> StrategyChart::Sorted(std::span<const Card, 5> cards,
                                                        std::array<int, 5>& position) const {
    const std::optional<std::array<int, 5>> dealt =
        HandTables::Indexes(cards, values_->Tables().DeckSize() - kNaturalCards);
    if (!dealt) return std::nullopt;
    std::iota(position.begin(), position.end(), 0);
    std::sort(position.begin(), position.end(), [&](int a, int b) {
        return (*dealt)[static_cast<size_t>(a)] < (*dealt)[static_cast<size_t>(b)];
    });
    std::array<int, 5> sorted{};
    for (size_t i = 0; i < 5; ++i) sorted[i] = (*dealt)[static_cast<size_t>(position[i])];
    return sorted;
}

// Plays the chart for one hand with the same Classify that Build used, so its keys match the
// stored ones.
std::optional<StrategyChart::Choice> StrategyChart::Choose(std::span<const Card, 5> cards) const {
    std::array<int, 5> position;
    const std::optional<std::array<int, 5>> sorted = Sorted(cards, position);
    if (!sorted) return std::nullopt;
    std::array<HoldClass::Key, 32> keys;
    std::array<double, 32> values;
    Classify(*sorted, keys, values);
    const int section = SectionIndex(classes_.Wilds(*sorted));
    if (section < 0) return std::nullopt;
    const SectionOrder& order = orders_[static_cast<size_t>(section)];
    const auto [mask, at] = Pick(order, keys, values);
    Choice choice;
    for (size_t i = 0; i < 5; ++i) {
        // Bit i of the mask means the i-th sorted card and moves to its dealt position: with
        // positions 1 4 2 0 3, mask 0b00011 becomes 0b10010.
        if (mask >> i & 1) choice.held = static_cast<uint8_t>(choice.held | 1u << position[i]);
    }
    choice.section = section;
    // A class outside the chart comes back with a position beyond the rule list, which gives -1.
    choice.rule = at < static_cast<int>(order.rule.size()) ? order.rule[static_cast<size_t>(at)] : -1;
    return choice;
}

// Names the rule that covers a given hold, whether or not the chart would play it. The result is
// -1 for rejected cards, a missing section, an uncharted class or a class that decides nothing.
int StrategyChart::RuleOf(std::span<const Card, 5> cards, uint8_t held) const {
    std::array<int, 5> position;
    const std::optional<std::array<int, 5>> sorted = Sorted(cards, position);
    if (!sorted) return -1;
    uint32_t mask = 0;
    for (size_t i = 0; i < 5; ++i) {
        // The reverse of the translation in Choose: dealt bits become bits of the sorted cards.
        if (held >> position[i] & 1) mask |= 1u << i;
    }
    const HoldClass::Key key = classes_.Of(*sorted, mask, MadeHand(*sorted));
    const int section = SectionIndex(classes_.Wilds(*sorted));
    if (section < 0) return -1;
    const SectionOrder& order = orders_[static_cast<size_t>(section)];
    const auto found = order.position.find(key);
    return found == order.position.end() ? -1 : order.rule[static_cast<size_t>(found->second)];
}

}  // namespace orv
