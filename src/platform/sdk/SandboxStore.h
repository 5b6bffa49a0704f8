#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/sdk/PurchaseService.h"

namespace orv::platform {

// The desktop's purchase service. The catalogue is a JSON file:
//   {"products": [{"id": ..., "price": 4.99, "currency": "USD", "priceText": "$4.99", "title": ...}, ...]}
// ("title" optional).
// A purchase asks the store sheet (Buy / Cancel) unless an outcome is forced, then answers
// on a later frame of the current runtime. Approved transactions are kept in a ledger file
// until the listener reports them processed, so a purchase interrupted by a quit is delivered
// again at the next Initialize. Main thread only.
class SandboxStore : public PurchaseService {
public:
    enum class Outcome { Ask, Purchased, Cancelled, Declined, NetworkFailure, Pending };
    // Shows the store sheet for `product`; `answer(true)` is Buy, `answer(false)` Cancel.
    using SheetPresenter = std::function<void(const StoreProduct& product, std::function<void(bool)> answer)>;

    SandboxStore(std::filesystem::path catalogue, std::filesystem::path ledger);
    // "store-ledger.json" in the data folder.
    static std::filesystem::path DefaultLedgerPath();

    void Initialize(PurchaseListener* listener) override;
    const std::vector<StoreProduct>& Products() const override { return products_; }
    void Purchase(const std::string& productId) override;
    void RestoreTransactions(std::function<void(bool)> done) override;

    // The developer setting: Ask shows the sheet; the others skip it.
    void SetForcedOutcome(Outcome outcome) { forced_ = outcome; }
    // "ask", "purchased", "cancelled", "declined", "network", "pending"; nullopt otherwise.
    static std::optional<Outcome> ParseOutcome(const std::string& text);
    void SetSheetPresenter(SheetPresenter presenter) { sheet_ = std::move(presenter); }

    // Approves every pending purchase (as a parent approving an "ask to buy") and delivers it.
    void CompletePendingPurchases();
    // Transactions approved or pending and not yet reported processed.
    size_t UnfinishedCount() const { return ledger_.size(); }

private:
    struct Transaction {
        std::string id;
        std::string productId;
        bool pending = false;
    };

    const StoreProduct* Find(const std::string& productId) const;
    void Answer(const StoreProduct& product, Outcome outcome);
    void Deliver(const std::string& transactionId);
    std::string NewTransactionId();
    void LoadLedger();
    void SaveLedger() const;

    std::filesystem::path cataloguePath_;
    std::filesystem::path ledgerPath_;
    PurchaseListener* listener_ = nullptr;
    bool initialized_ = false;
    std::vector<StoreProduct> products_;
    std::vector<Transaction> ledger_;
    uint64_t nextTransaction_ = 1;
    Outcome forced_ = Outcome::Ask;
    SheetPresenter sheet_;
    std::vector<Runtime::Registration> posted_;
};

}  // namespace orv::platform
