#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// What a virtual camera asks of the real one.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // weight 0 gives a, 1 gives b; rotations take the shorter way.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float weight);
};

enum class BlendStyle { Cut, EaseInOut, Linear };

// How the brain moves from one virtual camera to the next.
struct CameraBlendDefinition {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2.0f;  // seconds

    // The weight of the new camera at a fraction [0, 1] of the blend.
    float Weight(float fraction) const;
};

}  // namespace engine
