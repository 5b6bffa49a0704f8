#pragma once
#include <optional>
#include <string_view>

namespace orv::platform::ui {

// Linear RGBA with components in 0..1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    // The rich-text colour names (red, green, blue, yellow, orange, purple, white, black,
    // grey/gray, cyan, magenta, lime, brown, gold); nullopt for an unknown name.
    static std::optional<Color> FromName(std::string_view name);
};

}  // namespace orv::platform::ui
