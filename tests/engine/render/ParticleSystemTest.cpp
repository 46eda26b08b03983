/*
 * Steps particle systems through a known number of frames and checks how many particles live,
 * where they are and what colour they get. Each test takes a system from the fixture's Make(),
 * tunes its public settings and then advances time with Frames(), where 60 frames make one second.
 * Counts are therefore rate times time, as long as the lifetime outlasts the run. Particles come
 * from the rate, from bursts or straight from Emit(), and some checks read positions or colours
 * without stepping a frame in between.
 */
#include "engine/render/ParticleSystem.h"
#include "support/TestWorld.h"

#include <glm/gtc/quaternion.hpp>

namespace {

using engine::ParticleSystem;

class Particles : public TestWorld {
protected:
    // Hides the base class's Make, hence the qualified call inside. Zero speed keeps particles
    // where they were born unless a test sets a speed.
    ParticleSystem& Make(float rate, float lifetime = 1.0f) {
        auto& system = TestWorld::Make("Particles").AddComponent<ParticleSystem>();
        system.emission.rateOverTime = rate;
        system.main.startLifetime = lifetime;
        system.main.startSpeed = 0.0f;
        return system;
    }
};

TEST_F(Particles, RateOverTimeEmitsThatManyPerSecond) {
    // The 10 s lifetime outlasts the run, so the count equals what was emitted: 30 after 1 s and
    // 45 after 1.5 s.
    auto& system = Make(30.0f, 10.0f);
    Frames(60);
    EXPECT_EQ(system.ParticleCount(), 30);
    Frames(30);
    EXPECT_EQ(system.ParticleCount(), 45);
}

TEST_F(Particles, BurstsFireAtTheirTimeAndRepeat) {
    auto& system = Make(0.0f, 10.0f);
    system.emission.bursts.push_back({0.0f, 20});
    system.emission.bursts.push_back({0.51f, 5, 3, 0.25f});  // at 0.51, 0.76 and 1.01 s
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 20);
    Frames(29);  // up to 0.5 s
    EXPECT_EQ(system.ParticleCount(), 20);
    // Frame 31 ends at about 0.517 s, just past the burst at 0.51 s. A burst at exactly 0.5 s
    // would leave rounding to decide the frame.
    Frames(1);
    EXPECT_EQ(system.ParticleCount(), 25);
    Frames(60);
    // At about 1.52 s all three rounds have fired: 20 + 3 * 5 = 35.
    EXPECT_EQ(system.ParticleCount(), 35);
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
    auto& system = Make(0.0f, 0.5f);
    system.Emit(10);
    // 29 frames are 0.483 s and 31 are 0.517 s, so neither check falls on the 0.5 s limit itself.
    Frames(29);
    EXPECT_EQ(system.ParticleCount(), 10);
    Frames(2);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(Particles, StopEndsEmissionAndPlayingOnceTheLastParticleDies) {
    auto& system = Make(60.0f, 0.25f);
    Frames(30);
    EXPECT_TRUE(system.IsEmitting());
    system.Stop();
    const int left = system.ParticleCount();
    EXPECT_GT(left, 0);
    EXPECT_TRUE(system.IsPlaying());
    Frames(1);
    EXPECT_LE(system.ParticleCount(), left);
    // With the frame above this makes 0.35 s since Stop(), longer than the 0.25 s that the
    // youngest particle can live.
    Frames(20);
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
    system.Play();
    Frames(10);
    EXPECT_GT(system.ParticleCount(), 0);
    // Unlike the plain Stop() above, this empties the system at once, without a frame in between.
    system.Stop(engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(Particles, ANonLoopingSystemEmitsForItsDurationOnly) {
    auto& system = Make(60.0f, 100.0f);
    system.main.loop = false;
    system.main.duration = 1.0f;
    Frames(120);
    // Two seconds pass, but emission ends after the first: 60 per second * 1 s. The 100 s lifetime
    // keeps those particles, and so the system, alive.
    EXPECT_EQ(system.ParticleCount(), 60);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive());
}

TEST_F(Particles, PoolNeverGrowsPastMaxParticles) {
    auto& system = Make(1000.0f, 100.0f);
    system.main.maxParticles = 50;
    Frames(60);
    EXPECT_EQ(system.ParticleCount(), 50);
}

TEST_F(Particles, WorldSpaceParticlesStayBehindLocalOnesFollow) {
    auto& local = Make(0.0f, 10.0f);
    auto& inWorld = Make(0.0f, 10.0f);
    inWorld.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Without a shape the particles start exactly at the object's origin, which allows the exact
    // comparisons below.
    local.shape.enabled = inWorld.shape.enabled = false;
    local.Emit(1);
    inWorld.Emit(1);
    local.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    inWorld.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_EQ(local.ParticleWorldPosition(0), glm::vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(inWorld.ParticleWorldPosition(0), glm::vec3(0.0f));
}

TEST_F(Particles, SpeedMovesAlongTheObjectsForwardAndGravityPullsDown) {
    auto& system = Make(0.0f, 10.0f);
    system.shape.enabled = false;
    system.main.startSpeed = 2.0f;
    system.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    system.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // forward is +x
    system.Emit(1);
    Frames(30);
    // Speed 2 for 30 frames, or 0.5 s, gives 1 unit.
    EXPECT_NEAR(system.ParticleWorldPosition(0).x, 1.0f, 1e-4f);
    EXPECT_NEAR(system.ParticleWorldPosition(0).z, 0.0f, 1e-4f);
    // Set after the particle was emitted, so gravity must act on living particles too. A fall from
    // rest at 9.81 covers about 1.2 units in 0.5 s, more than the 1 unit asked for.
    system.main.gravityModifier = 1.0f;
    const float y = system.ParticleWorldPosition(0).y;
    Frames(30);
    EXPECT_LT(system.ParticleWorldPosition(0).y, y - 1.0f);
}

TEST_F(Particles, ColoursCombineStartOverLifetimeAndSpeed) {
    auto& system = Make(0.0f, 1.0f);
    system.shape.enabled = false;
    system.main.startColor = glm::vec4(1.0f, 0.5f, 1.0f, 1.0f);
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color = engine::ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
    system.Emit(1);
    Frames(30);  // half way through its life
    engine::ParticleInstance out[4];
    ASSERT_EQ(system.BuildInstances(out, 4), 1);
    // Alpha runs from 1 to 0 over 1 s; the tolerance is a little more than one frame's change of
    // 1/60.
    EXPECT_NEAR(out[0].color.a, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(out[0].color.g, 0.5f);
    // By speed: a still particle takes the gradient's start.
    system.colorBySpeed.enabled = true;
    system.colorBySpeed.color = engine::ColorGradient::Between({0, 0, 0, 1}, {1, 1, 1, 1});
    system.colorBySpeed.range = {0.0f, 10.0f};
    // No frame passes here: the instances are built again from the present settings. The factors
    // multiply, so the black start of the speed gradient turns red to 0.
    ASSERT_EQ(system.BuildInstances(out, 4), 1);
    EXPECT_FLOAT_EQ(out[0].color.r, 0.0f);
}

TEST_F(Particles, EmittingLeavesTheGlobalRandomSequenceAlone) {
    engine::Random::InitState(42);
    // The first value after seeding with 42 is the reference. The seed is then set again, and a
    // single global draw by the emitter would shift the value read at the end.
    const float expected = engine::Random::Value();
    engine::Random::InitState(42);
    auto& system = Make(500.0f);
    system.shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    Frames(10);
    EXPECT_GT(system.ParticleCount(), 0);
    EXPECT_EQ(engine::Random::Value(), expected);
}

}  // namespace
