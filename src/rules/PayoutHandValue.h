#pragma once
#include "rules/Hand.h"

namespace orv {

// One paytable row: coins per credit at bet level 1 for a category.
struct PayoutHandValue {
    Hand handID = Hand::NONE;
    float value = 0.0f;
};

}  // namespace orv
