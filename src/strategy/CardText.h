#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "rules/Card.h"

namespace orv {

// Cards as players write them: rank then suit, ranks A 2 3 4 5 6 7 8 9 T J Q K, suits
// s h d c ("Ah", "Td"); a joker is X. Reading takes either case and "10" for T ("10h", "kd").
class CardText {
public:
    static std::optional<Card> Parse(std::string_view text);
    static std::string Format(const Card& card);
};

}  // namespace orv
