#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "rules/Card.h"
#include "strategy/HoldClass.h"
#include "strategy/HoldValues.h"

namespace orv {

// A strategy chart derived from the exact hold values of a variant and paytable: hold
// classes in plain words, best first. A hand is played by the first rule that matches
// one of its holds (where a rule matches more than one hold, the better one). Wild
// variants have one list per number of wild cards dealt, as players learn them.
//
// The order is built greedily: each next rule is the class that loses least where it
// would decide, over every deal of the deck (up to suit permutations).
class StrategyChart {
public:
    struct Rule {
        std::string name;
        double cost = 0.0;   // pay per credit lost on average, where the rule decides, by playing the next rule
        double share = 0.0;  // share of all deals the rule decides
    };
    struct Section {
        int wilds = 0;
        std::string title;  // "one deuce"; empty in a variant without wild cards
        std::vector<Rule> rules;
    };
    struct Choice {
        uint8_t held = 0;  // bit i keeps the card at dealt position i
        int section = 0;   // index into Sections()
        int rule = 0;      // index into that section's rules
    };

    // `royal` prices the royal flush per credit, as in HoldValues.
    static StrategyChart Build(std::shared_ptr<const HoldValues> values, double royal);

    const std::vector<Section>& Sections() const { return sections_; }
    // Pay per credit bet playing the chart, and playing perfectly.
    double Return() const { return chartReturn_; }
    double PerfectReturn() const { return perfectReturn_; }
    double Royal() const { return royal_; }

    // The chart's play of a dealt hand; nothing for cards that are not a hand of the deck.
    std::optional<Choice> Choose(std::span<const Card, 5> cards) const;
    // The rule the hold `held` of `cards` falls under in the chart, or -1 (a class the
    // chart never plays). The section is that of Choose.
    int RuleOf(std::span<const Card, 5> cards, uint8_t held) const;

private:
    struct SectionOrder {
        std::unordered_map<HoldClass::Key, int> position;  // chart position of every class seen
        std::vector<int> rule;                             // displayed rule of each position, -1 if it never decides
    };

    StrategyChart(std::shared_ptr<const HoldValues> values, double royal);
    // Keys and values of the 32 holds of sorted deck numbers.
    void Classify(std::span<const int, 5> sorted, std::array<HoldClass::Key, 32>& keys,
                  std::array<double, 32>& values) const;
    // The category of the whole hand of sorted deck numbers.
    Hand MadeHand(std::span<const int, 5> sorted) const;
    int SectionIndex(int wilds) const;
    // The sorted deck numbers of `cards` and where each dealt card went; nothing when
    // the cards are no hand of the deck.
    std::optional<std::array<int, 5>> Sorted(std::span<const Card, 5> cards, std::array<int, 5>& position) const;
    // The best-placed hold of classified holds: the mask (sorted order) and its position.
    std::pair<uint32_t, int> Pick(const SectionOrder& order, const std::array<HoldClass::Key, 32>& keys,
                                  const std::array<double, 32>& values) const;

    std::shared_ptr<const HoldValues> values_;
    HoldClass classes_;
    double royal_;
    double chartReturn_ = 0.0;
    double perfectReturn_ = 0.0;
    std::vector<Section> sections_;
    std::vector<SectionOrder> orders_;
};

}  // namespace orv
