#pragma once
#include <cstdint>

#include "strategy/HoldCoach.h"

namespace orv {

// How well the holds of a run of hands were played: the share of best holds and the
// coins of expected value given away by the others.
class CoachRecord {
public:
    // One drawn hand at a bet of `betLevel` credits of `denomination` coins.
    void Add(const HoldAdvice& advice, int32_t betLevel, uint64_t denomination);

    uint32_t Hands() const { return hands_; }
    uint32_t BestHands() const { return bestHands_; }
    // The share of best holds; 1 before any hand.
    double Accuracy() const;
    double CoinsGivenAway() const { return coinsGivenAway_; }

private:
    uint32_t hands_ = 0;
    uint32_t bestHands_ = 0;
    double coinsGivenAway_ = 0.0;
};

}  // namespace orv
