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

namespace orv {

// The coach's judgement of one hold: values are expected pay per credit.
struct HoldAdvice {
    uint8_t chosenHeld = 0;  // bit i keeps the card at position i
    double chosenValue = 0.0;
    uint8_t bestHeld = 0;
    double bestValue = 0.0;

    // Worth less than the best by more than the tolerance.
    bool Mistake() const;
};

// Perfect-play advice at one game table. The tables are built on a worker thread when
// the coach is made; until they are ready every question is answered with nothing, and
// after that in about a microsecond on the caller's thread.
class HoldCoach {
public:
    // A hold within this much (per credit, 0.01 % of the bet) of the best counts as
    // the best.
    static constexpr double Tolerance = 1e-4;

    HoldCoach(GameMode mode, const GameModePayout& table);
    HoldCoach(const HoldCoach&) = delete;
    HoldCoach& operator=(const HoldCoach&) = delete;

    bool Ready() const;
    // Blocks until the tables are ready (tests and tools).
    void WaitReady() const;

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
        // Values for each bet level; levels whose pays differ only in the royal flush share.
        std::array<std::shared_ptr<const HoldValues>, 5> byBetLevel;
    };

    GameMode mode_;
    std::array<double, 5> royal_;  // the paytable's royal flush per credit, by bet level
    std::shared_ptr<State> state_;
};

}  // namespace orv
