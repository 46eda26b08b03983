#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

// The global pseudo-random generator (xorshift128). Seedable, and its state can be saved
// and restored so that a sequence can be replayed from any point.
class Random {
public:
    struct State {
        uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    static void InitState(uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    // [min, max) for integers; max <= min gives min.
    static int Range(int min, int max);
    // [min, max] for floats, both ends included.
    static float Range(float min, float max);
    // [0, 1], both ends included.
    static float Value();
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 InsideUnitSphere();
    static glm::vec3 OnUnitSphere();
    static uint32_t NextUInt();
};

}  // namespace engine
