#pragma once
#include <array>
#include <bitset>
#include <string>
#include <vector>

#include "rules/GameMode.h"
#include "rules/Hand.h"
#include "rules/Payouts.h"

namespace orv::tools {

// The content rules of a paytable document: one entry per variant, one row for every
// category the variant's evaluator returns (NONE needs none), no other rows, every
// value above 0.
class PaytableCheck {
public:
    using Categories = std::array<std::bitset<HandCount>, GameModeCount>;  // by GameMode value

    // What each variant's evaluator returns over every hand of its deck (computed once).
    static Categories ReturnedCategories();

    // One line per problem, naming the variant and the category; empty when none.
    static std::vector<std::string> Problems(const Payouts& document, const Categories& returned);
};

}  // namespace orv::tools
