/*
 * Turns each static call into a raise of one event, which runs the handlers on the caller's thread
 * before the call returns. Where a log line is written, it comes before the raise, so it precedes
 * anything the handlers do. Nothing is caught here, so an exception from a handler reaches the
 * caller.
 */
#include "playerdata/EventManager.h"

#include "platform/log/Log.h"

namespace orv {

using platform::Log;

void EventManager::ConnectionStatusChange(bool isConnected) { OnConnectionStatusChange.Raise(isConnected); }

void EventManager::CoinsGrantedAfterAdOrSupport(uint64_t grantedCoins) {
    Log::Line("CoinsGrantedAfterAdOrSupport: " + std::to_string(grantedCoins));
    OnCoinsGrantedAfterAdOrSupport.Raise(grantedCoins);
}

void EventManager::LoginDataLoaded() {
    Log::Line("[EventManager] DataLoaded");
    OnLoginDataLoaded.Raise();
}

void EventManager::ResumingFromBackground() { OnResumingFromBackground.Raise(); }

void EventManager::ResumingFromAd() { OnResumingFromAd.Raise(); }

void EventManager::DenominationChanged() { OnDenominationChange.Raise(); }

void EventManager::BetIndexChanged() { OnBetIndexChange.Raise(); }

void EventManager::IAPPurchased(const std::string& ID) { OnIAPPurchase.Raise(ID); }

void EventManager::JackpotWinnersChanged() { OnJackpotWinnersChanged.Raise(); }

void EventManager::CoinsHaveBeenAdded(uint64_t addedCoins, uint64_t start) {
    // Only the added amount is logged; start goes to the subscribers alone.
    Log::Line("CoinsHaveBeenAdded: " + std::to_string(addedCoins));
    OnCoinsAdded.Raise(addedCoins, start);
}

void EventManager::CoinsHaveBeenChanged() {
    Log::Line("Coins changed");
    OnCoinsChanged.Raise();
}

void EventManager::SetStaticCoinCount(uint64_t count) { OnSetStaticCoinCount.Raise(count); }

// The lists are emptied one after another, not at a single instant. A handle still held afterwards
// finds its entry gone and does nothing when dropped. A new event needs its own line here.
void EventManager::ClearAll() {
    OnConnectionStatusChange.Clear();
    OnCoinsGrantedAfterAdOrSupport.Clear();
    OnLoginDataLoaded.Clear();
    OnResumingFromBackground.Clear();
    OnResumingFromAd.Clear();
    OnDenominationChange.Clear();
    OnBetIndexChange.Clear();
    OnIAPPurchase.Clear();
    OnJackpotWinnersChanged.Clear();
    OnCoinsAdded.Clear();
    OnCoinsChanged.Clear();
    OnSetStaticCoinCount.Clear();
}

}  // namespace orv
