#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Runtime.h"
#include "playerdata/EventSubscription.h"

namespace orv {

namespace platform::ui {
class Text;
}

// A balance label: shows the balance (and its credits) and counts up to a new one with a
// win sound timed by the win's size. It never changes the balance itself.
class CashLabelAnimator {
public:
    using SoundPlayer = std::function<void(const std::string& clip)>;

    // The labels must outlive the animator; credits and winnings labels are optional.
    CashLabelAnimator(platform::ui::Text& coinText, platform::ui::Text* creditsText, platform::ui::Text* winningsText,
                      SoundPlayer playSound = {});
    ~CashLabelAnimator();
    CashLabelAnimator(const CashLabelAnimator&) = delete;
    CashLabelAnimator& operator=(const CashLabelAnimator&) = delete;

    // Stops any count (its completion does not run) and shows the balance.
    void SetCurrentTotalCashCount();
    void SetStaticCashCount(uint64_t total);
    void AnimateCoinAdditionWithoutAdding(uint64_t gained, uint64_t start);
    void AnimateCoinAdditionWithoutAdding(uint64_t delta, std::function<void()> completion);
    void AnimateCoinAdditionWithoutAddingWithTotalBet(uint64_t delta, uint64_t totalBet, std::function<void()> completion,
                                                      uint64_t deno);
    void OnCoinsGrantedAfterAdOrSupport(uint64_t granted);
    // Starts or extends a count from startC to endC; the win sound follows totalBet.
    void StartCount(uint64_t startC, uint64_t endC, std::function<void()> completion, uint64_t totalBet);
    // Picks the clip and tallyUpDuration for a win of coinDelta on TotalBet, plays the clip.
    void PlaySound(uint64_t coinDelta, uint64_t TotalBet);
    // One frame of a running count.
    void Update(float deltaTime);

    // The clip and duration PlaySound chooses.
    struct Tally {
        const char* clip;
        float duration;
    };
    static Tally TallyFor(uint64_t coinDelta, uint64_t TotalBet);

    platform::ui::Text* coinTextLabel;
    platform::ui::Text* creditsTextLabel;
    platform::ui::Text* winningsTextLabel;
    bool shouldAppendCashText = false;
    float tallyUpDuration = 1;
    uint64_t startCoins = 0;
    uint64_t endCoins = 0;
    bool isAnimating = false;
    // A set value (SetStaticCashCount) shows instead of the balance until the next count or refresh.
    bool showsStaticCount = false;
    std::function<void()> completion;
    uint64_t denomination = 1;
    float elapsedTime = 0;

private:
    void Show(uint64_t coins, bool counting);

    SoundPlayer playSound_;
    EventSubscription granted_, denominationChanged_, coinsAdded_, coinsChanged_, staticCount_;
    platform::Runtime::Registration frame_;
};

}  // namespace orv
