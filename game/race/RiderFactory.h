#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/spline/SplinePath.h"
#include "game/core/GameSettingsAssets.h"

#include <memory>
#include <string>

namespace engine {
class AssetDatabase;
}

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

// The riders' templates, under the game's assets folder.
namespace RiderTemplates {
constexpr const char* kPlayer = "templates/riders/Player.json";
constexpr const char* kBot = "templates/riders/Bot.json";
}  // namespace RiderTemplates

// Where and how a rider is placed.
struct RiderSetup {
    engine::Handle<engine::SplinePath> path;
    engine::Handle<LevelBehaviour> levelBehaviour;
    float startDistance = 0.0f;  // along the path
    float lane = 0.0f;           // sideways offset
    int palette = 0;             // which of the template's colours the rider wears
    std::shared_ptr<TransportSettings> transportSettings;  // none: the template's, else defaults
    bool withBody = true;  // off: the rider rides without its animated body (a bare race)
    // Seconds between two neighbour checks (riders pushing each other aside); 0 turns it off.
    float neighbourCheckDelay = 0.1f;
    // The template file; empty: the standard one of the rider's kind.
    std::string templatePath;
    // Where the file is looked up; none: the game's assets (engine::AssetDatabase::Main()).
    engine::AssetDatabase* assets = nullptr;
};

// A rider made from its template. The template's tree, which the rider expects:
//   <root> (SplineFollower)
//     Character (the rider, EffectsController, AnimationController, capsule, CollisionDetector,
//                RiderColors)
//       Body (turned and flipped)  ->  the animated model
//       Trail, Smoke, Wind, Crown
//     LookTarget, Probes (ProbeA, ProbeB), ProbeC
// The copy is put on the path and in its lane, wears its palette and wakes up once every
// reference is set. A template that cannot be loaded, or has no rider of the wanted kind, is
// logged with its file and the place of the fault, and gives none.
PlayerBehaviour* CreatePlayerRider(engine::World& world, engine::Transform* parent,
                                   const RiderSetup& setup,
                                   engine::VirtualCamera* playerCamera = nullptr);
BotBehaviour* CreateBotRider(engine::World& world, engine::Transform* parent,
                             const RiderSetup& setup, engine::Transform* player);

// The object a rider's follower moves (the root of its tree).
engine::SceneObject& RiderRoot(BaseCharacterBehaviour& rider);
