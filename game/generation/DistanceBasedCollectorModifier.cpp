/*
 * Trims the collector from its oldest end on each update, measuring straight-line distance from
 * the camera's follow target.
 */
#include "game/generation/DistanceBasedCollectorModifier.h"

#include "engine/core/SceneObject.h"
#include "game/generation/GenerationManagerModifier.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Devavuzavez::Core {

void DistanceBasedCollectorModifier::SetDistance(float value) {
    _distance = std::clamp(value, 0.0f, _MAX_REASONABLE_DISTANCE);
}

void DistanceBasedCollectorModifier::Update() {
    Collector* collector = _collector.Get();
    const engine::Transform* target = CameraFollowTarget();
    if (!collector || !target) {
        return;
    }
    // Each pass removes one entry, so the next oldest is tested. With _distance 40 and objects at
    // 70, 45 and 30, two go and the third ends the loop.
    while (engine::SceneObject* first = collector->FirstCollectedEntity()) {
        const float distance = glm::distance(first->GetTransform().Position(), target->Position());
        if (distance <= _distance) {
            return;
        }
        collector->ClearFirst();
    }
}

}  // namespace Devavuzavez::Core
