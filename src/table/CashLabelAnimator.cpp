/*
 * Drives a cash label, with optional credits and winnings labels, from player data events and a
 * per-frame callback. The overloads that animate an addition and the grant handler work out a
 * start and an end, then hand them to StartCount, which picks sound and duration through PlaySound
 * and marks the count as running. Update then interpolates between the two ends until the duration
 * has passed, shows the exact end and runs the completion. SetCurrentTotalCashCount and
 * SetStaticCashCount cut a count short and drop its completion. The balance is only read here, so
 * callers change it themselves.
 */
#include "table/CashLabelAnimator.h"

#include <algorithm>
#include <utility>

#include "gameui/Utils.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "playerdata/DataManager.h"
#include "playerdata/EventManager.h"

namespace orv {

namespace {

uint64_t Balance() { return DataManager::Instance().Data.backend.userData.TotalCoins; }
uint64_t CurrentDenomination() { return DataManager::Instance().Data.localSettings.CoinDenomination; }

}  // namespace

CashLabelAnimator::CashLabelAnimator(platform::ui::Text& coinText, platform::ui::Text* creditsText,
                                     platform::ui::Text* winningsText, SoundPlayer playSound)
    : coinTextLabel(&coinText),
      creditsTextLabel(creditsText),
      winningsTextLabel(winningsText),
      denomination(CurrentDenomination()),
      playSound_(std::move(playSound)) {
    granted_ = EventManager::OnCoinsGrantedAfterAdOrSupport.Subscribe(
        this, [this](uint64_t granted) { OnCoinsGrantedAfterAdOrSupport(granted); });
    denominationChanged_ = EventManager::OnDenominationChange.Subscribe(this, [this] { SetCurrentTotalCashCount(); });
    coinsAdded_ = EventManager::OnCoinsAdded.Subscribe(
        this, [this](uint64_t gained, uint64_t start) { AnimateCoinAdditionWithoutAdding(gained, start); });
    coinsChanged_ = EventManager::OnCoinsChanged.Subscribe(this, [this] { SetCurrentTotalCashCount(); });
    staticCount_ = EventManager::OnSetStaticCoinCount.Subscribe(this, [this](uint64_t total) { SetStaticCashCount(total); });
    // Without a current runtime no frame callback is registered, and a count then advances only if
    // Update is called directly.
    if (platform::Runtime* runtime = platform::Runtime::Current()) {
        frame_ = runtime->OnUpdate([this, runtime] { Update(static_cast<float>(runtime->DeltaTime())); });
    }
    SetCurrentTotalCashCount();
}

CashLabelAnimator::~CashLabelAnimator() = default;

// While counting, credits are worked out from the coins on display, so 1100 coins at denomination
// 5 show 220. At rest the text comes from the formatter's overload without arguments instead. A
// denomination of 0 counts as 0 credits, which avoids a division by zero.
void CashLabelAnimator::Show(uint64_t coins, bool counting) {
    std::string cash = Utils::FormatAsUSCurrency(coins, true, true, true);
    coinTextLabel->SetText(shouldAppendCashText ? "Cash " + cash : cash);
    if (creditsTextLabel) {
        if (counting) {
            creditsTextLabel->SetText(Utils::FormatCreditStringValue(denomination == 0 ? 0 : coins / denomination));
        } else {
            creditsTextLabel->SetText(Utils::FormatCreditStringValue());
        }
    }
}

void CashLabelAnimator::SetCurrentTotalCashCount() {
    isAnimating = false;
    showsStaticCount = false;
    completion = {};
    elapsedTime = 0;
    Show(Balance(), false);
}

// Shows `total` without storing it as the balance. The credits label does not follow `total`, as
// its text comes from the formatter's overload without arguments.
void CashLabelAnimator::SetStaticCashCount(uint64_t total) {
    isAnimating = false;
    showsStaticCount = true;
    completion = {};
    elapsedTime = 0;
    std::string cash = Utils::FormatAsUSCurrency(total, true, true, true);
    coinTextLabel->SetText(shouldAppendCashText ? "Cash " + cash : cash);
    if (creditsTextLabel) creditsTextLabel->SetText(Utils::FormatCreditStringValue());
}

void CashLabelAnimator::AnimateCoinAdditionWithoutAdding(uint64_t gained, uint64_t start) {
    StartCount(start, start + gained, {}, 0);
}

// Expects the balance to include `delta` already: with a balance of 1100 and a delta of 100 the
// count runs from 1000 to 1100. A delta at or above the balance starts from 0, since the unsigned
// subtraction would otherwise wrap.
void CashLabelAnimator::AnimateCoinAdditionWithoutAdding(uint64_t delta, std::function<void()> done) {
    denomination = CurrentDenomination();
    const uint64_t balance = Balance();
    StartCount(balance > delta ? balance - delta : 0, balance, std::move(done), 0);
}

void CashLabelAnimator::AnimateCoinAdditionWithoutAddingWithTotalBet(uint64_t delta, uint64_t totalBet,
                                                                     std::function<void()> done, uint64_t deno) {
    denomination = deno;
    const uint64_t balance = Balance();
    StartCount(balance > delta ? balance - delta : 0, balance, std::move(done), totalBet);
}

void CashLabelAnimator::OnCoinsGrantedAfterAdOrSupport(uint64_t granted) {
    const uint64_t balance = Balance();
    StartCount(balance > granted ? balance - granted : 0, balance, {}, 0);
}

void CashLabelAnimator::StartCount(uint64_t startC, uint64_t endC, std::function<void()> done, uint64_t totalBet) {
    platform::Log::Line("AnimateCoinAdditionWithoutAdding start: " + std::to_string(startC) +
                        " endC: " + std::to_string(endC));
    if (isAnimating) {
        // The running count already reaches at least as high, so it goes on untouched with its own
        // completion. The new caller is answered at once and no sound plays.
        if (endCoins >= endC) {
            if (done) done();
            return;
        }
        // Extending the count finishes the earlier request now and keeps startCoins and
        // elapsedTime, so the label does not restart. One second into a four-second count from 0
        // to 1000 it shows 250; extended to 1200 with the same duration it goes on from about 300.
        // If the new duration is shorter than the time already elapsed, the next frame ends the
        // count.
        if (auto previous = std::exchange(completion, {})) previous();
    } else {
        elapsedTime = 0;
        denomination = CurrentDenomination();
        startCoins = startC;
    }
    // The win is sized from the caller's own startC, even when an extended count keeps an older
    // startCoins.
    PlaySound(endC > startC ? endC - startC : 0, totalBet);
    completion = std::move(done);
    endCoins = endC;
    isAnimating = true;
    showsStaticCount = false;
}

CashLabelAnimator::Tally CashLabelAnimator::TallyFor(uint64_t coinDelta, uint64_t TotalBet) {
    // No bet means no ratio to divide by, so the coin amount decides: 500 still gets the short
    // tally, 501 the long one.
    if (TotalBet == 0) return coinDelta > 500 ? Tally{"winBright5", 4} : Tally{"winBright1", 0.5f};
    // The integer division drops the fraction before the cast, so 201 on a bet of 5 gives 40 and
    // stays in the `<= 40` step, while 205 gives 41 and moves up.
    const auto r = static_cast<double>(coinDelta / TotalBet);
    if (r < 2) return {"winBright0", 0.4f};
    if (r < 3) return {"winBright1", 0.5f};
    if (r < 5) return {"winBright2", 1};
    if (r < 20) return {"winBright3", 1.5f};
    if (r <= 40) return {"winBright4", 2};
    if (r <= 80) return {"winBright5", 4};
    return {"winBright6", 12};
}

void CashLabelAnimator::PlaySound(uint64_t coinDelta, uint64_t TotalBet) {
    const Tally tally = TallyFor(coinDelta, TotalBet);
    // Set even without a sound player, because Update times the count by it.
    tallyUpDuration = tally.duration;
    if (playSound_) playSound_(tally.clip);
}

void CashLabelAnimator::Update(float deltaTime) {
    if (!isAnimating) return;
    elapsedTime += deltaTime;
    const float p = std::clamp(tallyUpDuration > 0 ? elapsedTime / tallyUpDuration : 1.0f, 0.0f, 1.0f);
    // Taking the smaller value keeps the unsigned subtraction from wrapping when the end lies
    // below the start. The span is then 0, and the label holds the start value until the last
    // frame shows the end.
    const auto span = static_cast<float>(endCoins - std::min(startCoins, endCoins));
    const auto shown = static_cast<uint64_t>(static_cast<float>(startCoins) + span * p);
    if (winningsTextLabel) {
        winningsTextLabel->active = true;
        const float credits = denomination == 0 ? 0 : span / static_cast<float>(denomination);
        winningsTextLabel->SetText("WIN " + std::to_string(static_cast<uint64_t>(credits * p)));
    }
    if (elapsedTime < tallyUpDuration) {
        Show(shown, true);
        return;
    }
    isAnimating = false;
    elapsedTime = 0;
    // Uses the integer end rather than the interpolated value, because a float cannot hold every
    // large coin amount exactly.
    Show(endCoins, true);
    // The completion is emptied before it runs, and isAnimating is already false, so a callback
    // may start a new count without its completion being lost.
    if (auto done = std::exchange(completion, {})) done();
}

}  // namespace orv
