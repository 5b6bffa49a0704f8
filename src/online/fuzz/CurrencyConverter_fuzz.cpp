// libFuzzer target for the exchange-rate table: any content converts (or raises
// std::runtime_error for text that is not XML); a converted amount is finite.
#include <cmath>
#include <stdexcept>

#include "online/CurrencyConverter.h"
#include "platform/files/Assets.h"
#include "testing/FuzzInput.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orv::testing::QuietFuzzLog();
    orv::platform::Assets::SetDirectory(orv::testing::FuzzFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orv::testing::WriteFuzzFile(orv::CurrencyConverter::kResource, orv::testing::FuzzText(data, size));
    for (const char* currency : {"EUR", "XTS", ""}) {
        try {
            if (!std::isfinite(orv::CurrencyConverter::Exchange(4.99, currency))) __builtin_trap();
        } catch (const std::runtime_error&) {
            return 0;
        }
    }
    return 0;
}
