/*
 * Turns a slot in a level into a rider when the level starts: it reads the place from the slot's
 * SplineSnap, has the factory build the rider under the slot's parent, and then links it to the
 * cameras or to the level's difficulty. A player slot also retargets the shared camera target and
 * may add an autopilot. Bot slots look for a player already built under the same parent, so the
 * player's slot has to start before them.
 */
#include "game/race/RiderSlot.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/spline/SplineSnap.h"
#include "game/effects/CameraTarget.h"
#include "game/race/BotBehaviour.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/LevelDifficulty.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RaceAutopilot.h"
#include "game/race/RiderFactory.h"

#include <string>

namespace {

engine::VirtualCamera* ScenePlayerCamera(engine::World& world) {
    engine::SceneObject* camera = world.Find("PlayerCamera");
    return camera ? camera->GetComponent<engine::VirtualCamera>() : nullptr;
}

// A new level's first view is its player camera behind the rider: no sweep across the world from
// where the last level's finish camera stood.
void ShowNewLevelAtOnce(engine::World& world) {
    // The virtual camera is moved to its targets before the brain cuts, so that the cut lands on
    // the new view. Either step is left out when its camera is missing.
    if (engine::VirtualCamera* camera = ScenePlayerCamera(world)) {
        camera->SnapToTargets();
    }
    if (engine::Camera* main = engine::Camera::Main()) {
        if (auto* brain = main->GetComponent<engine::CameraBrain>()) {
            brain->Cut();
        }
    }
}

}  // namespace

void RiderSlot::Start() {
    // A second Start must not seat a second rider in the same place.
    if (m_rider) {
        return;
    }
    const engine::SplineSnap* snap = GetComponent<engine::SplineSnap>();
    LevelBehaviour* referee = FindInParents<LevelBehaviour>();
    // Riders become siblings of the slot, not its children, so the slot has to have a parent.
    engine::Transform* levelRoot = GetTransform().Parent();
    if (!snap || !snap->path || !referee || !levelRoot) {
        engine::Log::Warning("Rider slot '{}' needs a SplineSnap on a track and a LevelBehaviour",
                             GetSceneObject().Name());
        return;
    }
    RiderSetup setup;
    setup.path = snap->path;
    setup.levelBehaviour = *referee;
    setup.startDistance = snap->distance;
    // Only the sideways part of the snap's offset is used, as the rider's lane.
    setup.lane = snap->offset.x;
    engine::World& world = GetWorld();
    if (kind == Kind::Player) {
        setup.templatePath = playerTemplate.path;
        PlayerBehaviour* player =
            CreatePlayerRider(world, levelRoot, setup, ScenePlayerCamera(world));
        if (!player) {
            return;
        }
        m_rider = *player;
        if (auto* target = Devavuzavez::Core::CameraTarget::Instance()) {
            // The target follows the root, which the spline follower moves, and is updated at once
            // so that it does not spend a moment at its old place.
            target->Target = RiderRoot(*player).GetTransform();
            target->UpdatePosition();
        }
        ShowNewLevelAtOnce(world);
        if (referee->finishCamera) {
            referee->finishCamera->lookAt = player->GetTransform();
        }
        if (autopilot) {
            auto& pilot = world.CreateObject("Autopilot", levelRoot).AddComponent<RaceAutopilot>();
            pilot.player = *player;
        }
        return;
    }
    // Bots race the player of the same level, whose slot comes first in the template.
    PlayerBehaviour* player = levelRoot->GetSceneObject().FindInChildren<PlayerBehaviour>();
    setup.templatePath = botTemplate.path;
    // The same index picks the colours, the difficulty's speeds and the name: index 0 wears
    // palette 0 and is called "Bot 1".
    setup.palette = botIndex;
    BotBehaviour* bot =
        CreateBotRider(world, levelRoot, setup, player ? &player->GetTransform() : nullptr);
    if (!bot) {
        return;
    }
    RiderRoot(*bot).SetName("Bot " + std::to_string(botIndex + 1));
    // Later levels race faster bots; the speeds are read when the bot rides, not before.
    if (const auto* difficulty = referee->GetComponent<LevelDifficulty>()) {
        // Starts from the settings the factory has just chosen and replaces this bot's pointer
        // with the result.
        bot->transportSettings = difficulty->BotTransport(bot->transportSettings.get(), botIndex);
        difficulty->ApplyTo(*bot, botIndex);
    }
    // Stored last, so Rider() stays null if the bot could not be made.
    m_rider = *bot;
}
