#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kTrackLength = 900.0f;

// One track piece: a 10 by `length` strip of quads at y = 0, centred on its origin.
std::shared_ptr<engine::TriangleMesh> TrackPiece(float length) {
    auto mesh = std::make_shared<engine::TriangleMesh>();
    const int across = 4;
    const int along = 8;
    for (int z = 0; z <= along; ++z) {
        for (int x = 0; x <= across; ++x) {
            mesh->vertices.push_back({-5.0f + 10.0f * static_cast<float>(x) / across, 0.0f,
                                      length * (static_cast<float>(z) / along - 0.5f)});
        }
    }
    for (uint32_t z = 0; z < along; ++z) {
        for (uint32_t x = 0; x < across; ++x) {
            const uint32_t a = z * (across + 1) + x;
            const uint32_t b = a + across + 1;
            mesh->indices.insert(mesh->indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    return mesh;
}

// A level of `count` static colliders: track pieces along +z (one shared mesh, as pieces
// of one template) and obstacles of every shape scattered over the lane range on them.
void BuildLevel(engine::World& world, int count) {
    engine::Random::InitState(7);
    const int tiles = count / 5;
    const auto piece = TrackPiece(kTrackLength / static_cast<float>(tiles));
    for (int i = 0; i < tiles; ++i) {
        engine::SceneObject& tile = world.CreateObject("Track");
        tile.GetTransform().SetPosition(
            {0, 0, kTrackLength * (static_cast<float>(i) + 0.5f) / static_cast<float>(tiles)});
        tile.AddComponent<engine::MeshCollider>().sharedMesh = piece;
    }
    for (int i = tiles; i < count; ++i) {
        engine::SceneObject& obstacle = world.CreateObject("Obstacle");
        obstacle.GetTransform().SetPosition(
            {engine::Random::Range(-4.5f, 4.5f), 0.5f, engine::Random::Range(0.0f, kTrackLength)});
        switch (i % 3) {
            case 0:
                obstacle.AddComponent<engine::BoxCollider>();
                break;
            case 1:
                obstacle.AddComponent<engine::SphereCollider>();
                break;
            default:
                obstacle.AddComponent<engine::CapsuleCollider>().direction = 0;
                break;
        }
    }
    // A few steps, as a level gets in play, let the broadphase settle its static tree.
    for (int i = 0; i < 600; ++i) {
        world.GetSystem<engine::PhysicsWorld>().Simulate();
    }
}

std::vector<glm::vec3> ProbeOrigins() {
    std::vector<glm::vec3> origins;
    for (int i = 0; i < 64; ++i) {
        origins.push_back(
            {engine::Random::Range(-4.5f, 4.5f), 2.0f, engine::Random::Range(0.0f, kTrackLength)});
    }
    return origins;
}

// The rider's ground cast: a thin sphere down from above the track.
void BM_SphereCast(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    BuildLevel(world, static_cast<int>(state.range(0)));
    auto& physics = world.GetSystem<engine::PhysicsWorld>();
    const std::vector<glm::vec3> origins = ProbeOrigins();
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        hits += physics.SphereCast(origins[next], 0.1f, {0, -1, 0}, hit, 30.0f) ? 1 : 0;
        next = (next + 1) % origins.size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_SphereCast)->Arg(500);

// The rider's lean ray: unlimited length, default layers.
void BM_RayCast(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    BuildLevel(world, static_cast<int>(state.range(0)));
    auto& physics = world.GetSystem<engine::PhysicsWorld>();
    const std::vector<glm::vec3> origins = ProbeOrigins();
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        hits += physics.Raycast(origins[next], {0.2f, -1, 0}, hit) ? 1 : 0;
        next = (next + 1) % origins.size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_RayCast)->Arg(500);

// A level's track as the game builds it: one slab ribbon along a winding, rolling path,
// a point every 2 m, as one mesh collider (one tree of many thousand triangles).
void BuildTrack(engine::World& world) {
    std::vector<engine::RibbonPoint> path;
    for (float z = 0.0f; z <= kTrackLength; z += 2.0f) {
        engine::RibbonPoint point;
        point.position = {12.0f * std::sin(z / 90.0f), 6.0f * std::sin(z / 45.0f), z};
        path.push_back(point);
    }
    engine::RibbonShape shape;
    shape.width = 11.0f;
    shape.thickness = 0.3f;
    const std::shared_ptr<engine::Mesh> surface = engine::Mesh::Ribbon(path, shape);
    std::vector<glm::vec3> vertices;
    for (const engine::Vertex& vertex : surface->vertices) {
        vertices.push_back(vertex.position);
    }
    engine::SceneObject& track = world.CreateObject("Track");
    track.AddComponent<engine::MeshCollider>().sharedMesh =
        std::make_shared<engine::TriangleMesh>(std::move(vertices), surface->indices);
    world.GetSystem<engine::PhysicsWorld>().SyncTransforms();
}

// A rider's probes over that track: the ground cast down from 1.5 m above the path and the
// unlimited lean ray sideways and down.
void BM_TrackProbes(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    BuildTrack(world);
    auto& physics = world.GetSystem<engine::PhysicsWorld>();
    engine::Random::InitState(11);
    std::vector<glm::vec3> origins;
    for (int i = 0; i < 64; ++i) {
        const float z = engine::Random::Range(0.0f, kTrackLength);
        origins.push_back({12.0f * std::sin(z / 90.0f) + engine::Random::Range(-4.0f, 4.0f),
                           6.0f * std::sin(z / 45.0f) + 1.5f, z});
    }
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        engine::RaycastHit hit;
        hits += physics.SphereCast(origins[next], 0.1f, {0, -1, 0}, hit, 30.0f) ? 1 : 0;
        hits += physics.Raycast(origins[next], {0.3f, -1, 0}, hit) ? 1 : 0;
        next = (next + 1) % origins.size();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_TrackProbes);

// Riders on bodies ride through the level; one fixed step syncs, detects and delivers.
class HitCounter : public engine::Component, public engine::ContactListener {
public:
    void OnTouchSolid(const engine::Collision&) override { ++hits; }
    void OnTouchTrigger(engine::Collider&) override { ++hits; }
    int hits = 0;
};

void BM_ContactStep(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    BuildLevel(world, 500);
    auto& physics = world.GetSystem<engine::PhysicsWorld>();
    std::vector<engine::Transform*> riders;
    std::vector<HitCounter*> counters;
    for (int i = 0; i < state.range(0); ++i) {
        engine::SceneObject& rider = world.CreateObject("Rider");
        rider.AddComponent<engine::Rigidbody>();
        auto& capsule = rider.AddComponent<engine::CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.6f;
        counters.push_back(&rider.AddComponent<HitCounter>());
        rider.GetTransform().SetPosition({-4.0f + 1.6f * static_cast<float>(i), 0.85f, 0});
        riders.push_back(&rider.GetTransform());
    }
    const float step = 25.0f * 0.02f;  // top speed over one fixed step
    for (auto _ : state) {
        for (engine::Transform* rider : riders) {
            glm::vec3 position = rider->Position();
            position.z = position.z + step > kTrackLength ? 0.0f : position.z + step;
            rider->SetPosition(position);
        }
        physics.Simulate();
    }
    int hits = 0;
    for (HitCounter* counter : counters) {
        hits += counter->hits;
    }
    state.counters["contacts"] = static_cast<double>(hits);
}
BENCHMARK(BM_ContactStep)->Arg(6);

}  // namespace
