/*
 * Projects each obstacle onto the path once, storing distance along it and signed sideways offset,
 * so later lane queries need no projection.
 */
#include "game/race/TrackObstacles.h"

#include "engine/core/SceneObject.h"
#include "game/race/ObstacleBehaviour.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

void TrackObstacles::Survey(engine::World& world, const engine::SplinePath& path) {
    m_surveyed = true;
    m_obstacles.clear();
    m_scratch.clear();
    world.FindObjectsOfType<ObstacleBehaviour>(m_scratch);
    for (ObstacleBehaviour* obstacle : m_scratch) {
        const glm::vec3 position = obstacle->GetTransform().Position();
        const float along = path.Project(position);
        const engine::SplineSample sample = path.Evaluate(along);
        // Crossing up with direction sets which side counts as positive, so lanes passed to
        // ClearAhead must be measured along this same axis.
        const glm::vec3 right = glm::normalize(glm::cross(sample.up, sample.direction));
        m_obstacles.push_back({obstacle, along, glm::dot(position - sample.position, right)});
    }
}

float TrackObstacles::ClearAhead(float along, float lane, float lookAhead, float clearance) const {
    float nearest = lookAhead;
    for (const Seen& seen : m_obstacles) {
        const ObstacleBehaviour* obstacle = seen.obstacle.Get();
        if (!obstacle || !obstacle->GetSceneObject().ActiveWithParents()) {
            continue;
        }
        const float ahead = seen.along - along;
        // One unit behind still counts: from 100, an obstacle at 99.5 gives -0.5, which passes
        // here and is raised to 0 below, while one at 98.5 is dropped.
        if (ahead < -1.0f || ahead > lookAhead) {
            continue;
        }
        if (std::abs(seen.lane - lane) < clearance) {
            nearest = std::min(nearest, std::max(ahead, 0.0f));
        }
    }
    return nearest;
}
