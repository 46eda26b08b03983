/*
 * Builds a complete race scene in code, so that a test can add riders and obstacles, step frames
 * and read what happened. The constructor does the fixed part in order: level manager and
 * settings, canvas with effects and panel, camera, track, and last the level with one frame to
 * start it. Helper methods then put riders, boxes, triggers and hand-made contacts at distances
 * along the track. Results come back through the stored pointers, the children of the two effect
 * containers and the list of camera shakes, which a handler fills from construction to
 * destruction.
 */
#pragma once
#include "engine/core/Core.h"
#include "engine/data/AssetDatabase.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/GameTypes.h"
#include "game/core/GameSettingsProvider.h"
#include "game/effects/CameraImpulseType.h"
#include "game/effects/EffectTemplate.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/RewardMachine.h"
#include "game/level/LevelManager.h"
#include "game/race/AnimationController.h"
#include "game/race/BotBehaviour.h"
#include "game/race/EffectsController.h"
#include "game/race/FinishComponent.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/ObstacleBehaviour.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RiderFactory.h"
#include "game/race/SpeedUpZoneBehaviour.h"
#include "game/ui/CompetitionPanelBehaviour.h"
#include "game/ui/UIStateController.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

// A race world: level manager, settings, a main camera behind the start, a straight track of
// `kTrackLength` units along +z on the ground layer, the race's referee, the shared effects and the
// competition panel.
class RiderTestWorld : public TestWorld {
protected:
    // The track's points lie evenly on one line from z = 0, so a distance along the path equals
    // the z coordinate; the helpers below rely on this.
    static constexpr float kTrackLength = 400.0f;
    using State = Devavuzavez::Core::LevelManager::LevelStateType;

    RiderTestWorld() {
        // A fixed seed makes the engine's random draws repeat from run to run, so a test gives the
        // same result each time.
        engine::Random::InitState(12345);
        manager = &Make("LevelManager").AddComponent<Devavuzavez::Core::LevelManager>();
        auto& provider = Make("Settings").AddComponent<Devavuzavez::Core::GameSettingsProvider>();
        // The settings are built from their classes' defaults rather than loaded, and kept in a
        // member so that a test can reach them.
        settings = std::make_shared<VadivurarUrarerSettings>();
        settings->JumpSettings = std::make_shared<JumpSettings>();
        settings->EffectsSettings = std::make_shared<EffectsSettings>();
        provider.settings = settings;
        // The UI's competition panel, where the player's seat is shown.
        world.GetSystem<engine::ui::UISystem>().SetRenderingEnabled(false);
        engine::SceneObject& canvas = Make("Canvas");
        canvas.AddComponent<engine::ui::Canvas>();
        engine::ui::EnsureRectTransform(canvas);
        MakeEffects(canvas);
        engine::SceneObject& ui = Make("UI", &canvas.GetTransform());
        engine::SceneObject& panel = Make("Competition", &ui.GetTransform());
        competition = &panel.AddComponent<Devavuzavez::Core::CompetitionPanelBehaviour>();
        placeText = &Make("Place", &panel.GetTransform()).AddComponent<engine::ui::Text>();
        competition->placeText = placeText;
        // The UI is switched off while its state controller is added, so the controller is first
        // enabled with the panel already below it and `placeText` set.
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
        // The box is 1 high and centred at y = -0.5, so its top is at y = 0, level with the path.
        // It is 440 long around z = 200 and so reaches from -20 to 420, with ground beyond both
        // ends of the track.
        ground.GetTransform().SetPosition({0, -0.5f, kTrackLength * 0.5f});
        ground.AddComponent<engine::BoxCollider>().size = {40.0f, 1.0f, kTrackLength + 40.0f};

        // The level comes after the manager, settings, camera and track, so that all of them exist
        // when the frame below runs.
        level = &Make("Level").AddComponent<LevelBehaviour>();
        Frames(1);  // the level manager initialises the level: NotPlaying
        // The handler captures `this`, so its id is kept for the destructor to unsubscribe. It is
        // added after the first frame, so shakes raised while the scene is set up are not
        // recorded.
        shakeId =
            CameraShakeEvent().Add([this](CameraImpulseType type) { shakeEvents.push_back(type); });
    }
    // The event is reached through a free function, not through the world. A handler left in it
    // would write to `shakeEvents` after this fixture is gone.
    ~RiderTestWorld() override { CameraShakeEvent().Remove(shakeId); }

    // The shared effects: the game's text pop-up and reward coin templates.
    void MakeEffects(engine::SceneObject& canvas) {
        popUps = &Make("PopUps", &canvas.GetTransform());
        rewards = &Make("Rewards", &canvas.GetTransform());
        engine::SceneObject& counter = Make("Counter", &canvas.GetTransform());
        engine::SceneObject& managers = Make("Effects");
        // The managers stay inactive until their containers, target and templates are set;
        // switching them on earlier would start them half configured.
        managers.SetActive(false);
        effects = &managers.AddComponent<EffectsManager>();
        managers.AddComponent<Devavuzavez::Effects::PopUpManager>().container =
            &engine::ui::EnsureRectTransform(*popUps);
        auto& machine = managers.AddComponent<Devavuzavez::Effects::RewardMachine>();
        machine.container = &engine::ui::EnsureRectTransform(*rewards);
        machine.defaultTargetRect = &engine::ui::EnsureRectTransform(counter);
        effects->textPopUpOptions.defaultTemplate =
            LoadEffect<Devavuzavez::Effects::TextPopUp>("templates/effects/text_popup_screen.json");
        // The curve rises in step with time from 0 to 1.
        effects->textPopUpOptions.fadeOutCurve = engine::FloatCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
        effects->rewardMachineOptions.defaultTemplate =
            LoadEffect<Devavuzavez::Effects::RewardEntityComponents>(
                "templates/effects/reward_coin.json");
        managers.SetActive(true);
    }
    template <class T>
    static Devavuzavez::Effects::EffectTemplate<T> LoadEffect(const std::string& path) {
        // The game's types are registered before each load, so the components named in the
        // template can be created whichever template is loaded first. A failed load is reported
        // with EXPECT, because gtest's ASSERT cannot be used in a function that returns a value;
        // the test carries on after it.
        RegisterGameTypes();
        engine::DataReport report;
        auto objects = engine::AssetDatabase::Main().LoadTemplate(path, report);
        EXPECT_TRUE(objects) << report.ToString();
        return Devavuzavez::Effects::EffectTemplate<T>(path, objects);
    }
    // The texts of the pop-ups on the screen, in the order shown, and their colours.
    std::vector<std::string> PopUpTexts() const {
        std::vector<std::string> texts;
        for (engine::Transform* child : popUps->GetTransform().Children()) {
            // Children without a TextPopUp are passed over. Whether a pop-up is active is not
            // checked, so one that is switched off but still in the container is listed too.
            if (auto* popUp =
                    child->GetSceneObject().GetComponent<Devavuzavez::Effects::TextPopUp>()) {
                texts.push_back(popUp->textField->GetText());
            }
        }
        return texts;
    }
    // Walks the same children in the same order as PopUpTexts, so equal indices mean the same
    // pop-up. Alpha is dropped, which keeps fading out of the comparison.
    std::vector<glm::vec3> PopUpColours() const {
        std::vector<glm::vec3> colours;
        for (engine::Transform* child : popUps->GetTransform().Children()) {
            if (auto* popUp =
                    child->GetSceneObject().GetComponent<Devavuzavez::Effects::TextPopUp>()) {
                colours.push_back(glm::vec3(popUp->textField->Color()));
            }
        }
        return colours;
    }
    // Counts direct children of the container, active or not.
    size_t RewardCoins() const { return rewards->GetTransform().ChildCount(); }

    // Puts the camera 10 behind `distance` at height 6, looking at a point 10 ahead at height 1.
    // For 50 it stands at z = 40 and looks towards z = 60.
    void PlaceCamera(float distance) {
        camera->GetTransform().SetPosition({0.0f, 6.0f, distance - 10.0f});
        camera->GetTransform().LookAt(glm::vec3(0.0f, 1.0f, distance + 10.0f));
    }

    // Shared by both kinds of rider, so they differ only in the factory call. The neighbour check
    // gets no delay, which spares tests from waiting for it.
    RiderSetup RiderSetupAt(float distance, float lane, bool withBody = false) {
        RiderSetup setup;
        setup.path = path;
        setup.levelBehaviour = level;
        setup.startDistance = distance;
        setup.lane = lane;
        setup.withBody = withBody;
        setup.neighbourCheckDelay = 0.0f;
        // The rules are checked at the default speeds, whatever the game's files are tuned to.
        setup.transportSettings = std::make_shared<TransportSettings>();
        return setup;
    }
    PlayerBehaviour& MakePlayer(float distance, float lane = 0.0f, bool withBody = false) {
        return *CreatePlayerRider(world, nullptr, RiderSetupAt(distance, lane, withBody));
    }
    // The bot is handed the player's transform, so a test that wants it to know the player makes
    // the player first.
    BotBehaviour& MakeBot(float distance, float lane, engine::Transform* player,
                          bool withBody = false) {
        return *CreateBotRider(world, nullptr, RiderSetupAt(distance, lane, withBody), player);
    }
    // Dereferences the rider's follower, so the rider must already have one, as those from the
    // factory calls above are expected to.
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
    // Fills in a collision by hand, so a test can pass a contact to a rider without a physics step
    // producing it. The collider is null when the object has none.
    engine::Collision ContactWith(engine::SceneObject& object) {
        engine::Collision collision;
        collision.object = &object;
        collision.transform = &object.GetTransform();
        collision.collider = object.GetComponent<engine::Collider>();
        return collision;
    }
    // A finish trigger whose follower sits `finishAt` along the path.
    engine::BoxCollider& Finish(float finishAt) {
        engine::SceneObject& marker = Make("FinishLine");
        auto& follower = marker.AddComponent<engine::SplineFollower>();
        follower.spline = path;
        // The marker must stay where it is put, so it does not follow the path; the spline is set
        // before the distance that is measured along it.
        follower.follow = false;
        follower.SetDistance(finishAt);
        engine::SceneObject& object = Make("Finish");
        // The trigger sits 20 before the marker, the same gap as FinishComponent's default offset.
        // With `finishAt` 300 it is centred at z = 280 and covers 278 to 282.
        object.GetTransform().SetPosition({0, 1, finishAt - 20.0f});
        auto& trigger = object.AddComponent<engine::BoxCollider>();
        trigger.size = {12.0f, 3.0f, 4.0f};
        trigger.isTrigger = true;
        object.AddComponent<FinishComponent>().finishController = follower;
        return trigger;
    }
    engine::BoxCollider& Trampoline(float at) {
        engine::SceneObject& object = Make("Trampoline");
        // No behaviour is added here, so the tag is what marks this trigger as a trampoline. The
        // box is 0.4 high around y = 0.2 and thus rests on the ground.
        object.SetTag("Trampoline");
        object.GetTransform().SetPosition({0, 0.2f, at});
        auto& trigger = object.AddComponent<engine::BoxCollider>();
        trigger.size = {10.0f, 0.4f, 2.0f};
        trigger.isTrigger = true;
        return trigger;
    }
    // Counts over the whole life of the fixture, since nothing here clears the list; compare two
    // counts to measure a single step.
    int Count(CameraImpulseType type) const {
        int count = 0;
        for (CameraImpulseType shake : shakeEvents) {
            count += shake == type ? 1 : 0;
        }
        return count;
    }

    // The raw pointers refer to objects made in the world, which the fixture does not delete. The
    // constructor sets them all before a test body runs.
    Devavuzavez::Core::LevelManager* manager = nullptr;
    std::shared_ptr<VadivurarUrarerSettings> settings;
    EffectsManager* effects = nullptr;
    engine::SceneObject* popUps = nullptr;
    engine::SceneObject* rewards = nullptr;
    Devavuzavez::Core::CompetitionPanelBehaviour* competition = nullptr;
    engine::ui::Text* placeText = nullptr;
    engine::Camera* camera = nullptr;
    engine::SplinePath* path = nullptr;
    LevelBehaviour* level = nullptr;
    std::vector<CameraImpulseType> shakeEvents;
    uint64_t shakeId = 0;
};
