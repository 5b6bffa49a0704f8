/*
 * Reads a catalogue from JSON, turns each purchase request into an outcome and reports it to the
 * listener. Initialize must come first, as it sets the listener and fills the products and the
 * ledger. From Purchase control passes to Answer, directly or through the sheet; an approved
 * purchase is written to the ledger there, and Deliver offers it to the listener on a later frame.
 * The entry stays in the ledger until the listener accepts it. Pending entries wait in the same
 * ledger for CompletePendingPurchases.
 */
#include "platform/sdk/SandboxStore.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/files/Assets.h"
#include "platform/files/DataDirectory.h"
#include "platform/json/Json.h"
#include "platform/json/JsonRead.h"
#include "platform/log/Log.h"

namespace orv::platform {

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::NetworkUnavailable: return "NetworkUnavailable";
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    }
    return "Unknown";
}

SandboxStore::SandboxStore(std::filesystem::path catalogue, std::filesystem::path ledger)
    : cataloguePath_(std::move(catalogue)), ledgerPath_(std::move(ledger)) {}

std::filesystem::path SandboxStore::DefaultLedgerPath() { return DataDirectory::Get() / "store-ledger.json"; }

std::optional<SandboxStore::Outcome> SandboxStore::ParseOutcome(const std::string& text) {
    if (text == "ask") return Outcome::Ask;
    if (text == "purchased") return Outcome::Purchased;
    if (text == "cancelled") return Outcome::Cancelled;
    if (text == "declined") return Outcome::Declined;
    if (text == "network") return Outcome::NetworkFailure;
    if (text == "pending") return Outcome::Pending;
    return std::nullopt;
}

// Rebuilds products and ledger from the files and reports before returning. One bad entry, such as
// a price of -1 or a missing id, rejects the whole catalogue: the throw lands in the catch, which
// empties the list read so far.
void SandboxStore::Initialize(PurchaseListener* listener) {
    listener_ = listener;
    products_.clear();
    std::string failure;
    try {
        const auto text = ReadFileText(cataloguePath_);
        if (!text) throw std::runtime_error("catalogue unreadable: " + cataloguePath_.filename().string());
        const auto doc = ParseJson(*text);
        if (!doc || !doc->is_object() || !doc->contains("products") || !(*doc)["products"].is_array())
            throw std::runtime_error("catalogue is not a product list");
        for (const Json& item : (*doc)["products"]) {
            if (!item.is_object()) throw std::runtime_error("catalogue entry is not an object");
            if (JsonRead::As<double>(item.at("price")) < 0)
                throw std::runtime_error("catalogue entry " + item.at("id").dump() + " has a price below 0");
            products_.push_back(StoreProduct{JsonRead::As<std::string>(item.at("id")), JsonRead::As<double>(item.at("price")),
                                             JsonRead::As<std::string>(item.at("currency")),
                                             JsonRead::As<std::string>(item.at("priceText")),
                                             item.contains("title") ? JsonRead::As<std::string>(item.at("title")) : std::string()});
        }
    } catch (const std::exception& error) {
        failure = error.what();
        products_.clear();
    }
    if (!failure.empty()) {
        initialized_ = false;
        listener_->OnInitializeFailed(failure);
        return;
    }
    initialized_ = true;
    LoadLedger();
    listener_->OnInitialized();
    // Ids are collected first because Deliver erases from the ledger, which would invalidate a
    // loop over it.
    std::vector<std::string> unfinished;
    for (const Transaction& t : ledger_)
        if (!t.pending) unfinished.push_back(t.id);
    for (const std::string& id : unfinished) Deliver(id);
}

const StoreProduct* SandboxStore::Find(const std::string& productId) const {
    for (const StoreProduct& p : products_)
        if (p.id == productId) return &p;
    return nullptr;
}

void SandboxStore::Purchase(const std::string& productId) {
    const StoreProduct* found = Find(productId);
    if (!initialized_ || !found) {
        const StoreProduct product = found ? *found : StoreProduct{productId, 0, "", "", ""};
        const auto reason = initialized_ ? PurchaseFailureReason::ProductUnavailable : PurchaseFailureReason::PurchasingUnavailable;
        if (listener_) listener_->OnPurchaseFailed(product, reason, initialized_ ? "Unknown product" : "Store not initialized");
        return;
    }
    // A copy, since the sheet may answer long after this call and Initialize rebuilds the list
    // that Find points into.
    const StoreProduct product = *found;
    // Without a sheet, Ask counts as Purchased; a forced outcome wins even when a sheet is set.
    if (forced_ != Outcome::Ask || !sheet_) {
        Answer(product, forced_ == Outcome::Ask ? Outcome::Purchased : forced_);
        return;
    }
    sheet_(product, [this, product](bool buy) { Answer(product, buy ? Outcome::Purchased : Outcome::Cancelled); });
}

void SandboxStore::Answer(const StoreProduct& product, Outcome outcome) {
    // Saved before the listener hears of it, so a quit before delivery leaves the entry for the
    // next Initialize. A pending purchase ends here, with no callback until it is approved.
    if (outcome == Outcome::Purchased || outcome == Outcome::Pending) {
        ledger_.push_back(Transaction{NewTransactionId(), product.id, outcome == Outcome::Pending});
        SaveLedger();
        if (outcome == Outcome::Pending) return;
    }
    Runtime* runtime = Runtime::Current();
    if (!runtime) throw std::logic_error("SandboxStore: no runtime");
    // The id, not a position, goes to the later frame: other deliveries may shift the ledger
    // meanwhile.
    const std::string id = outcome == Outcome::Purchased ? ledger_.back().id : std::string();
    posted_.push_back(runtime->After(0, [this, product, outcome, id] {
        switch (outcome) {
            case Outcome::Purchased: Deliver(id); break;
            case Outcome::Cancelled:
                listener_->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled, "User cancelled");
                break;
            case Outcome::Declined:
                listener_->OnPurchaseFailed(product, PurchaseFailureReason::PaymentDeclined, "Payment declined");
                break;
            // Only NetworkFailure gets here: Purchase turns Ask into Purchased, and Pending has
            // returned above.
            default:
                listener_->OnPurchaseFailed(product, PurchaseFailureReason::NetworkUnavailable, "Network unavailable");
                break;
        }
    }));
}

// Offers one ledger entry to the listener and removes it once accepted. An id no longer in the
// ledger is ignored, so a delivery that comes after the entry was processed does nothing.
void SandboxStore::Deliver(const std::string& transactionId) {
    auto it = std::find_if(ledger_.begin(), ledger_.end(), [&](const Transaction& t) { return t.id == transactionId; });
    if (it == ledger_.end() || !listener_) return;
    const StoreProduct* product = Find(it->productId);
    // The entry stays in the ledger and is tried again at the next Initialize, when the catalogue
    // may list the product.
    if (!product) {
        Log::Warning("[SandboxStore] transaction " + transactionId + " names an unknown product " + it->productId);
        return;
    }
    if (!listener_->ProcessPurchase(*product, transactionId)) return;
    // Looked up by id again, as the listener may have started a purchase and grown the ledger,
    // leaving the iterator invalid.
    std::erase_if(ledger_, [&](const Transaction& t) { return t.id == transactionId; });
    SaveLedger();
}

void SandboxStore::CompletePendingPurchases() {
    std::vector<std::string> approved;
    for (Transaction& t : ledger_)
        if (t.pending) {
            t.pending = false;
            approved.push_back(t.id);
        }
    // The approvals go to the file before any delivery: after a quit in between, Initialize finds
    // them no longer pending and delivers them.
    SaveLedger();
    for (const std::string& id : approved) Deliver(id);
}

void SandboxStore::RestoreTransactions(std::function<void(bool)> done) {
    // Coin packs are consumables: nothing to restore.
    done(initialized_);
}

std::string SandboxStore::NewTransactionId() {
    // The counter orders the ledger; the random part keeps ids unique when the ledger is lost
    // (the game remembers the ids it has credited and would take a repeated one as done).
    std::random_device entropy;
    const uint64_t nonce = (static_cast<uint64_t>(entropy()) << 32) | entropy();
    // Sixteen digits and the terminating null. The format pads with zeros, so a nonce of 0xab on
    // counter 1 gives sandbox-1-00000000000000ab.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(nonce));
    return "sandbox-" + std::to_string(nextTransaction_++) + "-" + hex;
}

// A missing file is an empty ledger and leaves the counter as it was, 1 in a new store. An entry
// that cannot be read drops those read before it too.
void SandboxStore::LoadLedger() {
    ledger_.clear();
    const auto text = ReadFileText(ledgerPath_);
    if (!text) return;
    const auto doc = ParseJson(*text);
    try {
        if (!doc || !doc->is_object()) throw std::runtime_error("not an object");
        nextTransaction_ = JsonRead::As<uint64_t>(doc->at("next"));
        for (const Json& t : doc->at("transactions"))
            ledger_.push_back(Transaction{JsonRead::As<std::string>(t.at("id")), JsonRead::As<std::string>(t.at("product")),
                                          JsonRead::As<bool>(t.at("pending"))});
    } catch (const std::exception& error) {
        Log::Error(std::string("[SandboxStore] unreadable ledger: ") + error.what());
        ledger_.clear();
    }
}

// Writes the whole ledger to a temporary file beside the real one, then renames it over, so a
// failed write leaves the previous ledger in place.
void SandboxStore::SaveLedger() const {
    Json doc = {{"next", nextTransaction_}, {"transactions", Json::array()}};
    for (const Transaction& t : ledger_)
        doc["transactions"].push_back({{"id", t.id}, {"product", t.productId}, {"pending", t.pending}});
    std::error_code error;
    std::filesystem::create_directories(ledgerPath_.parent_path(), error);
    const auto temporary = ledgerPath_.string() + ".tmp";
    {
        // The inner block closes the stream before the rename, which on Windows can fail on an
        // open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << doc.dump();
        // Flushed so that a write error shows in the stream state tested next.
        out.flush();
        if (!out) {
            Log::Error("[SandboxStore] cannot write the ledger");
            return;
        }
    }
    std::filesystem::rename(temporary, ledgerPath_, error);
    if (error) Log::Error("[SandboxStore] cannot replace the ledger: " + error.message());
}

}  // namespace orv::platform
