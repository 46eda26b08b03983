#pragma once
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace Devavuzavez::Core {

// The launch that carries a body through an apex height to a target under gravity.
class KinematicEquations {
public:
    class LaunchData {
    public:
        LaunchData(const glm::vec3& initialVelocity, float timeToTarget)
            : m_initialVelocity(initialVelocity), m_timeToTarget(timeToTarget) {}
        const glm::vec3& InitialVelocity() const { return m_initialVelocity; }
        float TimeToTarget() const { return m_timeToTarget; }
        // "Initial velocity: (x, y, z) Time: t"
        std::string ToString() const;

    private:
        glm::vec3 m_initialVelocity;
        float m_timeToTarget;
    };

    // gravity is the signed vertical acceleration (negative is down) and height the apex
    // above the origin. Without gravity below zero and an apex above both ends there is no
    // such launch: the result is then not a number.
    static LaunchData CalculateLaunchData(const glm::vec3& origin, const glm::vec3& destination,
                                          float height, float gravity);
    // The flight as resolution straight segments: resolution + 1 points from origin on
    // (what a debug view draws).
    static std::vector<glm::vec3> GetPathPoints(const LaunchData& launchData,
                                                const glm::vec3& origin, float gravity,
                                                int resolution);
};

}  // namespace Devavuzavez::Core
