#pragma once
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// An RGBA colour with float channels, normally in [0, 1] (values above 1 are allowed for
// bright lighting). A plain value: the four channels are public so data can reflect them.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    constexpr glm::vec4 ToVec4() const { return {r, g, b, a}; }
    constexpr operator glm::vec4() const { return ToVec4(); }

    // Bytes map 0..255 to 0..1; to bytes rounds to nearest and clamps to [0, 255].
    static constexpr Color FromBytes(uint8_t red, uint8_t green, uint8_t blue,
                                     uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    static uint8_t ToByte(float channel);
    // 0xRRGGBBAA.
    uint32_t ToRGBA32() const;
    static Color FromRGBA32(uint32_t rgba);

    // "#RRGGBB" or "#RRGGBBAA", the number sign optional, hex digits in either case.
    static std::optional<Color> FromHex(std::string_view text);
    // The bytes of "RRGGBB" or "RRGGBBAA" (no number sign; alpha 255 when left out), hex digits
    // in either case. The one hex-colour reader: data files and rich text go through it too.
    static std::optional<std::array<uint8_t, 4>> HexBytes(std::string_view digits);
    // "RRGGBB" / "RRGGBBAA", upper case, no number sign.
    std::string ToHexRGB() const;
    std::string ToHexRGBA() const;

    // Channel-wise blend, alpha included; Lerp clamps t to [0, 1].
    static Color Lerp(const Color& from, const Color& to, float t);
    static Color LerpUnclamped(const Color& from, const Color& to, float t);

    // Each channel clamped to [0, 1].
    Color Clamped() const;
    float MaxColorComponent() const;
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    float& operator[](int index);
    float operator[](int index) const;

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(const Color& x, float s) {
        return {x.r * s, x.g * s, x.b * s, x.a * s};
    }
    friend constexpr Color operator*(float s, const Color& x) { return x * s; }
    friend constexpr Color operator/(const Color& x, float s) {
        return {x.r / s, x.g / s, x.b / s, x.a / s};
    }
    friend constexpr bool operator==(const Color& x, const Color& y) = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
};

// Approximate equality per channel, for tests and change detection.
bool Approximately(const Color& x, const Color& y, float tolerance = 1e-5f);

}  // namespace engine
