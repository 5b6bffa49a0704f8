/*
 * Every hand is counted, but only a mistake adds coins, and Accuracy keeps its division from a
 * count of zero.
 */
#include "strategy/CoachRecord.h"

namespace orv {

void CoachRecord::Add(const HoldAdvice& advice, int32_t betLevel, uint64_t denomination) {
    ++hands_;
    if (!advice.Mistake()) {
        ++bestHands_;
        return;
    }
    coinsGivenAway_ += advice.CoinsGivenAway(betLevel, denomination);
}

double CoachRecord::Accuracy() const { return hands_ == 0 ? 1.0 : static_cast<double>(bestHands_) / hands_; }

}  // namespace orv
