/*
 * Converts colours between float channels, packed 32-bit values and hex text, and blends and
 * compares them. Output to bytes goes through ToByte, which limits and rounds each channel, so the
 * float channels themselves may lie outside 0 to 1. Hex parsing reports bad text with an empty
 * optional, while a bad channel index throws.
 */
#include "engine/math/Color.h"

#include "engine/core/Errors.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Negative, so it can't be mistaken for a digit's value.
    return -1;
}

}  // namespace

uint8_t Color::ToByte(float channel) {
    // NaN reads as 0 rather than whatever the cast would make of it.
    if (!(channel > 0.0f)) {
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
    // Rounds to the nearest step: 0.5 gives 127.5 and so 128, where a plain cast would give 127.
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

uint32_t Color::ToRGBA32() const {
    // Red sits in the top byte and alpha in the lowest, so opaque red is 0xFF0000FF. Each byte is
    // widened first, as shifting a promoted int by 24 could reach its sign bit.
    return (uint32_t{ToByte(r)} << 24) | (uint32_t{ToByte(g)} << 16) | (uint32_t{ToByte(b)} << 8) |
           uint32_t{ToByte(a)};
}

Color Color::FromRGBA32(uint32_t rgba) {
    return FromBytes(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                     static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba));
}

std::optional<std::array<uint8_t, 4>> Color::HexBytes(std::string_view digits) {
    // Also keeps the pairwise reads below in range, since both lengths are even.
    if (digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255, so six digits mean opaque: "FF8000" gives 255, 128, 0, 255.
    std::array<uint8_t, 4> bytes = {0, 0, 0, 255};
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    return bytes;
}

std::optional<Color> Color::FromHex(std::string_view text) {
    // One leading '#' is optional; a second one fails as a bad digit or a bad length.
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    const auto bytes = HexBytes(text);
    if (!bytes) {
        return std::nullopt;
    }
    return FromBytes((*bytes)[0], (*bytes)[1], (*bytes)[2], (*bytes)[3]);
}

std::string Color::ToHexRGB() const {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

std::string Color::ToHexRGBA() const {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    return LerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

// A t outside 0 to 1 extrapolates: from 0.2 to 0.6 at t 1.5 gives 0.8. Alpha is blended like the
// other channels.
Color Color::LerpUnclamped(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Color Color::Clamped() const {
    return {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
            std::clamp(a, 0.0f, 1.0f)};
}

// Alpha is left out.
float Color::MaxColorComponent() const {
    return std::max({r, g, b});
}

float& Color::operator[](int index) {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw IndexOutOfRange(fmt::format("colour channel {} out of range", index));
    }
}

float Color::operator[](int index) const {
    // Shares the range check and the throw with the other overload; the cast does no harm because
    // the channel is only read.
    return const_cast<Color&>(*this)[index];
}

// Each channel must be within the tolerance by itself, the limit included; a NaN channel makes the
// result false.
bool Approximately(const Color& x, const Color& y, float tolerance) {
    return std::abs(x.r - y.r) <= tolerance && std::abs(x.g - y.g) <= tolerance &&
           std::abs(x.b - y.b) <= tolerance && std::abs(x.a - y.a) <= tolerance;
}

}  // namespace engine
