#pragma once
#include "engine/math/Color.h"
#include "game/skins/ColorXYZ.h"

#include <glm/vec4.hpp>

#include <cstddef>

// A CIE 1976 L*a*b* colour with alpha, for blending skins in a perceptual space. Built from
// sRGB by way of XYZ with the D65 white.
struct ColorLAB {
    static constexpr float COLOR_COPARISON_EPSILON = 0.01f;

    float L = 0.0f;      // lightness
    float A = 0.0f;      // green-red axis
    float B = 0.0f;      // blue-yellow axis
    float Alpha = 0.0f;  // opacity

    ColorLAB() = default;
    ColorLAB(float l, float a, float b, float alpha) : L(l), A(a), B(b), Alpha(alpha) {}
    ColorLAB(float l, float a, float b) : ColorLAB(l, a, b, 1.0f) {}
    explicit ColorLAB(const engine::Color& color);
    ColorLAB(const glm::vec4& v) : ColorLAB(v.x, v.y, v.z, v.w) {}

    static ColorXYZ RGBtoXYZ(float r, float g, float b);
    static ColorLAB RGBtoLab(float r, float g, float b);
    static ColorLAB XYZtoLab(float x, float y, float z, float alpha);
    static ColorLAB XYZtoLab(const ColorXYZ& colorXYZ);
    static float Fxyz(float t);
    // Back to XYZ (clamped as ColorXYZ clamps): the inverse of XYZtoLab.
    ColorXYZ ToXYZ() const;

    // 0 L, 1 A, 2 B, 3 Alpha; any other index throws engine::IndexOutOfRange.
    float& operator[](int index);
    float operator[](int index) const;

    operator glm::vec4() const { return {L, A, B, Alpha}; }

    // Within 0.01 on L, A and B (alpha ignored); != needs a difference above 0.01, so values
    // exactly 0.01 apart are neither.
    friend bool operator==(const ColorLAB& a, const ColorLAB& b);
    friend bool operator!=(const ColorLAB& a, const ColorLAB& b);
    bool Equals(const ColorLAB& other) const;
    size_t GetHashCode() const;
};
