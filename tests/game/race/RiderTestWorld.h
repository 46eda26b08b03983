#pragma once
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/core/GameSettingsProvider.h"
#include "game/effects/CameraImpulseType.h"
#include "game/level/LevelManager.h"
#include "game/race/AnimationController.h"
#include "game/race/BotBehaviour.h"
#include "game/race/EffectsController.h"
#include "game/race/FinishComponent.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/ObstacleBehaviour.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RiderEffectsSink.h"
#include "game/race/RiderFactory.h"
#include "game/race/SpeedUpZoneBehaviour.h"
#include "game/ui/CompetitionPanelBehaviour.h"
#include "game/ui/UIStateController.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

// Records what the rider effects ask of the shared effects.
class RecordingEffectsSink : public RiderEffectsSink {
public:
    std::vector<CameraImpulseType> shakes;
    std::vector<int> bursts;
    std::vector<std::string> texts;
    std::vector<engine::Color> colors;

    void ShakeCamera(CameraImpulseType type) override { shakes.push_back(type); }
    void ShowRewardBurstScreenSpace(int count) override { bursts.push_back(count); }
    void ShowTextScreenSpace(const std::string& text, const engine::Color& color) override {
        texts.push_back(text);
        colors.push_back(color);
    }
};

// A race world: level manager, settings, a main camera behind the start, a straight track of
// `kTrackLength` units along +z on the ground layer, the race's referee, and the effects sink.
class RiderTestWorld : public TestWorld {
protected:
    static constexpr float kTrackLength = 400.0f;
    using State = Devavuzavez::Core::LevelManager::LevelStateType;

    RiderTestWorld() {
        engine::Random::InitState(12345);
        manager = &Make("LevelManager").AddComponent<Devavuzavez::Core::LevelManager>();
        auto& provider = Make("Settings").AddComponent<Devavuzavez::Core::GameSettingsProvider>();
        settings = std::make_shared<VadivurarUrarerSettings>();
        settings->JumpSettings = std::make_shared<JumpSettings>();
        settings->EffectsSettings = std::make_shared<EffectsSettings>();
        provider.settings = settings;
        sink = &Make("Effects").AddComponent<RecordingEffectsSink>();
        // The UI's competition panel, where the player's seat is shown.
        world.GetSystem<engine::ui::UISystem>().SetRenderingEnabled(false);
        engine::SceneObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::SceneObject& ui = Make("UI", &canvas.GetTransform());
        engine::SceneObject& panel = Make("Competition", &ui.GetTransform());
        competition = &panel.AddComponent<Devavuzavez::Core::CompetitionPanelBehaviour>();
        placeText = &Make("Place", &panel.GetTransform()).AddComponent<engine::ui::Text>();
        competition->placeText = placeText;
        ui.SetActive(false);
        ui.AddComponent<Devavuzavez::Core::UIStateController>();
        ui.SetActive(true);

        engine::SceneObject& cameraObject = Make("MainCamera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        PlaceCamera(0.0f);

        engine::SceneObject& track = Make("Track");
        path = &track.AddComponent<engine::SplinePath>();
        path->SetPoints({{0, 0, 0}, {0, 0, kTrackLength * 0.5f}, {0, 0, kTrackLength}});
        engine::SceneObject& ground = Make("Ground", &track.GetTransform());
        ground.SetLayer(RaceLayers::kGround);
        ground.GetTransform().SetPosition({0, -0.5f, kTrackLength * 0.5f});
        ground.AddComponent<engine::BoxCollider>().size = {40.0f, 1.0f, kTrackLength + 40.0f};

        level = &Make("Level").AddComponent<LevelBehaviour>();
        Frames(1);  // the level manager initialises the level: NotPlaying
        shakeId =
            CameraShakeEvent().Add([this](CameraImpulseType type) { shakeEvents.push_back(type); });
    }
    ~RiderTestWorld() override { CameraShakeEvent().Remove(shakeId); }

    void PlaceCamera(float distance) {
        camera->GetTransform().SetPosition({0.0f, 6.0f, distance - 10.0f});
        camera->GetTransform().LookAt(glm::vec3(0.0f, 1.0f, distance + 10.0f));
    }

    RiderSetup Setup(float distance, float lane, bool withBody = false) {
        RiderSetup setup;
        setup.path = path;
        setup.levelBehaviour = level;
        setup.startDistance = distance;
        setup.lane = lane;
        setup.withBody = withBody;
        setup.neighbourCheckDelay = 0.0f;
        return setup;
    }
    PlayerBehaviour& MakePlayer(float distance, float lane = 0.0f, bool withBody = false) {
        return CreatePlayerRider(world, nullptr, Setup(distance, lane, withBody));
    }
    BotBehaviour& MakeBot(float distance, float lane, engine::Transform* player,
                          bool withBody = false) {
        return CreateBotRider(world, nullptr, Setup(distance, lane, withBody), player);
    }
    static engine::SplineFollower& Follower(BaseCharacterBehaviour& rider) {
        return *rider.splineFollower.Get();
    }

    // A solid box on the default layer, touching nothing until a rider runs into it.
    engine::SceneObject& Box(const char* name, const glm::vec3& position, const glm::vec3& size) {
        engine::SceneObject& object = Make(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().size = size;
        return object;
    }
    engine::Collision ContactWith(engine::SceneObject& object) {
        engine::Collision collision;
        collision.gameObject = &object;
        collision.transform = &object.GetTransform();
        collision.collider = object.GetComponent<engine::Collider>();
        return collision;
    }
    // A finish trigger whose follower sits `finishAt` along the path.
    engine::BoxCollider& Finish(float finishAt) {
        engine::SceneObject& marker = Make("FinishLine");
        auto& follower = marker.AddComponent<engine::SplineFollower>();
        follower.spline = path;
        follower.follow = false;
        follower.SetDistance(finishAt);
        engine::SceneObject& object = Make("Finish");
        object.GetTransform().SetPosition({0, 1, finishAt - 20.0f});
        auto& trigger = object.AddComponent<engine::BoxCollider>();
        trigger.size = {12.0f, 3.0f, 4.0f};
        trigger.isTrigger = true;
        object.AddComponent<FinishComponent>().finishController = follower;
        return trigger;
    }
    engine::BoxCollider& Trampoline(float at) {
        engine::SceneObject& object = Make("Trampoline");
        object.SetTag("Trampoline");
        object.GetTransform().SetPosition({0, 0.2f, at});
        auto& trigger = object.AddComponent<engine::BoxCollider>();
        trigger.size = {10.0f, 0.4f, 2.0f};
        trigger.isTrigger = true;
        return trigger;
    }
    int Count(CameraImpulseType type) const {
        int count = 0;
        for (CameraImpulseType shake : sink->shakes) {
            count += shake == type ? 1 : 0;
        }
        return count;
    }

    Devavuzavez::Core::LevelManager* manager = nullptr;
    std::shared_ptr<VadivurarUrarerSettings> settings;
    RecordingEffectsSink* sink = nullptr;
    Devavuzavez::Core::CompetitionPanelBehaviour* competition = nullptr;
    engine::ui::Text* placeText = nullptr;
    engine::Camera* camera = nullptr;
    engine::SplinePath* path = nullptr;
    LevelBehaviour* level = nullptr;
    std::vector<CameraImpulseType> shakeEvents;
    uint64_t shakeId = 0;
};
