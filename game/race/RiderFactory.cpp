/*
 * Builds a player or bot rider from a template file in three stages: Copy loads the template and
 * leaves a sleeping instance under the parent, Place sets its path, lane, settings and looks, and
 * the public function then wakes the root. The order matters, because components should find their
 * references set when they wake. A failure in Copy gives null, and then nothing is placed or
 * woken.
 */
#include "game/race/RiderFactory.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/DataError.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/spline/SplineFollower.h"
#include "game/GameTypes.h"
#include "game/race/BotBehaviour.h"
#include "game/race/CollisionDetector.h"
#include "game/race/EffectsController.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RiderColors.h"
#include "game/race/WheelSpeedSync.h"

#include <set>
#include <string>
#include <type_traits>

using engine::SceneObject;
using engine::Transform;

namespace {

// Changes x alone, so the height and forward offset given by the template survive; a null
// transform is passed over.
void SetLocalX(Transform* transform, float x) {
    if (transform) {
        glm::vec3 position = transform->LocalPosition();
        position.x = x;
        transform->SetLocalPosition(position);
    }
}

std::string TemplateName(const RiderSetup& setup, const char* standardPath) {
    engine::AssetDatabase& assets = setup.assets ? *setup.assets : engine::AssetDatabase::Main();
    return assets.DisplayName(setup.templatePath.empty() ? standardPath : setup.templatePath);
}

// The template's copy, still asleep, and the rider in it; none (logged) when the file is
// broken or carries no such rider.
template <class Rider>
Rider* Copy(engine::World& world, Transform* parent, const RiderSetup& setup,
            const char* standardPath) {
    // Comes ahead of the load, since the template carries the game's own components.
    RegisterGameTypes();
    engine::AssetDatabase& assets = setup.assets ? *setup.assets : engine::AssetDatabase::Main();
    const std::string path = setup.templatePath.empty() ? standardPath : setup.templatePath;
    engine::DataReport report;
    const std::shared_ptr<const engine::ObjectTemplate> original =
        assets.LoadTemplate(path, report);
    if (!original) {
        report.LogErrors();
        engine::Log::Error("Rider template '{}' cannot be used", assets.DisplayName(path));
        return nullptr;
    }
    // Copied under an inactive holder, so that nothing in it wakes before it is placed and
    // wired up; then moved where it belongs, asleep.
    SceneObject& holder = world.CreateObject("RiderTemplateCopy", parent);
    holder.SetActive(false);
    SceneObject& root = engine::Instantiate(*original, &holder.GetTransform());
    // Put to sleep on its own account before it leaves the inactive holder; otherwise an active
    // parent would wake it before Place has run.
    root.SetActive(false);
    root.GetTransform().SetParent(parent, false);
    // Has to follow the move: destroyed earlier, the holder would take the copy with it.
    world.DestroyAtOnce(holder);
    Rider* rider = root.FindInChildren<Rider>(true);
    if (!rider) {
        engine::Log::Error(
            "Rider template '{}' has no {}", assets.DisplayName(path),
            std::is_same_v<Rider, PlayerBehaviour> ? "PlayerBehaviour" : "BotBehaviour");
        // The copy already hangs under the parent, so it is removed here instead of staying in the
        // level asleep.
        world.DestroyAtOnce(root);
        return nullptr;
    }
    return rider;
}

// Drops the animated body: the model under the body and what drives it.
void StripBody(engine::World& world, BaseCharacterBehaviour& rider) {
    if (Transform* body = rider.rotatationTranform.Get()) {
        // Always takes child 0 and relies on it being gone at once; with a deferred removal the
        // count would not drop and the loop would not end.
        while (body->ChildCount() > 0) {
            world.DestroyAtOnce(body->GetChild(0).GetSceneObject());
        }
    }
    if (auto* sync = rider.GetComponent<WheelSpeedSync>()) {
        // Switched off first, because the removal on the next line is not the at-once kind.
        sync->SetEnabled(false);
        world.Destroy(*sync);
    }
}

void Place(engine::World& world, BaseCharacterBehaviour& rider, const RiderSetup& setup,
           const std::string& templateName, engine::VirtualCamera* playerCamera) {
    // Riders roll over the ground by their ground cast, never by contacts: sparing the physics
    // step every capsule-against-track test.
    world.GetSystem<engine::PhysicsWorld>().IgnoreLayerCollision(RaceLayers::kRiders,
                                                                 RaceLayers::kGround);
    // The path is assigned before the distance, which is a position along that path.
    if (engine::SplineFollower* follower = rider.splineFollower.Get()) {
        follower->spline = setup.path;
        follower->SetDistance(setup.startDistance);
    }
    // The rider, its look target and its ground probes are offset separately, so all three need
    // the same lane or the rider would look and probe beside itself.
    SetLocalX(&rider.GetTransform(), setup.lane);
    SetLocalX(rider.lookRotationYTransform.Get(), setup.lane);
    SetLocalX(rider.raycastObjectParent.Get(), setup.lane);
    rider.levelBehaviour = setup.levelBehaviour;
    // The setup's settings win over the template's, and the defaults come last, so the pointer is
    // set whichever case applies.
    if (setup.transportSettings) {
        rider.transportSettings = setup.transportSettings;
    } else if (!rider.transportSettings) {
        rider.transportSettings = std::make_shared<TransportSettings>();
        // Said once per template: a level builds five riders from two templates.
        static std::set<std::string> told;
        if (told.insert(templateName).second) {
            engine::Log::Info(
                "Rider template '{}' names no transport settings: it rides on the "
                "default speeds",
                templateName);
        }
    }
    if (EffectsController* effects = rider.effectsController.Get()) {
        // The effects start with the rider's lane as their target, matching the offsets set above.
        effects->targetXPosition = setup.lane;
        effects->playerCamera = playerCamera;
        // Only the player's wind is seen, and only through its camera.
        effects->isWindEffect = effects->isWindEffect && playerCamera != nullptr;
    }
    if (auto* detector = rider.GetComponent<CollisionDetector>()) {
        detector->checkCharactersDelay = setup.neighbourCheckDelay;
    }
    if (auto* colors = rider.GetComponent<RiderColors>()) {
        // The index may pass the number of palettes, since the lookup counts round.
        colors->Apply(setup.palette);
    }
    if (!setup.withBody) {
        StripBody(world, rider);
    }
}

}  // namespace

PlayerBehaviour* CreatePlayerRider(engine::World& world, Transform* parent, const RiderSetup& setup,
                                   engine::VirtualCamera* playerCamera) {
    PlayerBehaviour* player = Copy<PlayerBehaviour>(world, parent, setup, RiderTemplates::kPlayer);
    if (player) {
        Place(world, *player, setup, TemplateName(setup, RiderTemplates::kPlayer), playerCamera);
        RiderRoot(*player).SetActive(true);
    }
    return player;
}

BotBehaviour* CreateBotRider(engine::World& world, Transform* parent, const RiderSetup& setup,
                             Transform* player) {
    BotBehaviour* bot = Copy<BotBehaviour>(world, parent, setup, RiderTemplates::kBot);
    if (bot) {
        Place(world, *bot, setup, TemplateName(setup, RiderTemplates::kBot), nullptr);
        // Set before the bot wakes; it may be null when the level has no player.
        bot->player = player;
        RiderRoot(*bot).SetActive(true);
    }
    return bot;
}

// Goes up one level only, so a rider made from a template must sit directly under the template's
// root. A rider without a parent is its own root.
engine::SceneObject& RiderRoot(BaseCharacterBehaviour& rider) {
    Transform* parent = rider.GetTransform().Parent();
    return parent ? parent->GetSceneObject() : rider.GetSceneObject();
}
