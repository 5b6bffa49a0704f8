/*
 * Runs BannerText over a table of reminder texts and compares each result with the exact string
 * expected on the banner.
 */
#include "app/ReminderNotifications.h"

#include <gtest/gtest.h>

namespace orv {
namespace {

TEST(ReminderNotificationsTest, BannerTextKeepsTheWordsAndDrawsCoinAndStarAsPictures) {
    // The card suits and the comet are three-byte characters, so they stay and lose only the
    // variation selector after them; the joker is four bytes and goes, along with the spaces left
    // at either end.
    const struct {
        const char* text;
        const char* banner;
    } cases[] = {
        {"🌟 HOURLY BONUS READY! 🌟", "<sprite=1> HOURLY BONUS READY! <sprite=1>"},
        {"🪙2000 COIN GIFT!🪙", "<sprite=0>2000 COIN GIFT!<sprite=0>"},
        {"Collect your DAILY BONUS Coins! ⛓️‍💥 Don't break on your streak!",
         "Collect your DAILY BONUS Coins! Don't break on your streak!"},
        {"⛓️‍💥Don't lose your streak!⛓️‍💥", "Don't lose your streak!"},
        {"♥️♠️ The Cards are Waiting! ♣️♦️", "♥♠ The Cards are Waiting! ♣♦"},
        {"🃏 Start playing and start winning!  🃏", "Start playing and start winning!"},
        {"☄️Play and win BIG! ☄️", "☄Play and win BIG! ☄"},
        {"Test Notif", "Test Notif"},
    };
    for (const auto& [text, banner] : cases) EXPECT_EQ(ReminderNotifications::BannerText(text), banner) << text;
}

}  // namespace
}  // namespace orv
