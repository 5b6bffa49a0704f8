/*
 * Checks that raises reach the right handlers in the right order, and that subscriptions end
 * exactly when their handle or key is removed. The tests work on the program-wide static events,
 * so whatever one leaves subscribed would be seen by the next. Handles are locals declared after
 * the variables their handlers capture, so they are dropped first.
 */
#include "playerdata/EventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "testing/LogCapture.h"

namespace orv {
namespace {

using testing::LogCapture;

class EventManagerTest : public ::testing::Test {
protected:
    // Runs after the test body's locals are gone, so it only removes what outlived its handle and
    // leaves the lists empty for the next test.
    void TearDown() override { EventManager::ClearAll(); }
};

// Twelve raises on empty lists must yield exactly four messages; the whole list is compared, so an
// extra or reordered line fails too.
TEST_F(EventManagerTest, RaisingWithoutSubscribersLogsOnlyTheFourLines) {
    LogCapture log;
    EventManager::ConnectionStatusChange(true);
    EventManager::CoinsGrantedAfterAdOrSupport(250);
    EventManager::LoginDataLoaded();
    EventManager::ResumingFromBackground();
    EventManager::ResumingFromAd();
    EventManager::DenominationChanged();
    EventManager::BetIndexChanged();
    EventManager::IAPPurchased("p_5000coins");
    EventManager::JackpotWinnersChanged();
    EventManager::CoinsHaveBeenAdded(500, 1000);
    EventManager::CoinsHaveBeenChanged();
    EventManager::SetStaticCoinCount(0);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"CoinsGrantedAfterAdOrSupport: 250", "[EventManager] DataLoaded",
                                                        "CoinsHaveBeenAdded: 500", "Coins changed"}));
}

TEST_F(EventManagerTest, EachRaiseReachesItsOwnListWithItsArguments) {
    std::vector<std::string> calls;
    std::vector<EventSubscription> subs;
    subs.push_back(EventManager::OnConnectionStatusChange.Subscribe(
        [&](bool on) { calls.push_back(std::string("connection ") + (on ? "on" : "off")); }));
    subs.push_back(EventManager::OnCoinsGrantedAfterAdOrSupport.Subscribe(
        [&](uint64_t coins) { calls.push_back("granted " + std::to_string(coins)); }));
    subs.push_back(EventManager::OnLoginDataLoaded.Subscribe([&] { calls.push_back("login"); }));
    subs.push_back(EventManager::OnResumingFromBackground.Subscribe([&] { calls.push_back("background"); }));
    subs.push_back(EventManager::OnResumingFromAd.Subscribe([&] { calls.push_back("ad"); }));
    subs.push_back(EventManager::OnDenominationChange.Subscribe([&] { calls.push_back("denomination"); }));
    subs.push_back(EventManager::OnBetIndexChange.Subscribe([&] { calls.push_back("bet"); }));
    subs.push_back(EventManager::OnIAPPurchase.Subscribe([&](const std::string& id) { calls.push_back("iap " + id); }));
    subs.push_back(EventManager::OnJackpotWinnersChanged.Subscribe([&] { calls.push_back("winners"); }));
    subs.push_back(EventManager::OnCoinsAdded.Subscribe([&](uint64_t added, uint64_t start) {
        calls.push_back("added " + std::to_string(added) + " from " + std::to_string(start));
    }));
    subs.push_back(EventManager::OnCoinsChanged.Subscribe([&] { calls.push_back("changed"); }));
    subs.push_back(
        EventManager::OnSetStaticCoinCount.Subscribe([&](uint64_t count) { calls.push_back("static " + std::to_string(count)); }));

    // The raises run in the reverse of the subscription order, so the expected sequence can only
    // come from the raises themselves. Each handler writes a distinct word, which exposes a raise
    // wired to the wrong event.
    EventManager::SetStaticCoinCount(7);
    EventManager::CoinsHaveBeenChanged();
    EventManager::CoinsHaveBeenAdded(500, 1000);
    EventManager::JackpotWinnersChanged();
    EventManager::IAPPurchased("p_5000coins");
    EventManager::BetIndexChanged();
    EventManager::DenominationChanged();
    EventManager::ResumingFromAd();
    EventManager::ResumingFromBackground();
    EventManager::LoginDataLoaded();
    // The largest uint64_t value would change if the amount passed through a signed or narrower
    // type.
    EventManager::CoinsGrantedAfterAdOrSupport(18446744073709551615ull);
    EventManager::ConnectionStatusChange(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"static 7", "changed", "added 500 from 1000", "winners", "iap p_5000coins",
                                               "bet", "denomination", "ad", "background", "login",
                                               "granted 18446744073709551615", "connection off"}));
}

TEST_F(EventManagerTest, SubscribersRunInOrderAndDuplicatesRunTwice) {
    std::vector<std::string> calls;
    int owner = 0;
    auto first = EventManager::OnCoinsAdded.Subscribe([&](uint64_t a, uint64_t s) {
        calls.push_back("A" + std::to_string(a) + "/" + std::to_string(s));
    });
    // This handler and the next share the key &owner but are separate entries, so the list is A,
    // B, B2.
    auto second = EventManager::OnCoinsAdded.Subscribe(&owner, [&](uint64_t, uint64_t) { calls.push_back("B"); });
    auto third = EventManager::OnCoinsAdded.Subscribe(&owner, [&](uint64_t, uint64_t) { calls.push_back("B2"); });
    EventManager::CoinsHaveBeenAdded(500, 1000);
    EXPECT_EQ(calls, (std::vector<std::string>{"A500/1000", "B", "B2"}));

    // Removing a key drops its last added occurrence; an unknown key does nothing.
    calls.clear();
    int stranger = 0;
    EventManager::OnCoinsAdded.Unsubscribe(&stranger);
    // The search runs from the end of the list, so it meets B2 before B and leaves A, B.
    EventManager::OnCoinsAdded.Unsubscribe(&owner);
    EventManager::CoinsHaveBeenAdded(1, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"A1/2", "B"}));
    // The handle holds only a weak pointer to the B2 entry, which was freed once Unsubscribe had
    // replaced the list.
    third.Reset();  // already removed: no effect on the others
    EXPECT_EQ(EventManager::OnCoinsAdded.Count(), 2u);
}

// Stands for a component that owns its subscription. The handler captures this, so the object must
// stay at one address; the tests hold it through unique_ptr. The subscription is declared last and
// therefore destroyed first, while the calls reference is still usable.
struct Label {
    explicit Label(std::vector<std::string>& calls)
        : calls(calls),
          subscription(EventManager::OnCoinsChanged.Subscribe(this, [this] { this->calls.push_back("label"); })) {}
    std::vector<std::string>& calls;
    EventSubscription subscription;
};

TEST_F(EventManagerTest, DestroyedSubscriberIsNeverCalled) {
    std::vector<std::string> calls;
    auto kept = std::make_unique<Label>(calls);
    auto destroyed = std::make_unique<Label>(calls);
    destroyed.reset();
    EventManager::CoinsHaveBeenChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"label"}));

    // Destroyed by an earlier subscriber during the same raise.
    calls.clear();
    auto victim = std::make_unique<Label>(calls);
    // Also removes the entries of kept and of the first victim, so that killer becomes the first
    // subscriber.
    EventManager::OnCoinsChanged.Clear();
    auto killer = EventManager::OnCoinsChanged.Subscribe([&] {
        calls.push_back("killer");
        victim.reset();
    });
    // The new Label subscribes behind killer before the old one is destroyed. The old handle's
    // entry went with Clear, so dropping it leaves the new entry alone.
    victim = std::make_unique<Label>(calls);
    // The raise walks the list it loaded at the start, killer then victim. Resetting victim inside
    // killer marks the second entry inactive, so it is skipped although it is still in that list.
    EventManager::CoinsHaveBeenChanged();
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
    EXPECT_EQ(EventManager::OnCoinsChanged.Count(), 1u);
}

TEST_F(EventManagerTest, MovedHandleKeepsTheSubscription) {
    int calls = 0;
    EventSubscription outer;
    {
        auto inner = EventManager::OnBetIndexChange.Subscribe([&] { ++calls; });
        // The move leaves inner empty, so its destructor at the end of the block does not
        // unsubscribe.
        outer = std::move(inner);
    }
    EventManager::BetIndexChanged();
    EXPECT_EQ(calls, 1);
    // Assigning an empty handle first releases the subscription that outer holds, so the second
    // raise leaves the count at 1.
    outer = EventSubscription();
    EventManager::BetIndexChanged();
    EXPECT_EQ(calls, 1);
}

TEST_F(EventManagerTest, FailingSubscriberStopsTheRaise) {
    int later = 0;
    auto failing = EventManager::OnDenominationChange.Subscribe([] { throw std::runtime_error("boom"); });
    // Subscribed after the failing handler, so it would run only if the raise went on past the
    // exception.
    auto after = EventManager::OnDenominationChange.Subscribe([&] { ++later; });
    EXPECT_THROW(EventManager::DenominationChanged(), std::runtime_error);
    EXPECT_EQ(later, 0);
}

TEST_F(EventManagerTest, ConcurrentSubscriptionsAreNeverLost) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    // Sized before the threads start, so each thread appends only to its own inner vector and no
    // lock is needed.
    std::vector<std::vector<EventSubscription>> held(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&held, t] {
            for (int i = 0; i < kPerThread; ++i) {
                held[t].push_back(EventManager::OnJackpotWinnersChanged.Subscribe([] {}));
                // Odd values of i drop the handle just added, so additions and removals compete
                // for the same list. Each thread keeps 250 of its 500, which leaves 4 * 250 = 1000
                // entries.
                if (i % 2) held[t].pop_back();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(EventManager::OnJackpotWinnersChanged.Count(), size_t{kThreads * kPerThread / 2});
}

}  // namespace
}  // namespace orv
