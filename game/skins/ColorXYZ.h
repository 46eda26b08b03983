#pragma once
#include <glm/vec4.hpp>

#include <cstddef>

// A CIE XYZ colour with alpha, each component clamped to the range that sRGB colours reach
// under the D65 white: x to [0, 0.9505], y to [0, 1], z to [0, 1.089].
class ColorXYZ {
public:
    static const ColorXYZ D65;  // the reference white, alpha 1

    ColorXYZ(float x, float y, float z, float alpha = 1.0f);
    ColorXYZ(const glm::vec4& v) : ColorXYZ(v.x, v.y, v.z, v.w) {}

    float X() const { return x; }
    float Y() const { return y; }
    float Z() const { return z; }
    void SetX(float value);
    void SetY(float value);
    void SetZ(float value);
    float Alpha = 1.0f;

    operator glm::vec4() const { return {x, y, z, Alpha}; }

    // The sRGB colour (r, g, b, alpha) this XYZ colour comes from; the inverse of
    // ColorLAB::RGBtoXYZ for colours inside the sRGB range.
    glm::vec4 ToRGB() const;

    // Within 0.01 on x, y and z (alpha ignored); != needs a difference above 0.01, so values
    // exactly 0.01 apart are neither.
    friend bool operator==(const ColorXYZ& a, const ColorXYZ& b);
    friend bool operator!=(const ColorXYZ& a, const ColorXYZ& b);
    // Exact equality of all four components, NaN equal to NaN.
    bool Equals(const ColorXYZ& other) const;
    size_t GetHashCode() const;

private:
    float x;
    float y;
    float z;
};
