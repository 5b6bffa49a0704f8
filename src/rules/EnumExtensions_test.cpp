/*
 * Checks the texts of the rules' enumerations: chosen descriptions word for word, the number shown
 * for values outside an enumeration, and distinct names that can be parsed back. All calls are
 * static and share no state, so the tests are independent.
 */
#include "rules/EnumExtensions.h"

#include <gtest/gtest.h>

#include <set>

namespace orv {
namespace {

TEST(EnumExtensionsTest, DescriptionsAreTheDisplayTexts) {
    EXPECT_EQ(EnumExtensions::GetDescription(Suit::Spades), "Spades");
    EXPECT_EQ(EnumExtensions::GetDescription(Suit::Diamonds), "Diamonds");
    EXPECT_EQ(EnumExtensions::GetDescription(CardNumber::Ace), "ace");
    EXPECT_EQ(EnumExtensions::GetDescription(CardNumber::Seven), "seven");
    EXPECT_EQ(EnumExtensions::GetDescription(CardNumber::WildTwo), "wild two");
    EXPECT_EQ(EnumExtensions::GetDescription(GameMode::DoubleDoubleBonus), "DOUBLE DOUBLE BONUS");
    EXPECT_EQ(EnumExtensions::GetDescription(GameMode::AllAmerican), "ALL AMERICAN");

    // Picks texts that could not be derived from the member name by splitting it into words, such
    // as "YOU WIN" for DoubleDownWin.
    const std::pair<Hand, const char*> hands[] = {
        {Hand::NONE, "NONE"},
        {Hand::Four2s3s4s, "FOUR 2s, 3s, 4s"},
        {Hand::Four2Thru4PlusAThru4, "FOUR 2s THRU 4s + A THRU 4"},
        {Hand::FourKsQsJsWithAKQJ, "FOUR Ks, Qs, Js WITH A, K, Q, J"},
        {Hand::Five6ThruK, "FIVE 6s THRU KINGS"},
        {Hand::DoubleDownWin, "YOU WIN"},
        {Hand::DoubleDownTie5Doubles, "YOU TIE - 5 DOUBLES PLAYED"},
    };
    for (const auto& [hand, text] : hands) EXPECT_EQ(EnumExtensions::GetDescription(hand), text);
}

TEST(EnumExtensionsTest, ValuesThatAreNoMemberShowTheirNumber) {
    // JokerSuit is a suit value without a table row, and 37 is one above the last hand.
    EXPECT_EQ(EnumExtensions::GetDescription(JokerSuit), "5");
    EXPECT_EQ(EnumExtensions::GetDescription(static_cast<Hand>(37)), "37");
    EXPECT_EQ(EnumExtensions::GetName(static_cast<GameMode>(-1)), "-1");
}

TEST(EnumExtensionsTest, EveryMemberHasADistinctNameAndDescription) {
    // A set drops duplicates, so its size equals the number of hands only if no two share a text.
    // A missing row would still count as distinct, since it yields its number.
    std::set<std::string> names, descriptions;
    for (int32_t value = 0; value < HandCount; ++value) {
        names.insert(EnumExtensions::GetName(static_cast<Hand>(value)));
        descriptions.insert(EnumExtensions::GetDescription(static_cast<Hand>(value)));
    }
    EXPECT_EQ(names.size(), size_t(HandCount));
    // JacksOrBetter and TensOrBetter share their text with the variants, not with each other.
    EXPECT_EQ(descriptions.size(), size_t(HandCount));
    for (int32_t value = 0; value < GameModeCount; ++value) {
        const auto mode = static_cast<GameMode>(value);
        // Name and parser must agree in both directions for each variant.
        EXPECT_EQ(EnumExtensions::ParseGameMode(EnumExtensions::GetName(mode)), mode);
    }
    // Lower case is refused, and so is an empty name, because no variant's name is empty.
    EXPECT_EQ(EnumExtensions::ParseGameMode("deuceswild"), std::nullopt);
    EXPECT_EQ(EnumExtensions::ParseGameMode(""), std::nullopt);
}

}  // namespace
}  // namespace orv
