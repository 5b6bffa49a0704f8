#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "rules/CardNumber.h"
#include "rules/GameMode.h"
#include "rules/Hand.h"
#include "rules/Suit.h"

namespace orv {

// Display descriptions and member names of the rules' enumerations. A value that is
// no member has no description and its name is its number.
class EnumExtensions {
public:
    static std::string GetDescription(Suit value);
    static std::string GetDescription(CardNumber value);
    static std::string GetDescription(GameMode value);
    static std::string GetDescription(Hand value);

    static std::string GetName(Suit value);
    static std::string GetName(CardNumber value);
    static std::string GetName(GameMode value);
    static std::string GetName(Hand value);

    // The variant whose member name is `name` (exact spelling).
    static std::optional<GameMode> ParseGameMode(std::string_view name);
};

}  // namespace orv
