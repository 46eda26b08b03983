#pragma once
#include "engine/render/ColorGradient.h"
#include "engine/render/Renderer.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };
enum class ParticleSystemShapeType { Point, Sphere, Cone };

// A number that is constant or drawn between two values for each particle.
struct MinMaxFloat {
    MinMaxFloat(float constant = 0.0f) : min(constant), max(constant) {}
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float min;
    float max;
    float Evaluate(float random) const { return min + (max - min) * random; }
};

// What the graphics device draws for one particle: a camera-facing quad.
struct ParticleInstance {
    glm::vec4 positionSize;  // world position, size
    glm::vec4 color;
    float rotation;  // radians
};

// Particles emitted over time and in bursts, simulated on the CPU in a fixed pool and drawn
// as billboards. Each system draws its own random numbers, so particles never disturb the
// game's global random sequence.
//   auto& smoke = object.AddComponent<ParticleSystem>();
//   smoke.main.startLifetime = {0.5f, 1.0f};
//   smoke.emission.rateOverTime = 0;
//   smoke.emission.bursts.push_back({0.0f, 30});
//   smoke.Play();
class ParticleSystem : public Renderer {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMaxFloat startLifetime{5.0f};
        MinMaxFloat startSpeed{5.0f};
        MinMaxFloat startSize{1.0f};
        MinMaxFloat startRotation{0.0f};  // degrees
        MinMaxGradient startColor;
        float gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
    };
    struct Burst {
        float time = 0.0f;
        int count = 10;
        int cycleCount = 1;  // 0 repeats for as long as the system emits
        float repeatInterval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
    };
    // Cone and sphere shapes emit from the object along its forward (+z) axis or outwards.
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // degrees, cone only
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;
    };
    struct ColorBySpeedModule {
        bool enabled = false;
        MinMaxGradient color;
        glm::vec2 range{0.0f, 1.0f};  // speeds mapped to the start and end of the gradient
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float startMultiplier = 1.0f;
        float endMultiplier = 0.0f;
    };

    struct Particle {
        glm::vec3 position;  // in world or local space, as simulated
        glm::vec3 velocity;
        glm::vec4 startColor;
        float age;
        float lifetime;
        float size;
        float rotation;  // radians
        float random;
    };

    ParticleSystem();

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    ColorBySpeedModule colorBySpeed;
    SizeOverLifetimeModule sizeOverLifetime;

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause();
    void Clear();
    // Emits at once, whether or not the system plays.
    void Emit(int count);
    // Advances the system by seconds (the frame does this with the frame time).
    void Simulate(float seconds);

    // Playing: started and not stopped, or stopped but with particles still alive.
    bool IsPlaying() const { return m_playing; }
    bool IsEmitting() const { return m_playing && m_emitting; }
    bool IsPaused() const { return m_paused; }
    bool IsAlive() const { return IsEmitting() || m_count > 0; }
    int ParticleCount() const { return m_count; }
    float Time() const { return m_time; }
    const Particle& GetParticle(int index) const { return m_particles[static_cast<size_t>(index)]; }
    void SetRandomSeed(uint32_t seed);

    // World-space billboards of the live particles with their current colours and sizes.
    // Returns how many were written (at most capacity).
    int BuildInstances(ParticleInstance* out, int capacity);
    glm::vec3 ParticleWorldPosition(int index) const;

    void Awake() override;
    void Update() override;

protected:
    const char* DefaultShaderName() const override { return "Particles"; }

private:
    static constexpr int kLutSize = 64;
    using Lut = std::array<glm::vec4, kLutSize>;

    void EnsureCapacity();
    void EmitOne(const glm::mat4& localToWorld, const glm::quat& worldRotation);
    void RunBursts(float from, float to);
    void EmitOver(float seconds);
    float NextRandom();
    void RefreshLut(const MinMaxGradient& source, MinMaxGradient& cached, Lut& lut, bool& valid);

    std::vector<Particle> m_particles;
    std::vector<int> m_burstCycles;
    int m_count = 0;
    float m_time = 0.0f;
    float m_emitCarry = 0.0f;
    bool m_playing = false;
    bool m_emitting = false;
    bool m_paused = false;
    uint32_t m_random = 0;
    MinMaxGradient m_lifetimeSource;
    MinMaxGradient m_speedSource;
    Lut m_lifetimeLut{};
    Lut m_speedLut{};
    bool m_lifetimeLutValid = false;
    bool m_speedLutValid = false;
};

}  // namespace engine
