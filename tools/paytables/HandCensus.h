#pragma once
#include <array>
#include <cstdint>

#include "rules/GameMode.h"
#include "rules/Hand.h"

namespace orv::tools {

// How often the variant's evaluator returns each category over every five-card hand
// of the variant's deck (jokers are distinct physical cards).
class HandCensus {
public:
    using Counts = std::array<uint64_t, HandCount>;  // indexed by Hand value

    static Counts Count(GameMode mode);
};

}  // namespace orv::tools
