// libFuzzer target for the paytable document: any text is a document or a reason, and every
// win of a document that was read can be computed at every bet and a huge denomination.
#include "rules/Payouts.h"
#include "testing/FuzzInput.h"

using orv::Payouts;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto payouts = Payouts::FromJsonText(orv::testing::FuzzText(data, size), &error);
    if (!payouts) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    for (const orv::GameModePayout& table : payouts->payouts) {
        for (const orv::PayoutHandValue& row : table.hands) {
            for (int32_t bet = 1; bet <= 5; ++bet) {
                (void)payouts->CalculateWin(table.gameId, row.handID, bet, 1);
                (void)payouts->CalculateWin(table.gameId, row.handID, bet, UINT64_MAX);
            }
        }
    }
    return 0;
}
