/*
 * Times two things: whole frames of a synthetic level drawn into an offscreen window, and the
 * stepping of one particle system without a window. For the frame test, BuildLevel fills the world
 * first, then an Application ties world and window together and is stepped a few times before the
 * timing begins. The timed loop steps the application and waits for the device each time, and the
 * counters are read once the loop is over. The particle test holds its particle count steady, so
 * that its iterations do comparable work.
 */
#include "engine/core/Core.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

using namespace engine;

// A level-like scene: a curving track ribbon, six riders of a few parts each, and track
// objects up to 500 renderers in all, with sky, fog, a sun, trails and particles.
void BuildLevel(World& world) {
    auto& settings = RenderSystem::Of(world).Settings();
    settings.fog = true;
    settings.fogColor = {0.85f, 0.8f, 0.9f, 1.0f};
    settings.fogStartDistance = 30.0f;
    settings.fogEndDistance = 160.0f;
    settings.skybox = Material::Create("Sky/Gradient");

    auto& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.GetTransform().SetPosition({0.0f, 6.0f, -10.0f});
    cameraObject.GetTransform().SetEulerAngles({20.0f, 0.0f, 0.0f});
    cameraObject.AddComponent<Camera>();
    auto& sun = world.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.AddComponent<Light>();

    // 201 points, 2 units apart, run from z = 0 to z = 400. The sine swings the track up to 8
    // units to either side, through about one and a quarter waves (400 * 0.02 = 8 radians).
    std::vector<RibbonPoint> path;
    for (int i = 0; i <= 200; ++i) {
        const float z = static_cast<float>(i) * 2.0f;
        path.push_back({{std::sin(z * 0.02f) * 8.0f, 0.0f, z}, {0.0f, 1.0f, 0.0f}});
    }
    RibbonShape road;
    road.width = 10.0f;
    road.thickness = 0.5f;
    world.CreateObject("Track").AddComponent<MeshRenderer>(Mesh::Ribbon(path, road),
                                                           Material::Create("Lit"));

    // Starts at 1 for the track. The riders add 6 * 5 = 30, so the obstacle loop below begins at
    // 31 and makes 469 objects to reach 500. Trails and particle systems are not counted.
    int renderers = 1;
    auto lit = Material::Create("Lit");
    const PrimitiveType riderParts[] = {PrimitiveType::Torus, PrimitiveType::Capsule,
                                        PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                        PrimitiveType::Cylinder};
    for (int r = 0; r < 6; ++r) {
        auto& rider = world.CreateObject("Rider");
        rider.GetTransform().SetPosition({static_cast<float>(r) * 1.6f - 4.0f, 0.0f, 2.0f});
        for (size_t p = 0; p < std::size(riderParts); ++p) {
            auto& part = world.CreateObject("Part", &rider.GetTransform());
            part.GetTransform().SetLocalPosition({0.0f, 0.5f + static_cast<float>(p) * 0.4f, 0.0f});
            part.GetTransform().SetLocalScale(glm::vec3(0.5f));
            auto& renderer = part.AddComponent<MeshRenderer>(Mesh::Primitive(riderParts[p]), lit);
            // The float divisor keeps r / 6.0f from truncating to 0: red climbs from 0 to 5/6
            // across the riders while blue falls from 1 to 1/6.
            renderer.GetMaterial().SetColor("_BaseColor", {r / 6.0f, 0.4f, 1.0f - r / 6.0f, 1.0f});
            ++renderers;
        }
        auto& trail = rider.AddComponent<TrailRenderer>();
        trail.time = 0.5f;
    }
    const PrimitiveType props[] = {PrimitiveType::Cube, PrimitiveType::Cylinder,
                                   PrimitiveType::Sphere, PrimitiveType::Capsule};
    // i places the obstacle while renderers ends the loop, so adding rider parts means fewer
    // obstacles, not a bigger scene. The last one, i = 468, lies at z = 380.4, still on the 400
    // long track.
    for (int i = 0; renderers < 500; ++i, ++renderers) {
        auto& prop = world.CreateObject("Obstacle");
        const float z = 6.0f + static_cast<float>(i) * 0.8f;
        // The same sine as the track's keeps obstacles on its curve; i % 9 - 4 then spreads them
        // from -4 to 4 across, inside the half width of 5.
        prop.GetTransform().SetPosition(
            {std::sin(z * 0.02f) * 8.0f + static_cast<float>(i % 9) - 4.0f, 0.5f, z});
        auto& renderer = prop.AddComponent<MeshRenderer>(Mesh::Primitive(props[i % 4]), lit);
        if (i % 3 == 0) {
            renderer.GetMaterial().SetColor("_BaseColor", {1.0f, 0.3f, 0.1f, 1.0f});
        }
    }
    // At 100 particles a second living 1 s each, an emitter settles at about 100 live particles.
    for (int i = 0; i < 2; ++i) {
        auto& smoke = world.CreateObject("Smoke").AddComponent<ParticleSystem>();
        smoke.GetTransform().SetPosition({static_cast<float>(i) * 3.0f - 1.5f, 0.5f, 3.0f});
        smoke.main.startSize = 0.5f;
        smoke.main.startLifetime = 1.0f;
        smoke.main.startSpeed = 2.0f;
        smoke.emission.rateOverTime = 100.0f;
    }
}

void BM_RenderFrame(benchmark::State& state) {
    // Set before the window is made, because SDL reads it when its video starts. The final 0
    // leaves a value already in the environment in force.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Log::SetConsoleEnabled(false);
    std::string error;
    auto window = Window::Create({.offscreen = true}, &error);
    if (!window) {
        state.SkipWithError(("no offscreen GL context: " + error).c_str());
        return;
    }
    // Declared after the window, so the application and the world are destroyed while the window
    // still exists.
    World world;
    BuildLevel(world);
    Application app(world, window.get());
    for (int i = 0; i < 5; ++i) {  // shaders compile, buffers fill
        app.Step();
    }
    // Waits out the GPU work queued by the warm-up frames, so the first timed frame doesn't pay
    // for it.
    window->Device().Finish();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        app.Step();
        // Inside the measured span, so the figure covers the drawing itself and not just the
        // handing over of commands.
        window->Device().Finish();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // These figures describe the last frame drawn and are not averages over the run; only
    // ms_per_frame is a mean.
    const RenderStats& stats = RenderSystem::Of(world).LastFrameStats();
    state.counters["ms_per_frame"] = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["culled"] = stats.culled;
    state.counters["draw_calls"] = window->Device().LastFrameDrawCalls();
    state.counters["renderers"] = static_cast<double>(RenderSystem::Of(world).RendererCount());
    state.counters["batches"] = stats.meshBatches;
    Log::SetConsoleEnabled(true);
}
// Real time counts here because waiting for the GPU may use little CPU time, which would make
// frames look too cheap.
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParticleUpdate(benchmark::State& state) {
    World world;
    auto& system = world.CreateObject("Particles").AddComponent<ParticleSystem>();
    const int count = static_cast<int>(state.range(0));
    system.main.maxParticles = count;
    // With such a long life and no emission over time, steps of 1/60 s neither retire nor add
    // particles, so the burst from Emit stays the load throughout.
    system.main.startLifetime = 1e9f;
    system.main.startSpeed = {1.0f, 3.0f};
    system.main.gravityModifier = 0.2f;
    system.emission.rateOverTime = 0.0f;
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color = ColorGradient::Between({1, 1, 1, 1}, {1, 0.5f, 0, 0});
    system.colorBySpeed.enabled = true;
    system.colorBySpeed.color = ColorGradient::Between({0.5f, 0.5f, 0.5f, 1}, {1, 1, 1, 1});
    system.colorBySpeed.range = {0.0f, 5.0f};
    system.sizeOverLifetime.enabled = true;
    system.shape.shapeType = ParticleSystemShapeType::Sphere;
    system.Emit(count);
    // Allocated once and sized to the particle limit, the same count that BuildInstances is given
    // as its bound.
    std::vector<ParticleInstance> instances(static_cast<size_t>(count));
    for (auto _ : state) {
        system.Simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(system.BuildInstances(instances.data(), count));
    }
    state.counters["particles"] = system.ParticleCount();
}
BENCHMARK(BM_ParticleUpdate)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
