/*
 * Measures, on each update, the straight-line gap between the manager's end point and the camera
 * target, and generates until that gap reaches the look-ahead. A missing manager or target skips
 * the frame.
 */
#include "game/generation/EndlessGenerationManagerModifier.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Devavuzavez::Core {

namespace {

// Less than this counts as not moving the end point at all.
constexpr float kLeastAdvance = 1e-4f;

}  // namespace

void EndlessGenerationManagerModifier::SetDistance(float value) {
    _distance = std::clamp(value, 0.0f, _MAX_REASONABLE_DISTANCE);
}

void EndlessGenerationManagerModifier::Update() {
    IGenerationManager* manager = Manager();
    const engine::Transform* target = CameraFollowTarget();
    if (!manager || !target) {
        return;
    }
    glm::vec3 endPoint = manager->EndPoint().Position();
    // With a look-ahead of 100 and pieces 30 long laid straight ahead from the target, the gaps 0,
    // 30, 60 and 90 each generate and 120 stops.
    for (int generated = 0; glm::distance(endPoint, target->Position()) < _distance; ++generated) {
        if (generated == _MAX_GENERATIONS_PER_FRAME) {
            return;
        }
        manager->Generate();
        const glm::vec3 next = manager->EndPoint().Position();
        if (glm::distance(next, endPoint) < kLeastAdvance) {
            // The flag is never reset, so a component warns once, though it tries again next
            // frame.
            if (!warnedStalled) {
                warnedStalled = true;
                engine::Log::Warning(
                    "endless generation: a generated object did not move the end point");
            }
            return;
        }
        endPoint = next;
    }
}

}  // namespace Devavuzavez::Core
