/*
 * Builds a complete race in code, without a level template: a track mesh along a spline, obstacle
 * rows, a trampoline, a speed-up zone, walls, a finish, optional cameras, and the riders.
 * Everything is placed by distance along the path and sideways lane, and hangs under one root
 * object. The path must exist first, because all later distances derive from its measured length.
 * The referee and ride camera are made before the riders, which take them at creation, and the
 * cameras are aimed at the player afterwards.
 */
#include "game/race/SampleRaceLevel.h"

#include "engine/camera/Cameras.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineFollower.h"
#include "game/race/BotBehaviour.h"
#include "game/race/FinishComponent.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/ObstacleBehaviour.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RaceAutopilot.h"
#include "game/race/RiderFactory.h"
#include "game/race/SpeedUpZoneBehaviour.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

constexpr float kTrackHalfWidth = 7.0f;

// The sample race cannot run without its riders; their templates' faults are logged already.
template <class Rider>
Rider& Require(Rider* rider) {
    // Throws rather than returning, so the rest of the build can use riders as references without
    // null checks.
    if (!rider) {
        throw engine::Argument("the sample race's rider templates cannot be used");
    }
    return *rider;
}

std::shared_ptr<engine::Material> Colour(float r, float g, float b) {
    auto material = engine::Material::Create("Lit");
    material->SetColor(glm::vec4(r, g, b, 1.0f));
    return material;
}

struct TrackFrame {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 right;
};

// Turns a distance, lane and height into a world place. For a path heading along +z with up at +y,
// the cross product gives +x, so positive lanes lie on that side. The up and travel directions
// must not be parallel, or there is no sideways vector to normalize.
TrackFrame FrameAt(const engine::SplinePath& path, float distance, float lane, float height) {
    const engine::SplineSample sample = path.Evaluate(distance);
    const glm::vec3 right = glm::normalize(glm::cross(sample.up, sample.direction));
    return {sample.position + right * lane + sample.up * height, path.RotationAt(distance), right};
}

// Lifts the box by half its height, so that its underside rests on the path: a box 1.6 high has
// its centre at 0.8. Collider and mesh take the same size and so match.
engine::SceneObject& Piece(engine::World& world, engine::Transform& parent, const char* name,
                           const engine::SplinePath& path, float distance, float lane,
                           const glm::vec3& size, const std::shared_ptr<engine::Material>& look) {
    engine::SceneObject& object = world.CreateObject(name, &parent);
    const TrackFrame frame = FrameAt(path, distance, lane, size.y * 0.5f);
    object.GetTransform().SetPositionAndRotation(frame.position, frame.rotation);
    object.AddComponent<engine::BoxCollider>().size = size;
    object.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube(size), look);
    return object;
}

void BuildTrack(engine::World& world, engine::SceneObject& root, engine::SplinePath& path,
                float length, bool curves) {
    std::vector<glm::vec3> points;
    const float bend = curves ? 1.0f : 0.0f;
    // Points come every 40 units, and the small margin keeps the last one when the length is a
    // multiple of 40. A length of 100 gives points at 0, 40 and 80 only, so the track ends short
    // of the request.
    for (float z = 0.0f; z <= length + 1e-3f; z += 40.0f) {
        points.push_back({bend * 6.0f * std::sin(z / 70.0f), bend * 1.2f * std::sin(z / 50.0f), z});
    }
    path.SetPoints(points);

    std::vector<engine::RibbonPoint> ribbon;
    const float pathLength = path.Length();
    for (float d = 0.0f; d < pathLength; d += 2.0f) {
        ribbon.push_back({path.PositionAt(d), {0, 1, 0}});
    }
    // The loop stops short of the end, so the end point is added exactly once: a path 401 long is
    // sampled at 0, 2 and so on to 400, then at 401.
    ribbon.push_back({path.PositionAt(pathLength), {0, 1, 0}});
    engine::RibbonShape shape;
    shape.width = 2.0f * kTrackHalfWidth;
    const std::shared_ptr<engine::Mesh> surface = engine::Mesh::Ribbon(ribbon, shape);

    // The collision mesh reuses the visible ribbon's vertices and indices, so riders' ground casts
    // meet the same surface that is drawn.
    auto ground = std::make_shared<engine::TriangleMesh>();
    for (const engine::Vertex& vertex : surface->vertices) {
        ground->vertices.push_back(vertex.position);
    }
    ground->indices = surface->indices;
    engine::SceneObject& track = world.CreateObject("Ground", &root.GetTransform());
    // The riders' ground cast looks for this layer; on another one they would find no track.
    track.SetLayer(RaceLayers::kGround);
    track.AddComponent<engine::MeshCollider>().sharedMesh = ground;
    track.AddComponent<engine::MeshRenderer>(surface, Colour(0.32f, 0.34f, 0.4f));
}

}  // namespace

SampleRace BuildSampleRaceLevel(engine::World& world, const SampleRaceOptions& options) {
    // Seeded before any draw, so the same seed and options give the same obstacle rows.
    engine::Random::InitState(options.seed);
    SampleRace race;
    engine::SceneObject& root = world.CreateObject("SampleLevel");
    race.root = root;
    engine::Transform& parent = root.GetTransform();
    auto& path = root.AddComponent<engine::SplinePath>();
    race.path = path;
    BuildTrack(world, root, path, options.length, options.curves);
    // Measured from the finished path, since curves and the 40-unit spacing make it differ from
    // the requested length.
    const float length = path.Length();
    race.finishDistance = length - 20.0f;

    engine::SceneObject& refereeObject = world.CreateObject("LevelBehaviour", &parent);
    LevelBehaviour& referee = refereeObject.AddComponent<LevelBehaviour>();
    race.referee = referee;

    // Obstacle rows, each with a free lane that drifts from row to row.
    const auto warning = Colour(1.0f, 0.42f, 0.05f);
    // These places scale with the track: at a length of 400 the trampoline is at 140, the zone at
    // 220 and the walls run from 288 to 312.
    const float trampolineAt = length * 0.35f;
    const float zoneAt = length * 0.55f;
    const float wallsFrom = length * 0.72f;
    const float wallsTo = wallsFrom + 24.0f;
    float free = 0.0f;
    // Rows keep clear of the start, where riders stand near distance 8, and end 25 units before
    // the finish line.
    for (float at = 75.0f; at < race.finishDistance - 25.0f; at += 24.0f) {
        // A jumping rider's collider stays on the ground: the landing stretch stays clear.
        const bool jumpStretch = at > trampolineAt - 12.0f && at < trampolineAt + 45.0f;
        // At a length of 400 the rows at 147 and 171 fall in the landing stretch and the one at
        // 219 in the zone, so all three are left out. A skipped row draws no random number, and
        // the free lane does not drift.
        if (jumpStretch || std::abs(at - zoneAt) < 8.0f) {
            continue;
        }
        // A row moves the gap by at most 2 units, so a rider can follow it from one row to the
        // next; the clamp holds it on the part of the track where rocks stand.
        free = std::clamp(free + engine::Random::Range(-2.0f, 2.0f), -2.5f, 2.5f);
        // Six lanes from -3.75 to 3.75. With the gap at 0, the lanes at -0.75 and 0.75 stay empty
        // and rocks stand at 2.25 and 3.75 on both sides, which leaves 3.5 units between the inner
        // rocks.
        for (float lane = -3.75f; lane <= 3.8f; lane += 1.5f) {
            if (std::abs(lane - free) < 1.6f) {
                continue;
            }
            engine::SceneObject& rock =
                Piece(world, parent, "Obstacle", path, at, lane, {1.0f, 1.0f, 1.0f}, warning);
            rock.AddComponent<ObstacleBehaviour>();
            ++race.obstacleCount;
        }
    }

    engine::SceneObject& trampoline = Piece(world, parent, "Trampoline", path, trampolineAt, 0.0f,
                                            {9.0f, 0.3f, 2.0f}, Colour(0.2f, 0.85f, 1.0f));
    trampoline.SetTag("Trampoline");
    // A trigger, so riders pass through it instead of running into its side.
    trampoline.GetComponent<engine::BoxCollider>()->isTrigger = true;

    engine::SceneObject& zone = Piece(world, parent, "SpeedUpZone", path, zoneAt, 0.0f,
                                      {3.0f, 0.4f, 6.0f}, Colour(0.3f, 1.0f, 0.3f));
    zone.AddComponent<SpeedUpZoneBehaviour>();

    const auto wallLook = Colour(0.85f, 0.85f, 0.9f);
    // Each piece is 4 long and the next starts 4 further on, so on a straight track they join into
    // one wall on either side.
    for (float at = wallsFrom; at < wallsTo; at += 4.0f) {
        for (float lane : {-4.9f, 4.9f}) {
            Piece(world, parent, "Wall", path, at, lane, {0.3f, 1.6f, 4.0f}, wallLook)
                .SetTag("DontRotationGO");
        }
    }

    // The finish: a trigger across the track, its follower 20 units on (the finish offset).
    engine::SceneObject& finishLine = world.CreateObject("FinishLine", &parent);
    auto& finishFollower = finishLine.AddComponent<engine::SplineFollower>();
    finishFollower.spline = path;
    // The follower only marks a place on the path and must not travel along it by itself.
    finishFollower.follow = false;
    // The finish lies 20 units before the path's end, so this mark falls on the end itself.
    finishFollower.SetDistance(race.finishDistance + 20.0f);
    engine::SceneObject& finish =
        Piece(world, parent, "Finish", path, race.finishDistance, 0.0f,
              {2.0f * kTrackHalfWidth, 4.0f, 4.0f}, Colour(1.0f, 1.0f, 1.0f));
    finish.GetComponent<engine::BoxCollider>()->isTrigger = true;
    // Only the trigger is wanted here; the two arch posts show where the line is.
    finish.GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    finish.AddComponent<FinishComponent>().finishController = finishFollower;
    Piece(world, parent, "ArchL", path, race.finishDistance, -kTrackHalfWidth, {0.5f, 5.0f, 0.5f},
          warning);
    Piece(world, parent, "ArchR", path, race.finishDistance, kTrackHalfWidth, {0.5f, 5.0f, 0.5f},
          warning);

    // Stays null without cameras, in which case the player gets no camera and its wind effect is
    // turned off.
    engine::VirtualCamera* rideCamera = nullptr;
    if (options.withCameras) {
        engine::SceneObject& cameraObject = world.CreateObject("MainCamera", &parent);
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        cameraObject.AddComponent<engine::CameraBrain>();
        const TrackFrame start = FrameAt(path, 0.0f, 0.0f, 6.0f);
        cameraObject.GetTransform().SetPosition(start.position);
        rideCamera =
            &world.CreateObject("RideCamera", &parent).AddComponent<engine::VirtualCamera>();
        rideCamera->priority = 10;
        rideCamera->followOffset = {0.0f, 5.0f, -9.0f};
        rideCamera->followSpace = engine::FollowSpace::Target;
        rideCamera->followDamping = {0.2f, 0.3f, 0.1f};
        auto& finishCamera =
            world.CreateObject("FinishCamera", &parent).AddComponent<engine::VirtualCamera>();
        finishCamera.priority = 5;
        // Stands 14 units past the line, 4 to the side and 3 up, so it looks back at the player
        // coming in.
        const TrackFrame finishView = FrameAt(path, race.finishDistance + 14.0f, 4.0f, 3.0f);
        finishCamera.GetTransform().SetPosition(finishView.position);
        referee.finishCamera = finishCamera;
    }

    RiderSetup setup;
    setup.path = path;
    setup.levelBehaviour = referee;
    setup.withBody = options.withBodies;
    setup.neighbourCheckDelay = options.neighbourCheckDelay;
    setup.startDistance = 8.0f;
    setup.lane = 0.0f;
    // Made before the bots, since each of them is given the player's transform.
    PlayerBehaviour& player = Require(CreatePlayerRider(world, &parent, setup, rideCamera));
    race.player = player;
    if (rideCamera) {
        rideCamera->follow = RiderRoot(player).GetTransform();
        rideCamera->lookAt = player.GetTransform();
        // Comes after both targets are set, so the ride camera starts behind the player instead of
        // travelling there from where it was created.
        rideCamera->SnapToTargets();
        if (engine::VirtualCamera* finishCamera = referee.finishCamera.Get()) {
            finishCamera->lookAt = player.GetTransform();
        }
    }
    static const float kLanes[] = {-3.0f, 3.0f, -1.5f, 1.5f};
    for (int b = 0; b < options.bots; ++b) {
        setup.lane = kLanes[b % 4];
        // Integer division puts four bots in a row and sets each further row 1.5 units back: bot 5
        // takes lane 3 at distance 6.5.
        setup.startDistance = 8.0f - 1.5f * static_cast<float>(b / 4);
        setup.palette = b;
        race.bots.push_back(Require(CreateBotRider(world, &parent, setup, &player.GetTransform())));
    }
    if (options.autopilot) {
        auto& autopilot = world.CreateObject("Autopilot", &parent).AddComponent<RaceAutopilot>();
        autopilot.player = player;
        race.autopilot = autopilot;
    }
    return race;
}
