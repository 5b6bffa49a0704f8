#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "rules/Card.h"
#include "rules/GameModePayout.h"
#include "strategy/HoldValues.h"
#include "strategy/StrategyChart.h"

namespace orv {

// The coach's judgement of one hold: values are expected pay per credit.
struct HoldAdvice {
    uint8_t chosenHeld = 0;  // bit i keeps the card at position i
    double chosenValue = 0.0;
    uint8_t bestHeld = 0;
    double bestValue = 0.0;

    enum class Grade { Right, Close, Wrong };
    // A mistake that costs at most this much per credit is close.
    static constexpr double CloseCost = 0.02;

    // Worth less than the best by more than the tolerance.
    bool Mistake() const;
    // Pay per credit given away against the best hold; 0 for a best hold.
    double Cost() const { return Mistake() ? bestValue - chosenValue : 0.0; }
    Grade Graded() const;
    // The coins of expected value given away at a bet of `betLevel` credits of `denomination`.
    double CoinsGivenAway(int32_t betLevel, uint64_t denomination) const {
        return Cost() * betLevel * static_cast<double>(denomination);
    }
};

// Perfect-play advice at one game table. The tables are built on a worker thread when
// the coach is made, then the strategy charts of the paytable's royal flush values (one
// for bet levels 1 to 4, one for 5); until they are ready every question is answered with
// nothing, and after that in about a microsecond on the caller's thread.
class HoldCoach {
public:
    // A hold within this much (per credit, 0.01 % of the bet) of the best counts as
    // the best.
    static constexpr double Tolerance = 1e-4;

    HoldCoach(GameMode mode, const GameModePayout& table);
    HoldCoach(const HoldCoach&) = delete;
    HoldCoach& operator=(const HoldCoach&) = delete;

    // The most recently made coach of this variant and paytable, else a new one (which
    // replaces it): the table and the training screen share one set of tables.
    static std::shared_ptr<const HoldCoach> For(GameMode mode, const GameModePayout& table);
    // Blocks until the coach For made last is ready; at once when there is none (scripts).
    static void WaitForLatest();

    // The hold values are ready.
    bool Ready() const;
    // The charts are ready too.
    bool ChartsReady() const;
    // Blocks until the hold values and the charts are ready (tests and scripts).
    void WaitReady() const;
    // The chart at `betLevel` (1 to 5), with the paytable's royal flush; null until ready.
    const StrategyChart* Chart(int32_t betLevel) const;
    GameMode Mode() const { return mode_; }

    // The holds `held` and the best one of the dealt `cards` at `betLevel` (1 to 5);
    // `royal` overrides what the royal flush pays per credit (a jackpot). Nothing while
    // the tables are being built or for cards that are not a hand of the variant's deck.
    std::optional<HoldAdvice> Advise(std::span<const Card, 5> cards, uint8_t held, int32_t betLevel,
                                     std::optional<double> royal = std::nullopt) const;

    // The royal flush's pay per credit when it wins `jackpotCoins` on a bet of
    // `betLevel` credits of `denomination` coins.
    static double RoyalPerCredit(uint64_t jackpotCoins, int32_t betLevel, uint64_t denomination);
    // The hold mask of the cards' HasHold flags.
    static uint8_t HeldOf(std::span<const Card, 5> cards);

private:
    struct State {
        std::atomic<bool> ready{false};
        std::atomic<bool> chartsReady{false};
        // Values for each bet level; levels whose pays differ only in the royal flush share.
        std::array<std::shared_ptr<const HoldValues>, 5> byBetLevel;
        // Charts for each bet level; levels with the same values and royal flush share.
        std::array<std::shared_ptr<const StrategyChart>, 5> charts;
    };

    GameMode mode_;
    HoldValues::Pays pays_;  // bet level 5's, which identify the paytable in For
    std::array<double, 5> royal_;  // the paytable's royal flush per credit, by bet level
    std::shared_ptr<State> state_;
};

}  // namespace orv
