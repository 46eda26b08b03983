/*
 * Simulates a pool of particles on the CPU and turns the living ones into instance data for
 * drawing. Update scales the frame time and passes it to Simulate, which ages and moves the
 * particles, then lets EmitOver add new ones through RunBursts, Emit and EmitOne. The living
 * particles fill the first m_count slots of m_particles, and the slots behind them are free.
 * EnsureCapacity must therefore run before a particle is placed, as Emit and Simulate see to.
 * BuildInstances reads the same slots without advancing them.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Stepped by each constructor, so systems built one after another start from different seeds.
uint32_t g_seedCounter = 0x2545F491u;
constexpr float kGravity = 9.81f;
}  // namespace

ParticleSystem::ParticleSystem() : Renderer(RendererType::Particles) {
    g_seedCounter = g_seedCounter * 1664525u + 1013904223u;
    SetRandomSeed(g_seedCounter);
}

// Zero is replaced because xorshift maps zero to itself, so NextRandom would return 0 forever.
void ParticleSystem::SetRandomSeed(uint32_t seed) {
    m_random = seed != 0 ? seed : 0x9E3779B9u;
}

float ParticleSystem::NextRandom() {
    // xorshift32: cheap, and private to this system.
    uint32_t x = m_random;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    m_random = x;
    // The top 24 bits times 2^-24 fit a float exactly, so the result runs from 0 up to
    // 16777215/16777216 and never reaches 1.
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Awake() {
    EnsureCapacity();
    if (main.playOnAwake) {
        Play();
    }
}

void ParticleSystem::Update() {
    // Only Update looks at the pause; a direct call of Simulate still advances a paused system.
    if (m_paused) {
        return;
    }
    const float dt =
        main.useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    Simulate(dt * main.simulationSpeed);
}

void ParticleSystem::EnsureCapacity() {
    const size_t capacity = static_cast<size_t>(std::max(main.maxParticles, 0));
    if (m_particles.size() != capacity) {
        m_particles.resize(capacity);
        // When the pool shrinks, the particles beyond the new end are dropped.
        m_count = std::min(m_count, static_cast<int>(capacity));
    }
}

void ParticleSystem::Play() {
    // Resuming from a pause keeps the cycle's clock, carry and burst counts; they start over only
    // if the system was stopped or had finished emitting.
    if (!m_playing || !m_emitting) {
        m_time = 0.0f;
        m_emitCarry = 0.0f;
        m_burstCycles.assign(emission.bursts.size(), 0);
    }
    m_playing = true;
    m_emitting = true;
    m_paused = false;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    m_emitting = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        m_count = 0;
    }
    // Particles still alive keep the system playing after emission stops; Simulate clears the flag
    // once the last one dies.
    m_playing = m_count > 0;
}

void ParticleSystem::Pause() {
    m_paused = true;
}

void ParticleSystem::Clear() {
    m_count = 0;
}

// Works whether or not the system is playing. Particles that find the pool full are dropped
// silently, and a count of zero or less adds none.
void ParticleSystem::Emit(int count) {
    EnsureCapacity();
    const Transform& t = GetTransform();
    const glm::mat4& localToWorld = t.LocalToWorldMatrix();
    const glm::quat rotation = t.Rotation();
    for (int i = 0; i < count; ++i) {
        EmitOne(localToWorld, rotation);
    }
}

void ParticleSystem::EmitOne(const glm::mat4& localToWorld, const glm::quat& worldRotation) {
    if (m_count >= static_cast<int>(m_particles.size())) {
        return;
    }
    glm::vec3 position(0.0f);
    glm::vec3 direction(0.0f, 0.0f, 1.0f);
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Point:
                break;
            case ParticleSystemShapeType::Sphere: {
                // A uniform z with a uniform angle spreads directions evenly over the sphere; the
                // cube root below spreads positions evenly through its volume instead of crowding
                // the centre.
                const float z = NextRandom() * 2.0f - 1.0f;
                const float a = NextRandom() * glm::two_pi<float>();
                const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = glm::vec3(r * std::cos(a), r * std::sin(a), z);
                position = direction * (shape.radius * std::cbrt(NextRandom()));
                break;
            }
            case ParticleSystemShapeType::Cone: {
                const float a = NextRandom() * glm::two_pi<float>();
                // The square root spreads points evenly over the disc's area.
                const float d = std::sqrt(NextRandom());
                const glm::vec2 disc(std::cos(a) * d, std::sin(a) * d);
                position = glm::vec3(disc * shape.radius, 0.0f);
                // The tilt grows from the axis to the rim. At 30 degrees spread is 0.5, so a rim
                // point gets (0.5, 0.866), which is 30 degrees off z, while the centre goes
                // straight along z.
                const float spread = std::sin(glm::radians(std::clamp(shape.angle, 0.0f, 90.0f)));
                direction =
                    glm::normalize(glm::vec3(disc * spread, std::sqrt(1.0f - spread * spread)));
                break;
            }
        }
    }
    // The slot may still hold a dead particle's values, so everything read later is written anew
    // below.
    Particle& p = m_particles[static_cast<size_t>(m_count++)];
    const float speed = main.startSpeed.Evaluate(NextRandom());
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        p.position = glm::vec3(localToWorld * glm::vec4(position, 1.0f));
        p.velocity = worldRotation * direction * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    p.random = NextRandom();
    // EmitOver moves m_time on only after emitting, so all particles of one span take the colour
    // for the span's start.
    const float durationT = main.duration > 0.0f ? m_time / main.duration : 0.0f;
    p.startColor = main.startColor.Evaluate(durationT, p.random);
    p.age = 0.0f;
    // The floor keeps age / lifetime in BuildInstances from dividing by zero.
    p.lifetime = std::max(main.startLifetime.Evaluate(NextRandom()), 1e-4f);
    p.size = main.startSize.Evaluate(NextRandom());
    p.rotation = glm::radians(main.startRotation.Evaluate(NextRandom()));
}

void ParticleSystem::RunBursts(float from, float to) {
    if (m_burstCycles.size() != emission.bursts.size()) {
        m_burstCycles.resize(emission.bursts.size(), 0);
    }
    for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const Burst& burst = emission.bursts[i];
        int& done = m_burstCycles[i];
        const float interval = std::max(burst.repeatInterval, 1e-4f);
        while (burst.cycleCount <= 0 || done < burst.cycleCount) {
            const float at = burst.time + static_cast<float>(done) * interval;
            if (at >= to) {
                break;
            }
            if (at >= from) {
                Emit(burst.count);
            }
            // Cycles due before the span are counted without emitting, so bursts missed while
            // emission was disabled are not made up later.
            ++done;
        }
    }
}

void ParticleSystem::EmitOver(float seconds) {
    float remaining = seconds;
    // A frame longer than several cycles of a short looping system emits a few cycles at most.
    for (int cycle = 0; cycle < 4; ++cycle) {
        const bool timed = main.duration > 0.0f;
        // Cuts the step at the cycle's end. With duration 1, m_time 0.75 and a step of 0.5, the
        // first pass covers 0.25 and wraps, and the second leaves m_time at 0.25.
        const float span = timed ? std::min(remaining, main.duration - m_time) : remaining;
        const float end = m_time + span;
        if (emission.enabled) {
            RunBursts(m_time, end);
            // The carry keeps fractions of a particle between steps. At rate 30 and steps of 1/64
            // s it reads 0.46875, 0.9375, then 1.40625, which emits one and keeps 0.40625.
            m_emitCarry += std::max(emission.rateOverTime, 0.0f) * span;
            const int rateCount = static_cast<int>(m_emitCarry);
            m_emitCarry -= static_cast<float>(rateCount);
            Emit(rateCount);
        }
        m_time = end;
        remaining -= span;
        if (!timed || m_time < main.duration) {
            return;
        }
        if (!main.loop) {
            m_emitting = false;
            return;
        }
        m_time = 0.0f;
        // Lets the bursts fire again in the new cycle.
        std::fill(m_burstCycles.begin(), m_burstCycles.end(), 0);
        if (remaining <= 0.0f) {
            return;
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds < 0.0f) {
        seconds = 0.0f;
    }
    EnsureCapacity();
    // Age and move the living first, so particles born this frame start at age 0.
    const float gravity = -kGravity * main.gravityModifier * seconds;
    for (int i = 0; i < m_count;) {
        Particle& p = m_particles[static_cast<size_t>(i)];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last living particle fills the gap, and i stays put so that it is aged and moved
            // in this step too. Order in the pool is not kept.
            p = m_particles[static_cast<size_t>(--m_count)];
            continue;
        }
        // Velocity changes before position, so this step's gravity already counts in the move. In
        // local space this is the object's own y axis.
        p.velocity.y += gravity;
        p.position += p.velocity * seconds;
        ++i;
    }
    if (m_playing && m_emitting) {
        EmitOver(seconds);
    }
    if (!m_emitting && m_count == 0) {
        m_playing = false;
    }
}

void ParticleSystem::RefreshLut(const MinMaxGradient& source, MinMaxGradient& cached, Lut& lut,
                                bool& valid) {
    // The table is rebuilt only when the gradient differs from the copy it was made from.
    if (valid && cached == source) {
        return;
    }
    cached = source;
    for (int i = 0; i < kLutSize; ++i) {
        lut[static_cast<size_t>(i)] =
            source.Evaluate(static_cast<float>(i) / static_cast<float>(kLutSize - 1), 0.0f);
    }
    valid = true;
}

// The index must be below the living count; it is not checked here.
glm::vec3 ParticleSystem::ParticleWorldPosition(int index) const {
    const Particle& p = m_particles[static_cast<size_t>(index)];
    if (main.simulationSpace == ParticleSystemSimulationSpace::World) {
        return p.position;
    }
    return glm::vec3(GetTransform().LocalToWorldMatrix() * glm::vec4(p.position, 1.0f));
}

int ParticleSystem::BuildInstances(ParticleInstance* out, int capacity) {
    const bool overLifetime = colorOverLifetime.enabled;
    const bool bySpeed = colorBySpeed.enabled;
    if (overLifetime) {
        RefreshLut(colorOverLifetime.color, m_lifetimeSource, m_lifetimeLut, m_lifetimeLutValid);
    }
    if (bySpeed) {
        RefreshLut(colorBySpeed.color, m_speedSource, m_speedLut, m_speedLutValid);
    }
    // Two-colour and random-colour modes pick per particle; the tables hold the gradient only.
    const bool lifetimeRandom = colorOverLifetime.color.mode == MinMaxGradient::Mode::TwoColors ||
                                colorOverLifetime.color.mode == MinMaxGradient::Mode::RandomColor;
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const glm::mat4& toWorld = GetTransform().LocalToWorldMatrix();
    const float speedLo = colorBySpeed.range.x;
    const float speedSpan = colorBySpeed.range.y - colorBySpeed.range.x;
    const float lutScale = static_cast<float>(kLutSize - 1);
    const int count = std::min(m_count, capacity);
    for (int i = 0; i < count; ++i) {
        const Particle& p = m_particles[static_cast<size_t>(i)];
        const float t = p.age / p.lifetime;
        glm::vec4 color = p.startColor;
        if (overLifetime) {
            // Simulate removes particles whose age reaches their lifetime, so t stays below 1 and
            // rounding to the nearest entry stays inside the table.
            color *= lifetimeRandom ? colorOverLifetime.color.Evaluate(t, p.random)
                                    : m_lifetimeLut[static_cast<size_t>(t * lutScale + 0.5f)];
        }
        if (bySpeed) {
            const float speed = glm::length(p.velocity);
            // Maps the speed range to 0..1: with range 2 to 6, speed 3 gives 0.25. An empty range
            // becomes a step at its lower end.
            float s =
                speedSpan > 0.0f ? (speed - speedLo) / speedSpan : (speed >= speedLo ? 1.0f : 0.0f);
            s = std::clamp(s, 0.0f, 1.0f);
            color *= m_speedLut[static_cast<size_t>(s * lutScale + 0.5f)];
        }
        float size = p.size;
        if (sizeOverLifetime.enabled) {
            size *= sizeOverLifetime.startMultiplier +
                    (sizeOverLifetime.endMultiplier - sizeOverLifetime.startMultiplier) * t;
        }
        const glm::vec3 position =
            local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
        out[i].positionSize = glm::vec4(position, size);
        out[i].color = color;
        out[i].rotation = p.rotation;
    }
    return count;
}

}  // namespace engine
