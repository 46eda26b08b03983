/*
 * Produces one global stream of pseudo-random numbers. Everything draws from g_state through
 * NextUInt, so the order of calls decides the results, and InitState or SetState moves the whole
 * stream. The float, circle and sphere helpers are built on Value.
 */
#include "engine/core/Random.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Random::State g_state;

// Seed 0 works too: s1 becomes 1, so the state is never all zeros, from which xorshift would
// return zero forever.
Random::State StateFromSeed(uint32_t seed) {
    Random::State state{};
    state.s0 = seed;
    state.s1 = state.s0 * 1812433253u + 1u;
    state.s2 = state.s1 * 1812433253u + 1u;
    state.s3 = state.s2 * 1812433253u + 1u;
    return state;
}

struct Seeder {
    Seeder() { g_state = StateFromSeed(0x5eed1234u); }
} g_seeder;

}  // namespace

void Random::InitState(uint32_t seed) {
    g_state = StateFromSeed(seed);
}

Random::State Random::GetState() {
    return g_state;
}

void Random::SetState(const State& state) {
    g_state = state;
}

uint32_t Random::NextUInt() {
    uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

int Random::Range(int min, int max) {
    if (max <= min) {
        return min;
    }
    // Widened to 64 bits because max - min can exceed int. Range(3, 7) has span 4; a draw of 10
    // gives 10 % 4 = 2, so 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

float Random::Value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

glm::vec2 Random::InsideUnitCircle() {
    const float angle = Value() * 6.28318530718f;
    // The square root spreads points evenly by area: 0.25 gives radius 0.5, which encloses a
    // quarter of the disc.
    const float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

glm::vec3 Random::OnUnitSphere() {
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value() * 6.28318530718f;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

glm::vec3 Random::InsideUnitSphere() {
    return OnUnitSphere() * std::cbrt(Value());
}

}  // namespace engine
