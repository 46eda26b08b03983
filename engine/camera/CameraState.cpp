/*
 * Holds the arithmetic of a camera blend: one function turns elapsed progress into a weight, the
 * other mixes two states by such a weight. Both clamp their input to [0, 1], so a frame that
 * overshoots the blend lands exactly on the new camera.
 */
#include "engine/camera/CameraState.h"

#include <algorithm>

namespace engine {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float weight) {
    const float w = std::clamp(weight, 0.0f, 1.0f);
    CameraState out;
    out.position = a.position + (b.position - a.position) * w;
    out.rotation = glm::slerp(a.rotation, b.rotation, w);  // glm picks the shorter arc
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * w;
    out.nearClipPlane = a.nearClipPlane + (b.nearClipPlane - a.nearClipPlane) * w;
    out.farClipPlane = a.farClipPlane + (b.farClipPlane - a.farClipPlane) * w;
    return out;
}

float CameraBlendDefinition::Weight(float fraction) const {
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    switch (style) {
        case BlendStyle::Cut:
            return 1.0f;
        case BlendStyle::Linear:
            return t;
        case BlendStyle::EaseInOut:
        default:
            // Zero slope at both ends starts and stops the move gently: a fraction of 0.25 gives
            // 0.15625, and 0.5 gives 0.5.
            return t * t * (3.0f - 2.0f * t);
    }
}

}  // namespace engine
