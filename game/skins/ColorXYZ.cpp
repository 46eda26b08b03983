/*
 * Holds XYZ colours inside the D65 box and converts them to sRGB. The constructor and the setters
 * share one clamp, so x, y and z cannot leave their ranges, while Alpha is public and stored as
 * given. ToRGB applies the matrix first and the sRGB curve second, because the matrix is for
 * linear light.
 */
#include "game/skins/ColorXYZ.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr float kMaxX = 0.9505f;
constexpr float kMaxY = 1.0f;
constexpr float kMaxZ = 1.089f;

float ClampComponent(float value, float max) {
    // NaN stays NaN rather than turning into an end of the range.
    return value < 0.0f ? 0.0f : value > max ? max : value;
}

float ToSrgb(float linear) {
    // Negative input takes the linear branch, so pow does not see it. The branches meet near
    // 0.0031308 * 12.92 = 0.04045, the threshold used on the way in by ColorLAB.
    return linear > 0.0031308f ? 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f : linear * 12.92f;
}

bool SameFloat(float a, float b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace

// Each component equals its clamp maximum, so the constructor leaves the white unchanged.
const ColorXYZ ColorXYZ::D65(0.9505f, 1.0f, 1.089f, 1.0f);

ColorXYZ::ColorXYZ(float x, float y, float z, float alpha)
    : Alpha(alpha),
      x(ClampComponent(x, kMaxX)),
      y(ClampComponent(y, kMaxY)),
      z(ClampComponent(z, kMaxZ)) {}

void ColorXYZ::SetX(float value) {
    x = ClampComponent(value, kMaxX);
}
void ColorXYZ::SetY(float value) {
    y = ClampComponent(value, kMaxY);
}
void ColorXYZ::SetZ(float value) {
    z = ClampComponent(value, kMaxZ);
}

// The result is not clamped: x = 0.9505 with y and z at 0 is a valid XYZ value, yet gives linear r
// about 3.08 and g about -0.92.
glm::vec4 ColorXYZ::ToRGB() const {
    // The inverse of the four-decimal sRGB to XYZ matrix.
    const float r = 3.2406255f * x - 1.5372080f * y - 0.4986286f * z;
    const float g = -0.9689307f * x + 1.8757561f * y + 0.0415175f * z;
    const float b = 0.0557101f * x - 0.2040211f * y + 1.0569959f * z;
    return {ToSrgb(r), ToSrgb(g), ToSrgb(b), Alpha};
}

bool operator==(const ColorXYZ& a, const ColorXYZ& b) {
    constexpr float epsilon = 0.01f;
    return std::abs(a.x - b.x) < epsilon && std::abs(a.y - b.y) < epsilon &&
           std::abs(a.z - b.z) < epsilon;
}

bool operator!=(const ColorXYZ& a, const ColorXYZ& b) {
    constexpr float epsilon = 0.01f;
    return std::abs(a.x - b.x) > epsilon || std::abs(a.y - b.y) > epsilon ||
           std::abs(a.z - b.z) > epsilon;
}

bool ColorXYZ::Equals(const ColorXYZ& other) const {
    return SameFloat(x, other.x) && SameFloat(y, other.y) && SameFloat(z, other.z) &&
           SameFloat(Alpha, other.Alpha);
}

size_t ColorXYZ::GetHashCode() const {
    size_t hash = 0;
    for (float v : {x, y, z, Alpha}) {
        hash ^= std::hash<float>{}(v) + 0x9e3779b9u + (hash << 6) + (hash >> 2);
    }
    return hash;
}
