#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "rules/Card.h"
#include "rules/GameMode.h"
#include "rules/Hand.h"

namespace orv {

// One double-up of a round.
struct DoubleUpRecord {
    std::vector<Card> cards;  // the dealer's card first
    int32_t picked = -1;      // position 1 to 4
    Hand category = Hand::NONE;
    uint64_t stake = 0;
    uint64_t won = 0;
};

// One hand of a round of several, after the draw.
struct HandOutcome {
    std::vector<Card> final;
    Hand category = Hand::NONE;
    uint64_t won = 0;
    bool jackpot = false;  // its royal went to the jackpot claim instead
};

// One finished round as the hand history keeps it. Fields other code adds to a line go
// into `extra`, whose members are written after the fixed ones.
struct HandRecord {
    int64_t time = 0;  // unix seconds of the deal
    GameMode variant = GameMode::JacksOrBetter;
    uint64_t denomination = 0;
    int32_t betLevel = 0;
    std::vector<Card> dealt;
    std::vector<int32_t> held;  // positions 0 to 4
    std::vector<Card> final;
    Hand category = Hand::NONE;
    uint64_t coinsWon = 0;
    bool jackpot = false;  // the royal went to the jackpot claim instead
    std::vector<DoubleUpRecord> doubleUps;
    // A round of several hands: every hand, the main one first, and the sum of their wins;
    // empty in single-hand play.
    std::vector<HandOutcome> hands;
    uint64_t total = 0;
    uint64_t balanceAfter = 0;
    platform::Json extra = platform::Json::object();

    // The jackpot royal paid `won` from the paytable after all (its claim was refused).
    void PayJackpotHand(uint64_t won);

    // The line: one JSON object.
    platform::Json ToJson() const;
    // A line read back (members it does not know go to `extra`); nullopt when it is not one.
    static std::optional<HandRecord> FromJson(const platform::Json& line);
    // "Ah", "Td", "X" for a joker.
    static std::string CardText(const Card& card);
    static std::optional<Card> CardFromText(const std::string& text);
};

}  // namespace orv
