/*
 * Runs Clean() over a table of inputs, each with the name expected or nullopt for a refusal. A
 * failing row prints its input.
 */
#include "server/WinnerName.h"

#include <gtest/gtest.h>

namespace orv::server {
namespace {

TEST(WinnerNameTest, ControlAndBidiCharactersGoInvisibleRunsShrinkAndMarkupIsRefused) {
    // Some literals are split, as before "evil" or "B", because a hex escape swallows every hex
    // digit that follows it. The row of 31 letters, three blanks and an x tests the limit: the one
    // space left of the run takes place 32, the x finds no room, and the space is trimmed, leaving
    // 31.
    const struct {
        std::string given;
        std::optional<std::string> kept;
    } cases[] = {
        {"Ann", "Ann"},
        {"  Ann\tLee \n", "Ann Lee"},
        {"Ann\nLee\r\nX", "Ann Lee X"},
        {"\x1b[31mRed\x1b[0m", "[31mRed[0m"},
        {"Ann\x7f\xc2\x85Lee", "AnnLee"},
        {"\xe2\x80\xae" "evil\xe2\x80\xac \xe2\x81\xa6x\xe2\x81\xa9", "evil x"},                  // RLO, PDF, LRI, PDI
        {"A\xe2\x80\x8b\xe2\x80\x8b\xe2\x80\x8b\xe2\x80\x8b" "B", "A\xe2\x80\x8b" "B"},          // zero-width spaces
        {"A\xe2\x80\x8b \xe2\x80\x8b \xe2\x80\x8b" "B", "A B"},
        {"\xe2\x80\x8b\xe2\x80\x8b\xef\xbb\xbf", "Anonymous Player"},                          // nothing visible
        {"\xe3\x85\xa4\xe3\x85\xa4", "Anonymous Player"},                                        // Hangul fillers
        {"", "Anonymous Player"},
        {"\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9", "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9"},  // a joined emoji
        {"J\xc3\xbcrgen", "J\xc3\xbcrgen"},
        {"bad\xff\xfe" "bytes", "badbytes"},
        {std::string(40, 'n'), std::string(32, 'n')},
        {std::string(31, 'n') + "   x", std::string(31, 'n')},
        {"<size=512><color=#FF0000>HACKED", std::nullopt},
        {"a > b", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(WinnerName::Clean(c.given), c.kept) << c.given;
}

}  // namespace
}  // namespace orv::server
