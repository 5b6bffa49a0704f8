#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "rules/Card.h"
#include "rules/GameMode.h"

namespace orv {

// The coach's graded mistakes as the hand history keeps them: every line whose submitted
// hold ("chosenHoldValue") is worth less than the best ("bestHoldValue").
class CoachMistakes {
public:
    struct Mistake {
        int64_t time = 0;
        GameMode variant = GameMode::JacksOrBetter;
        int32_t betLevel = 0;
        std::vector<Card> dealt;
        uint8_t held = 0;      // bit i keeps dealt card i
        uint8_t bestHeld = 0;  // likewise; 0 in lines written before the coach kept it
        bool bestKnown = false;
        double cost = 0.0;     // pay per credit given away
        std::string bestRule;  // empty where the line names none
        std::string chosenRule;
    };

    // The newest `count` mistakes of the history file, newest first. Lines that are torn or
    // hold no graded hold are passed over; a missing file has none.
    static std::vector<Mistake> Newest(const std::filesystem::path& history, size_t count);
};

}  // namespace orv
