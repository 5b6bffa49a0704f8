#pragma once
#include <cstdint>

namespace orv {

// State of one monthly calendar gift.
enum class CalendarGiftState : int32_t {
    Awailable = 0,
    Claimed = 1,
    Future = 2,
    NotClaimable = 3,
};

}  // namespace orv
