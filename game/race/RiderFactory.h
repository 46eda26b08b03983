#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/spline/SplinePath.h"
#include "game/core/GameSettingsAssets.h"

#include <memory>
#include <string>

class BaseCharacterBehaviour;
class BotBehaviour;
class LevelBehaviour;
class PlayerBehaviour;

// Layers the race relies on: the track's ground (what the riders' ground cast hits) and the
// riders' own colliders.
namespace RaceLayers {
constexpr int kGround = 8;
constexpr int kRiders = 9;
}  // namespace RaceLayers

// The colours of one rider: its paint (suit, helmet) and its wheel.
struct RiderLook {
    engine::Color paint{1.0f, 0.85f, 0.1f, 1.0f};
    engine::Color wheel{1.0f, 0.95f, 0.3f, 1.0f};

    // The player's colours: the brightest on the track, the same on every level.
    static RiderLook Player();
    // A bot's colours, each index clearly different from the others and from the player's.
    static RiderLook Bot(int index);
};

// Where and how a rider is made. Its animation data comes from the game's assets folder
// (engine::AssetDatabase::Main()).
struct RiderSetup {
    engine::Handle<engine::SplinePath> path;
    engine::Handle<LevelBehaviour> levelBehaviour;
    float startDistance = 0.0f;  // along the path
    float lane = 0.0f;           // sideways offset
    RiderLook look;
    std::shared_ptr<TransportSettings> transportSettings;  // none: the defaults
    bool withBody = true;  // off: the rider rides without its animated body (a bare race)
    // Seconds between two neighbour checks (riders pushing each other aside); 0 turns it off.
    float neighbourCheckDelay = 0.1f;
};

// The riders' templates, built in code. Each returns the rider component; its object tree is
//   <name> (SplineFollower)
//     Character (the rider, EffectsController, AnimationController, capsule, CollisionDetector)
//       Body (turned and flipped)  ->  Model (Animator, BipedIK, IKCharUpdater): wheel, seat
//                                      post, torso, head, arms, legs; IKTargets (Animator)
//       Trail, Smoke, Wind, Crown
//     LookTarget, Probes (ProbeA, ProbeB), ProbeC
// The objects are made inactive and switched on once every reference is set.
PlayerBehaviour& CreatePlayerRider(engine::World& world, engine::Transform* parent,
                                   const RiderSetup& setup,
                                   engine::VirtualCamera* playerCamera = nullptr);
BotBehaviour& CreateBotRider(engine::World& world, engine::Transform* parent,
                             const RiderSetup& setup, engine::Transform* player);

// The object a rider's follower moves (the root of its tree).
engine::SceneObject& RiderRoot(BaseCharacterBehaviour& rider);
