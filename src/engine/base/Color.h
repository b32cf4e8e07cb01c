/*
 * An 8-bit RGBA colour value with constexpr helpers and a few named constants; colours are opaque
 * unless an alpha is given.
 */
#pragma once

#include <cstdint>

namespace velmora::engine {

struct Color {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    /// From 0xRRGGBB.
    static constexpr Color rgb(uint32_t value) { return {uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)}; }

    constexpr Color withAlpha(uint8_t alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;

    /// Tints one colour by another, channel by channel.
    constexpr Color operator*(Color other) const {
        // The operands promote to int, so the largest product, 255 * 255 = 65025, does not
        // overflow. Division truncates: 128 * 128 / 255 gives 64. A channel of 255 leaves the
        // other unchanged.
        return {uint8_t(r * other.r / 255), uint8_t(g * other.g / 255), uint8_t(b * other.b / 255),
                uint8_t(a * other.a / 255)};
    }
};

namespace color {
inline constexpr Color White{255, 255, 255};
inline constexpr Color Black{0, 0, 0};
inline constexpr Color Red{255, 0, 0};
inline constexpr Color Green{0, 255, 0};
inline constexpr Color Clear{0, 0, 0, 0};
} // namespace color

} // namespace velmora::engine
