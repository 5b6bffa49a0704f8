#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace orv {

// Fixed game constants.
struct StaticDefines {
    // The coin denominations, in the order of the denomination picker.
    static constexpr std::array<uint64_t, 18> CreditAmounts{
        1, 5, 25, 100, 200, 500, 1000, 2500, 10000, 50000, 100000, 500000,
        1000000, 2500000, 5000000, 10000000, 50000000, 100000000};
    // Card-animation speed factor by the player's speed setting 0 to 3.
    static constexpr std::array<float, 4> CardFlipSpeedMultiplyers{1.0f, 1.25f, 2.0f, 8.0f};
    // The smallest denomination that plays for the jackpots.
    static constexpr uint64_t minJackpotCoinAmount = 100;
    static constexpr std::string_view androidId = "com.quillon.orvanta";
    // The App Store application id (build setting ORV_IOS_APP_ID).
    static const std::string_view iOSId;
    // The store page address without the application identifier (build setting
    // ORV_STORE_PAGE_URL_PREFIX).
    static const std::string_view storePageUrlPrefix;
};

}  // namespace orv
