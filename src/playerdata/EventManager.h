/*
 * Gives the whole program one static instance of each event and a function that raises it.
 * Components subscribe on the event member and keep the returned handle, because dropping it
 * unsubscribes at once. The events are public, so calling Raise on one directly reaches the same
 * handlers but skips the function's log line.
 */
#pragma once
#include <cstdint>
#include <string>

#include "playerdata/Event.h"

namespace orv {

// The game's global notifications. Raising operations log where noted.
class EventManager {
public:
    static inline Event<bool> OnConnectionStatusChange;
    static inline Event<uint64_t> OnCoinsGrantedAfterAdOrSupport;
    static inline Event<> OnLoginDataLoaded;
    static inline Event<> OnResumingFromBackground;
    static inline Event<> OnResumingFromAd;
    static inline Event<> OnDenominationChange;
    static inline Event<> OnBetIndexChange;
    // Handlers receive a reference to the caller's string, so one that needs the ID after the call
    // must copy it.
    static inline Event<const std::string&> OnIAPPurchase;
    static inline Event<> OnJackpotWinnersChanged;
    // The arguments are the added amount, then start; both are uint64_t, so a swap would still
    // compile.
    static inline Event<uint64_t, uint64_t> OnCoinsAdded;
    static inline Event<> OnCoinsChanged;
    static inline Event<uint64_t> OnSetStaticCoinCount;

    static void ConnectionStatusChange(bool isConnected);
    // Logs "CoinsGrantedAfterAdOrSupport: <grantedCoins>".
    static void CoinsGrantedAfterAdOrSupport(uint64_t grantedCoins);
    // Logs "[EventManager] DataLoaded".
    static void LoginDataLoaded();
    static void ResumingFromBackground();
    static void ResumingFromAd();
    static void DenominationChanged();
    static void BetIndexChanged();
    static void IAPPurchased(const std::string& ID);
    static void JackpotWinnersChanged();
    // Logs "CoinsHaveBeenAdded: <addedCoins>".
    static void CoinsHaveBeenAdded(uint64_t addedCoins, uint64_t start);
    // Logs "Coins changed".
    static void CoinsHaveBeenChanged();
    static void SetStaticCoinCount(uint64_t count);

    // Empties all twelve lists.
    static void ClearAll();
};

}  // namespace orv
