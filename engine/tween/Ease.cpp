/*
 * Turns a linear fraction of a tween into an eased one by passing it to the matching glm easing
 * function, and gives each easing a printable name. EaseValue clamps its input first, so the
 * switch works on fractions from 0 to 1. Two in-out curves are adjusted here rather than taken
 * straight from glm.
 */
#include "engine/tween/Ease.h"

#include <glm/gtx/easing.hpp>

#include <algorithm>

namespace engine {

// NaN fails the comparison with 0 and so takes the same path as negative input; 1.2 is cut to 1.
float EaseValue(Ease ease, float t) {
    // glm asserts on fractions outside [0, 1]; NaN becomes 0.
    t = t > 0.0f ? std::min(t, 1.0f) : 0.0f;
    switch (ease) {
        case Ease::Linear:
            return glm::linearInterpolation(t);
        case Ease::InSine:
            return glm::sineEaseIn(t);
        case Ease::OutSine:
            return glm::sineEaseOut(t);
        case Ease::InOutSine:
            return glm::sineEaseInOut(t);
        case Ease::InQuad:
            return glm::quadraticEaseIn(t);
        case Ease::OutQuad:
            return glm::quadraticEaseOut(t);
        case Ease::InOutQuad:
            return glm::quadraticEaseInOut(t);
        case Ease::InCubic:
            return glm::cubicEaseIn(t);
        case Ease::OutCubic:
            return glm::cubicEaseOut(t);
        case Ease::InOutCubic:
            return glm::cubicEaseInOut(t);
        case Ease::InQuart:
            return glm::quarticEaseIn(t);
        case Ease::OutQuart:
            return glm::quarticEaseOut(t);
        case Ease::InOutQuart:
            return glm::quarticEaseInOut(t);
        case Ease::InQuint:
            return glm::quinticEaseIn(t);
        case Ease::OutQuint:
            return glm::quinticEaseOut(t);
        case Ease::InOutQuint:
            return glm::quinticEaseInOut(t);
        case Ease::InExpo:
            return glm::exponentialEaseIn(t);
        case Ease::OutExpo:
            return glm::exponentialEaseOut(t);
        case Ease::InOutExpo:
            // glm's formula misses both ends by 2^-11; pin them.
            return t <= 0.0f ? 0.0f : t >= 1.0f ? 1.0f : glm::exponentialEaseInOut(t);
        case Ease::InCirc:
            return glm::circularEaseIn(t);
        case Ease::OutCirc:
            return glm::circularEaseOut(t);
        case Ease::InOutCirc:
            return glm::circularEaseInOut(t);
        case Ease::InBack:
            return glm::backEaseIn(t);
        case Ease::OutBack:
            return glm::backEaseOut(t);
        case Ease::InOutBack:
            return glm::backEaseInOut(t);
        case Ease::InElastic:
            return glm::elasticEaseIn(t);
        case Ease::OutElastic:
            return glm::elasticEaseOut(t);
        case Ease::InOutElastic:
            return glm::elasticEaseInOut(t);
        case Ease::InBounce:
            return glm::bounceEaseIn(t);
        case Ease::OutBounce:
            return glm::bounceEaseOut(t);
        // The halves meet at the middle: just below t = 0.5 the first tends to 0.5 *
        // bounceEaseIn(1) = 0.5, and at 0.5 the second gives 0.5 * bounceEaseOut(0) + 0.5 = 0.5.
        case Ease::InOutBounce:
            // glm's first half bounces from 0.5 instead of 0: use the in-bounce scaled down.
            return t < 0.5f ? 0.5f * glm::bounceEaseIn(t * 2.0f)
                            : 0.5f * glm::bounceEaseOut(t * 2.0f - 1.0f) + 0.5f;
    }
    // Reached only by a value that is no enumerator, for instance one cast from an integer; it
    // then behaves as linear.
    return t;
}

// Names are looked up by enumerator value, so the table must keep the order of Ease: InSine is 1
// and reads kNames[1]. A new easing needs its name at the same position, and one added after
// InOutBounce also needs the bound below moved. The returned text is static and must not be freed.
const char* EaseName(Ease ease) {
    static const char* const kNames[] = {
        "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
        "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
        "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
        "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
        "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
        "InOutBounce"};
    const int index = static_cast<int>(ease);
    return index >= 0 && index <= static_cast<int>(Ease::InOutBounce) ? kNames[index] : "?";
}

}  // namespace engine
