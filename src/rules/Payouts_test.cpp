/*
 * Feeds JSON texts to the paytable reader. One test takes a valid document through parsing, lookup
 * and win calculation; the other gives malformed documents and checks that each is refused with a
 * reason that points at the faulty element.
 */
#include "rules/Payouts.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(PayoutsTest, ReadsTheJsonFormAndFindsTheFirstEntry) {
    std::string error;
    // Variant 2 appears twice with different pays for hand 10, so a lookup that took the later
    // entry would show in the win. The empty row list of variant 0 is accepted.
    const auto document = Payouts::FromJsonText(R"({"payouts":[
        {"gameId":2,"hands":[{"handID":10,"value":250},{"handID":8,"value":2.5}]},
        {"gameId":0,"hands":[]},
        {"gameId":2,"hands":[{"handID":10,"value":1}]}]})",
                                                &error);
    ASSERT_TRUE(document) << error;
    ASSERT_EQ(document->payouts.size(), 3u);
    const GameModePayout* joker = document->FindGameModePayoutByMode(GameMode::JokerPoker);
    // Compares addresses: the lookup returns a pointer into the document, not a copy.
    ASSERT_EQ(joker, &document->payouts[0]);
    ASSERT_EQ(joker->hands.size(), 2u);
    EXPECT_EQ(joker->hands[1].handID, Hand::TwoPair);
    EXPECT_EQ(joker->hands[1].value, 2.5f);
    EXPECT_EQ(document->FindGameModePayoutByMode(GameMode::DeucesWild), nullptr);

    // 250 x 16 = 4000 coins at level 5, times denomination 25, is 100000. The later entry would
    // give only 400.
    EXPECT_EQ(document->CalculateWin(GameMode::JokerPoker, Hand::NaturalRoyalFlush, 5, 25), 100000u);
    EXPECT_EQ(document->CalculateWin(GameMode::DeucesWild, Hand::NaturalRoyalFlush, 5, 25), 0u);
}

TEST(PayoutsTest, RejectsTextsThatAreNoPaytableDocument) {
    // `reason` is just a part of the expected message, so wording around it may change. The cases
    // go from the outer structure inwards; 4294967296 is 2^32, one step past what 32 bits hold,
    // and 1e300 fits a double but not a float.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"{", "not a JSON document"},
        {"[]", "not a JSON object"},
        {R"({"payout":[]})", "\"payouts\" is missing"},
        {R"({"payouts":{}})", "not an array"},
        {R"({"payouts":[3]})", "payouts[0] is not an object"},
        {R"({"payouts":[{"hands":[]}]})", "payouts[0].gameId"},
        {R"({"payouts":[{"gameId":"0","hands":[]}]})", "payouts[0].gameId"},
        {R"({"payouts":[{"gameId":1.5,"hands":[]}]})", "payouts[0].gameId"},
        {R"({"payouts":[{"gameId":4294967296,"hands":[]}]})", "payouts[0].gameId"},
        {R"({"payouts":[{"gameId":0}]})", "payouts[0].hands"},
        {R"({"payouts":[{"gameId":0,"hands":[{"value":1}]}]})", "payouts[0].hands[0].handID"},
        {R"({"payouts":[{"gameId":0,"hands":[{"handID":1,"value":"1"}]}]})", "payouts[0].hands[0].value"},
        {R"({"payouts":[{"gameId":0,"hands":[{"handID":1,"value":1e300}]}]})", "payouts[0].hands[0].value"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message from an earlier case cannot satisfy a later
        // one.
        std::string error;
        EXPECT_FALSE(Payouts::FromJsonText(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
}  // namespace orv
