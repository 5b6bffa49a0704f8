/*
 * Runs a table of inputs through both modes of EscapeText, comparing each result with its exact
 * expected text.
 */
#include "platform/log/TextEscape.h"

#include <gtest/gtest.h>

namespace orv::platform {
namespace {

TEST(TextEscape, ControlCharactersBackslashesAndBrokenUtf8AreSpelledOut) {
    struct Case {
        std::string text;
        std::string oneLine;
        std::string lines;
    };
    // The NUL case passes its length because a plain literal would end at the zero byte. In the
    // last case ED A0 80 decodes to 0xD800, a surrogate, so its three bytes are escaped one by
    // one.
    const Case cases[] = {
        {"plain text 123", "plain text 123", "plain text 123"},
        {"caf\xc3\xa9 \xf0\x9f\xaa\x99", "caf\xc3\xa9 \xf0\x9f\xaa\x99", "caf\xc3\xa9 \xf0\x9f\xaa\x99"},
        {"id\n[12:00:00] [Log] forged", "id\\n[12:00:00] [Log] forged", "id\n  [12:00:00] [Log] forged"},
        {"a\rb\tc\\d", "a\\rb\\tc\\\\d", "a\\rb\\tc\\\\d"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f", "\\x1b[31mred\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end", "nul\\x00end"},
        // A lone continuation byte, a truncated sequence, an overlong form and a surrogate.
        {"\x80 \xc3 \xc0\xaf \xed\xa0\x80", "\\x80 \\xc3 \\xc0\\xaf \\xed\\xa0\\x80", "\\x80 \\xc3 \\xc0\\xaf \\xed\\xa0\\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeText(c.text), c.oneLine) << c.text;
        EXPECT_EQ(EscapeText(c.text, true), c.lines) << c.text;
    }
}

}  // namespace
}  // namespace orv::platform
