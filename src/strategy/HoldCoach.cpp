/*
 * Values the 32 ways to hold a dealt hand and grades the chosen one against the best. The
 * constructor works out the pays and starts a worker that fills a shared state in two steps, hold
 * values and then charts, raising a flag after each. Readers check the flag before they touch the
 * arrays, which is what lets them go without a lock.
 */
#include "strategy/HoldCoach.h"

#include <mutex>
#include <thread>

#include "rules/Utils.h"

namespace orv {

bool HoldAdvice::Mistake() const { return chosenValue < bestValue - HoldCoach::Tolerance; }

HoldAdvice::Grade HoldAdvice::Graded() const {
    // Tested first because Cost is 0 within the tolerance, which would otherwise grade as Close. A
    // loss of 0.015 per credit is Close, 0.03 is Wrong.
    if (!Mistake()) return Grade::Right;
    return Cost() <= CloseCost ? Grade::Close : Grade::Wrong;
}

HoldCoach::HoldCoach(GameMode mode, const GameModePayout& table) : mode_(mode), state_(std::make_shared<State>()) {
    std::array<HoldValues::Pays, 5> pays;
    const auto royal = static_cast<size_t>(HoldValues::RoyalCategory(mode));
    for (size_t level = 0; level < pays.size(); ++level) {
        pays[level] = HoldValues::PaysPerCredit(table, static_cast<int32_t>(level) + 1);
        royal_[level] = pays[level][royal];
    }
    pays_ = pays[4];
    // The worker owns what it uses, so a coach may go away while it still builds.
    std::thread([mode, pays, royal, royals = royal_, state = state_] {
        const std::shared_ptr<const HandTables> tables = HandTables::Shared(mode);
        auto& byBetLevel = state->byBetLevel;
        for (size_t level = 0; level < pays.size(); ++level) {
            for (size_t earlier = 0; earlier < level && !byBetLevel[level]; ++earlier) {
                HoldValues::Pays a = pays[level], b = pays[earlier];
                // The royal flush is blanked in both copies because Advise and the chart builder
                // hand in its pay separately. If levels 1 to 4 pay 250 for it and level 5 pays
                // 800, all else equal, the five levels share one set of values but get two charts.
                a[royal] = b[royal] = 0.0;
                if (a == b) byBetLevel[level] = byBetLevel[earlier];
            }
            if (!byBetLevel[level]) byBetLevel[level] = std::make_shared<const HoldValues>(tables, pays[level]);
        }
        // Pairs with the acquire in Ready: a thread that sees true also sees byBetLevel filled, so
        // nothing may write to that array after this.
        state->ready.store(true, std::memory_order_release);
        state->ready.notify_all();
        auto& charts = state->charts;
        for (size_t level = 0; level < pays.size(); ++level) {
            for (size_t earlier = 0; earlier < level && !charts[level]; ++earlier) {
                if (byBetLevel[level] == byBetLevel[earlier] && royals[level] == royals[earlier]) {
                    charts[level] = charts[earlier];
                }
            }
            if (!charts[level]) {
                charts[level] = std::make_shared<const StrategyChart>(StrategyChart::Build(byBetLevel[level], royals[level]));
            }
        }
        state->chartsReady.store(true, std::memory_order_release);
        state->chartsReady.notify_all();
    }).detach();
}

namespace {

std::mutex latestLock;
std::shared_ptr<const HoldCoach> latest;

}  // namespace

std::shared_ptr<const HoldCoach> HoldCoach::For(GameMode mode, const GameModePayout& table) {
    const HoldValues::Pays pays = HoldValues::PaysPerCredit(table, 5);
    const std::lock_guard<std::mutex> hold(latestLock);
    // Holding the lock here keeps two callers from making the same coach twice. The slow building
    // runs on the worker, and a replaced coach lives on with its holders.
    if (!latest || latest->mode_ != mode || latest->pays_ != pays) latest = std::make_shared<const HoldCoach>(mode, table);
    return latest;
}

void HoldCoach::WaitForLatest() {
    std::shared_ptr<const HoldCoach> coach;
    {
        const std::lock_guard<std::mutex> hold(latestLock);
        // The copy keeps the coach alive during the wait, which runs outside the lock so that For
        // is not blocked.
        coach = latest;
    }
    if (coach) coach->WaitReady();
}

bool HoldCoach::Ready() const { return state_->ready.load(std::memory_order_acquire); }

bool HoldCoach::ChartsReady() const { return state_->chartsReady.load(std::memory_order_acquire); }

void HoldCoach::WaitReady() const { state_->chartsReady.wait(false, std::memory_order_acquire); }

const StrategyChart* HoldCoach::Chart(int32_t betLevel) const {
    if (!ChartsReady() || betLevel < 1 || betLevel > 5) return nullptr;
    // The state owns the chart, so the pointer is to be used only while the coach is held.
    return state_->charts[static_cast<size_t>(betLevel) - 1].get();
}

std::optional<HoldAdvice> HoldCoach::Advise(std::span<const Card, 5> cards, uint8_t held, int32_t betLevel,
                                            std::optional<double> royal) const {
    if (!Ready() || betLevel < 1 || betLevel > 5) return std::nullopt;
    const std::optional<std::array<int, 5>> dealt = HandTables::Indexes(cards, Utils::JokerCount(mode_));
    if (!dealt) return std::nullopt;
    const auto level = static_cast<size_t>(betLevel) - 1;
    const std::array<double, 32> all = state_->byBetLevel[level]->Values(*dealt, royal.value_or(royal_[level]));
    HoldAdvice advice;
    advice.chosenHeld = static_cast<uint8_t>(held & 31);
    advice.chosenValue = all[advice.chosenHeld];
    advice.bestHeld = HoldValues::BestOf(all);
    advice.bestValue = all[advice.bestHeld];
    return advice;
}

double HoldCoach::RoyalPerCredit(uint64_t jackpotCoins, int32_t betLevel, uint64_t denomination) {
    if (betLevel < 1 || denomination == 0) return 0.0;
    // The denomination becomes a double before the product, so it cannot wrap as an integer: 20000
    // coins on 5 credits of 5 give 20000 / 25 = 800.
    return static_cast<double>(jackpotCoins) / (static_cast<double>(denomination) * betLevel);
}

uint8_t HoldCoach::HeldOf(std::span<const Card, 5> cards) {
    uint8_t held = 0;
    for (size_t i = 0; i < 5; ++i) {
        if (cards[i].HasHold) held = static_cast<uint8_t>(held | 1u << i);
    }
    return held;
}

}  // namespace orv
