/*
 * Converts sRGB colours to L*a*b* and L*a*b* back to XYZ, and compares and hashes the results. The
 * way in is linearised channels, a matrix to XYZ, then a cube-root curve on each component divided
 * by the D65 white. ColorXYZ's constructor clamps on both ways, so channels above 1 or L*a*b*
 * values outside its box do not survive a round trip. White (1, 1, 1) gives the white point
 * itself, hence L 100 with A and B about 0.
 */
#include "game/skins/ColorLAB.h"

#include "engine/core/Errors.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>
#include <functional>

namespace {

float Linearise(float c) {
    return c > 0.04045f ? std::pow((c + 0.055f) / 1.055f, 2.4f) : c / 12.92f;
}

// The inverse of Fxyz.
float InverseFxyz(float f) {
    // The cube is tested because, on the curved branch, it is the original t that Fxyz compared
    // with the same threshold. For black, f is 0.13793103 and its cube about 0.0026, so the linear
    // branch returns 0.
    const float cube = f * f * f;
    return cube > 0.008856f ? cube : (f - 0.13793103f) / 7.787f;
}

bool SameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

ColorLAB::ColorLAB(const engine::Color& color) {
    *this = XYZtoLab(RGBtoXYZ(color.r, color.g, color.b));
    // Must follow the assignment, which brings in the alpha of 1 that RGBtoXYZ sets.
    Alpha = color.a;
}

ColorXYZ ColorLAB::RGBtoXYZ(float r, float g, float b) {
    r = Linearise(r);
    g = Linearise(g);
    b = Linearise(b);
    return ColorXYZ(0.4124f * r + 0.3576f * g + 0.1805f * b,
                    0.2126f * r + 0.7152f * g + 0.0722f * b,
                    0.0193f * r + 0.1192f * g + 0.9505f * b, 1.0f);
}

ColorLAB ColorLAB::RGBtoLab(float r, float g, float b) {
    return XYZtoLab(RGBtoXYZ(r, g, b));
}

float ColorLAB::Fxyz(float t) {
    return t > 0.008856f ? std::pow(t, 0.33333334f) : 7.787f * t + 0.13793103f;
}

ColorLAB ColorLAB::XYZtoLab(float x, float y, float z, float alpha) {
    const ColorXYZ& white = ColorXYZ::D65;
    const float fy = Fxyz(y / white.Y());
    return {116.0f * fy - 16.0f, 500.0f * (Fxyz(x / white.X()) - fy),
            200.0f * (fy - Fxyz(z / white.Z())), alpha};
}

ColorLAB ColorLAB::XYZtoLab(const ColorXYZ& colorXYZ) {
    return XYZtoLab(colorXYZ.X(), colorXYZ.Y(), colorXYZ.Z(), colorXYZ.Alpha);
}

ColorXYZ ColorLAB::ToXYZ() const {
    const ColorXYZ& white = ColorXYZ::D65;
    const float fy = (L + 16.0f) / 116.0f;
    const float fx = fy + A / 500.0f;
    const float fz = fy - B / 200.0f;
    return ColorXYZ(InverseFxyz(fx) * white.X(), InverseFxyz(fy) * white.Y(),
                    InverseFxyz(fz) * white.Z(), Alpha);
}

float& ColorLAB::operator[](int index) {
    switch (index) {
        case 0:
            return L;
        case 1:
            return A;
        case 2:
            return B;
        case 3:
            return Alpha;
        default:
            throw engine::IndexOutOfRange(fmt::format("ColorLAB index {} out of range", index));
    }
}

float ColorLAB::operator[](int index) const {
    // The cast is only for sharing the switch and its exception; the component is read and
    // returned by value.
    return const_cast<ColorLAB&>(*this)[index];
}

bool operator==(const ColorLAB& a, const ColorLAB& b) {
    const float e = ColorLAB::COLOR_COPARISON_EPSILON;
    return std::abs(a.L - b.L) < e && std::abs(a.A - b.A) < e && std::abs(a.B - b.B) < e;
}

bool operator!=(const ColorLAB& a, const ColorLAB& b) {
    const float e = ColorLAB::COLOR_COPARISON_EPSILON;
    return std::abs(a.L - b.L) > e || std::abs(a.A - b.A) > e || std::abs(a.B - b.B) > e;
}

bool ColorLAB::Equals(const ColorLAB& other) const {
    return SameFloat(L, other.L) && SameFloat(A, other.A) && SameFloat(B, other.B) &&
           SameFloat(Alpha, other.Alpha);
}

size_t ColorLAB::GetHashCode() const {
    size_t hash = 0;
    // Alpha takes part, as in Equals. Colours that are merely == within the epsilon can hash
    // differently.
    for (float v : {L, A, B, Alpha}) {
        hash ^= std::hash<float>{}(v) + 0x9e3779b9u + (hash << 6) + (hash >> 2);
    }
    return hash;
}
