// libFuzzer target for the processed-transactions file. The input is that file; the store
// then delivers two paid transactions, and delivers them again at the next start (the game
// quit before the store heard they were processed). Whatever the file held, the second start
// credits nothing: every paid pack is credited at most once.
#include "platform/files/Assets.h"
#include "platform/files/DataDirectory.h"
#include "platform/native/RecordingNativeAlert.h"
#include "platform/runtime/Runtime.h"
#include "platform/sdk/SandboxStore.h"
#include "playerdata/DataManager.h"
#include "store/OrvIAPHandler.h"
#include "testing/FuzzInput.h"

namespace {

constexpr std::string_view kCatalogue =
    R"({"products": [{"id": "orv_pack_1000coins", "price": 0.99, "currency": "USD", "priceText": "$0.99"}]})";
constexpr std::string_view kLedger =
    R"({"next": 3, "transactions": [{"id": "sandbox-1", "product": "orv_pack_1000coins", "pending": false},)"
    R"({"id": "sandbox-2", "product": "orv_pack_1000coins", "pending": false}]})";

uint64_t& Coins(orv::DataManager& data) { return data.Data.backend.userData.TotalCoins; }

// One start: the store over a fresh copy of the ledger, and the handler over the processed log.
void Start(const std::filesystem::path& catalogue, const std::filesystem::path& processed) {
    const auto ledger = orv::testing::WriteFuzzFile("ledger.json", kLedger);
    orv::platform::SandboxStore store(catalogue, ledger);
    orv::OrvIAPHandler handler(store, processed);
    handler.hideOverlay = [] {};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    orv::platform::DataDirectory::Set(orv::testing::FuzzFolder());
    orv::platform::Assets::SetDirectory(orv::testing::FuzzFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static orv::platform::Runtime runtime;
    orv::platform::RecordingNativeAlert alerts;
    orv::platform::NativeAlert::SetShared(&alerts);
    static orv::DataManager manager("2.0.0");
    const auto catalogue = orv::testing::WriteFuzzFile("catalogue.json", kCatalogue);
    const auto processed = orv::testing::WriteFuzzFile("ProcessedTransactions.txt", orv::testing::FuzzText(data, size));
    Coins(manager) = 0;
    Start(catalogue, processed);
    const uint64_t credited = Coins(manager);
    if (credited > 2000) __builtin_trap();
    Start(catalogue, processed);
    if (Coins(manager) != credited) __builtin_trap();
    orv::platform::NativeAlert::SetShared(nullptr);
    runtime.Step(0.1);
    return 0;
}
