// libFuzzer target for the sandbox store's catalogue and ledger files. The input is the
// ledger, or "CATALOGUE\0LEDGER". Whatever they hold, the store initialises or reports a
// failure, and a transaction delivered and processed is never delivered again.
#include <set>

#include "platform/sdk/SandboxStore.h"
#include "testing/FuzzInput.h"

using orv::platform::SandboxStore;
using orv::platform::StoreProduct;

namespace {

// A fixed catalogue for inputs that carry only a ledger, so fuzzing can reach the ledger code
// without first having to invent valid products.
constexpr std::string_view kCatalogue =
    R"({"products": [{"id": "orv_pack_1000coins", "price": 0.99, "currency": "USD", "priceText": "$0.99"},)"
    R"({"id": "orv_pack_6000coins", "price": 4.99, "currency": "EUR", "priceText": "4,99 €", "title": "Pile"}]})";

// Delivered ids go into a multiset, because a set would hide a transaction delivered twice within
// one run.
struct Listener : orv::platform::PurchaseListener {
    std::multiset<std::string> delivered;
    bool initialized = false;
    bool failed = false;
    void OnInitialized() override { initialized = true; }
    // A failure counts only when it gives a reason. One with an empty reason leaves both flags
    // false and trips the check after Initialize.
    void OnInitializeFailed(const std::string& reason) override { failed = !reason.empty(); }
    bool ProcessPurchase(const StoreProduct&, const std::string& transactionId) override {
        delivered.insert(transactionId);
        return true;
    }
    void OnPurchaseFailed(const StoreProduct&, orv::platform::PurchaseFailureReason, const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = orv::testing::FuzzText(data, size);
    // Only the first NUL splits the input, and later ones stay in the ledger. "A\0B" gives
    // catalogue "A" and ledger "B".
    const size_t cut = input.find('\0');
    const auto catalogue = orv::testing::WriteFuzzFile(
        "catalogue.json", cut == std::string_view::npos ? kCatalogue : input.substr(0, cut));
    const auto ledger = orv::testing::WriteFuzzFile(
        "ledger.json", cut == std::string_view::npos ? input : input.substr(cut + 1));

    Listener first;
    SandboxStore(catalogue, ledger).Initialize(&first);
    // Equal flags mean the store reported neither outcome or both, and either one traps.
    if (first.initialized == first.failed) __builtin_trap();
    for (const std::string& id : first.delivered)
        if (first.delivered.count(id) != 1) __builtin_trap();

    // A second store opens the same two files, so what the first run processed must have been
    // remembered on disk. Ids that are new in this run are accepted.
    Listener again;
    SandboxStore(catalogue, ledger).Initialize(&again);
    for (const std::string& id : again.delivered)
        if (first.delivered.contains(id)) __builtin_trap();
    return 0;
}
