#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/sdk/PurchaseService.h"
#include "playerdata/EventSubscription.h"

namespace orv {

// Sells the coin packs of the purchase service's catalogue: starts purchases, credits a
// paid pack once, counts the spend in US dollars and shows the failure alerts. One
// instance per run (Instance). Main thread only.
class OrvIAPHandler : public platform::PurchaseListener {
public:
    // Registers as the instance, reads the transactions credited before from `processedLog`
    // and initialises `service` with this handler as its listener, once the player's record
    // has been loaded (the login data): a transaction it delivers again at start is credited
    // to the player's record, not to the empty one before it.
    explicit OrvIAPHandler(platform::PurchaseService& service,
                           std::filesystem::path processedLog = DefaultProcessedLogPath());
    ~OrvIAPHandler() override;
    OrvIAPHandler(const OrvIAPHandler&) = delete;
    OrvIAPHandler& operator=(const OrvIAPHandler&) = delete;

    inline static OrvIAPHandler* Instance = nullptr;

    // "ProcessedTransactions.txt" in the data folder: the ids of the newest credited
    // transactions, one a line, so that a transaction the store delivers again (the game quit
    // after crediting it, before the store heard so) is acknowledged without a second credit.
    // A delivery again makes its id the newest, so ids the store still holds are kept.
    static std::filesystem::path DefaultProcessedLogPath();
    static constexpr size_t kProcessedKept = 200;

    // The coins a product id sells: the digits of its last "_" piece; 0 when it has none.
    static int32_t CoinAmountOfProduct(const std::string& productId);

    bool IsInitialized() const { return initialized_; }
    // Starts the purchase of a known product once the service is initialised; otherwise hides
    // the waiting overlay, which no outcome would take down.
    void PurchaseProductWithId(const std::string& id);
    // The store's price text; nullopt for an unknown product.
    std::optional<std::string> GetProductPriceWithId(const std::string& id) const;
    // Asks the service to restore and shows the success or failure alert.
    void RestorePurchases();

    // The waiting overlay's hide (IAPDarkOverlay's instance), called on every outcome the
    // service reports.
    std::function<void()> hideOverlay;

    void OnInitialized() override;
    void OnInitializeFailed(const std::string& reason) override;
    bool ProcessPurchase(const platform::StoreProduct& product, const std::string& transactionId) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::PurchaseFailureReason reason,
                          const std::string& message) override;

    void HandleNonCanceledPurchaseFailure(const std::string& message, const std::string& productId,
                                          const std::string& functionName);

private:
    const platform::StoreProduct* Find(const std::string& id) const;
    void HideOverlay();

    bool WasProcessed(const std::string& transactionId) const;
    void RememberProcessed(const std::string& transactionId);

    platform::PurchaseService& service_;
    bool initialized_ = false;
    std::filesystem::path processedLog_;
    std::deque<std::string> processed_;
    EventSubscription recordLoaded_;
};

}  // namespace orv
