/*
 * Solves a ballistic launch in closed form and samples the flight. CalculateLaunchData yields a
 * velocity and a duration; GetPathPoints retraces them and needs the same origin and gravity to
 * end at the destination.
 */
#include "game/util/KinematicEquations.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>

namespace Devavuzavez::Core {

std::string KinematicEquations::LaunchData::ToString() const {
    return fmt::format("Initial velocity: ({:.2f}, {:.2f}, {:.2f}) Time: {}", m_initialVelocity.x,
                       m_initialVelocity.y, m_initialVelocity.z, m_timeToTarget);
}

KinematicEquations::LaunchData KinematicEquations::CalculateLaunchData(const glm::vec3& origin,
                                                                       const glm::vec3& destination,
                                                                       float height,
                                                                       float gravity) {
    const glm::vec3 horizontal(destination.x - origin.x, 0.0f, destination.z - origin.z);
    // The climb to the apex and the fall to the target are timed apart. With height 5, gravity -10
    // and a target level with the origin, each takes 1 second, so the flight lasts 2 and the
    // vertical speed is 10.
    const float timeUp = std::sqrt(-2.0f * height / gravity);
    const float timeDown = std::sqrt(2.0f * (destination.y - origin.y - height) / gravity);
    const float time = timeUp + timeDown;
    // Up when gravity pulls down; the sign of zero counts as positive.
    const float direction = gravity < 0.0f ? 1.0f : -1.0f;
    const float verticalSpeed = std::sqrt(-2.0f * gravity * height) * direction;
    return LaunchData(horizontal / time + glm::vec3(0.0f, verticalSpeed, 0.0f), time);
}

std::vector<glm::vec3> KinematicEquations::GetPathPoints(const LaunchData& launchData,
                                                         const glm::vec3& origin, float gravity,
                                                         int resolution) {
    // The origin is always present, so a resolution of zero or less returns that single point and
    // the division below is never reached.
    std::vector<glm::vec3> points{origin};
    for (int i = 1; i <= resolution; ++i) {
        const float t = launchData.TimeToTarget() * static_cast<float>(i) / resolution;
        points.push_back(origin + launchData.InitialVelocity() * t +
                         glm::vec3(0.0f, gravity, 0.0f) * (t * t / 2.0f));
    }
    return points;
}

}  // namespace Devavuzavez::Core
