/*
 * Turns text into colours, from hex digits or from a known name, ignoring letter case in both. A
 * failed parse gives nullopt, so a caller can tell it from a real colour such as black. Both
 * routes build the result with FromBytes, which scales 0..255 to the 0..1 components.
 */
#include "platform/ui/Color.h"

#include <array>
#include <cctype>
#include <utility>

namespace orv::platform::ui {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // tolower is undefined for negative values other than EOF, and a signed char above 127 is
    // negative, hence the cast.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    // The length is tested first, so empty text never reaches text[0].
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, which leaves the form without alpha digits opaque.
    std::array<int, 4> bytes{0, 0, 0, 255};
    // Runs three times for 7 characters and four times for 9; "#FF8000" gives 255, 128, 0.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = hi * 16 + lo;
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Color> Color::FromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"red", FromBytes(255, 0, 0)},       {"green", FromBytes(0, 128, 0)},
        {"blue", FromBytes(0, 0, 255)},      {"yellow", FromBytes(255, 255, 0)},
        {"orange", FromBytes(255, 128, 0)},  {"purple", FromBytes(160, 32, 240)},
        {"white", FromBytes(255, 255, 255)}, {"black", FromBytes(0, 0, 0)},
        {"grey", FromBytes(128, 128, 128)},  {"gray", FromBytes(128, 128, 128)},
        {"cyan", FromBytes(0, 255, 255)},    {"magenta", FromBytes(255, 0, 255)},
        {"lime", FromBytes(0, 255, 0)},      {"brown", FromBytes(165, 42, 42)},
        {"gold", FromBytes(255, 215, 0)},
    };
    for (const auto& [known, color] : kNames) {
        if (EqualsIgnoreCase(known, name)) return color;
    }
    return std::nullopt;
}

}  // namespace orv::platform::ui
