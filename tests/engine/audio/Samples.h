#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

// The loudest sample of a sound, either sign.
inline float Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (const float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}
