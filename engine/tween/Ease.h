#pragma once

namespace engine {

// How a tween moves from its start to its end value over its duration.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Every tween that names no easing uses this one.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for a linear fraction t (clamped to [0, 1]). 0 maps to 0 and 1 to 1;
// back and elastic overshoot in between.
float EaseValue(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace engine
