#pragma once
#include <functional>
#include <string>
#include <vector>

namespace orv::platform {

// A product of the store's catalogue, as the store prices it for the player.
struct StoreProduct {
    std::string id;
    double price = 0;          // in `currency`
    std::string currency;      // ISO 4217 code
    std::string priceText;     // the price as the store shows it, e.g. "4,99 €"
    std::string title;         // the store's name for it; may be empty
};

enum class PurchaseFailureReason { UserCancelled, PaymentDeclined, NetworkUnavailable, PurchasingUnavailable, ProductUnavailable };

// The game side of an in-app purchase service. Every callback runs on the main thread.
class PurchaseListener {
public:
    virtual ~PurchaseListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    // A paid transaction. Return true once it is fully processed; an unfinished one is
    // delivered again at the next start.
    virtual bool ProcessPurchase(const StoreProduct& product, const std::string& transactionId) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason,
                                  const std::string& message) = 0;
};

// The platform's in-app purchase service.
class PurchaseService {
public:
    virtual ~PurchaseService() = default;
    // Loads the catalogue and answers through the listener; then re-delivers unfinished
    // transactions. The listener must outlive the service.
    virtual void Initialize(PurchaseListener* listener) = 0;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    // Starts a purchase of a catalogue product; the outcome arrives through the listener.
    virtual void Purchase(const std::string& productId) = 0;
    // Re-delivers owned non-consumables (none exist for coin packs); `done(success)`.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
};

const char* ToString(PurchaseFailureReason reason);

}  // namespace orv::platform
