/*
 * Checks the effects manager from choosing a template to the objects it puts in the world, and
 * then the asset files that it is tuned with. The first tests use the shared effects scene to
 * cover pop-up templates and shakes, while the confetti tests build a manager of their own, filled
 * while its object is inactive and then switched on. Confetti is followed through its whole life:
 * it is played, tracks the camera and removes itself. The asset tests need no world; they load
 * files through an asset database and inspect the result or the error report.
 */
#include "EffectsTestScene.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/data/Data.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/CameraImpulseController.h"
#include "game/effects/ConfettiEffect.h"
#include "game/effects/EffectsTypes.h"
#include "game/effects/LevelWinConfetti.h"
#include "game/level/LevelManager.h"
#include "support/TempFolder.h"

#include <spdlog/fmt/fmt.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST_F(EffectsTest, TemplateChoiceFallsBackToTheDefault) {
    const std::string world = "templates/effects/text_popup_world.json";
    EffectsManager::TextPopUpOptions options;
    options.defaultTemplate = LoadEffect<TextPopUp>(kPopUp);
    // The list has two slots: index 0 holds the world pop-up and index 1 is left empty.
    options.customTemplates = {LoadEffect<TextPopUp>(world), {}};
    struct Case {
        int index;
        std::string chosen;
        bool warns;
    } cases[] = {
        {-1, kPopUp, false}, {INT_MIN, kPopUp, false}, {0, world, false},
        {2, kPopUp, false},  {1000, kPopUp, false},    {1, kPopUp, true},
    };
    // With two slots, -1 and INT_MIN lie below the list, and 2 and 1000 lie past its end; these
    // give the default silently. Index 0 gives the world pop-up. Index 1 is in range but empty, so
    // it also gives the default, and it alone must log the warning.
    for (const Case& c : cases) {
        // Without this, the warning from one case would still be found in the cases after it.
        log.Clear();
        const auto& chosen = EffectsManager::TryGetPopUpTemplate(c.index, options);
        EXPECT_EQ(chosen.Path(), c.chosen) << "index " << c.index;
        EXPECT_EQ(log.Contains("Pop up is not assigned in the inspector! The default template "
                               "will be used."),
                  c.warns)
            << "index " << c.index;
    }
}

TEST_F(EffectsTest, CustomTemplateIndexPicksTheWorldPopUp) {
    effects->textPopUpOptions.customTemplates = {
        LoadEffect<TextPopUp>("templates/effects/text_popup_world.json")};
    effects->ShowTextScreenSpace("Custom", 0);
    // The list has one entry, so index 5 lies past its end and the default template is used.
    effects->ShowTextScreenSpace("Default", 5);
    std::vector<std::string> names;
    for (engine::Transform* child : popUps->GetTransform().Children()) {
        names.push_back(child->GetSceneObject().Name());
    }
    // Pop-ups are added to the container in call order, so the names of its children show which
    // template each call picked.
    EXPECT_EQ(names, (std::vector<std::string>{"WorldTextPopUp", "TextPopUp"}));
}

// The manager is never handed the controller. ShakeCamera has to reach it through the shared shake
// event, to which an enabled controller listens.
TEST_F(EffectsTest, ShakesOfEachStrengthReachTheImpulseController) {
    engine::SceneObject& object = Make("CameraImpulses");
    auto& source = object.AddComponent<engine::ImpulseSource>();
    auto& controller = object.AddComponent<Devavuzavez::Core::CameraImpulseController>();
    controller.impulseSource = &source;
    const std::shared_ptr<engine::ImpulseSignal> signals[] = {
        std::make_shared<engine::ImpulseSignal>(engine::ImpulseSignal{0.05f, 10, 0.3f}),
        std::make_shared<engine::ImpulseSignal>(engine::ImpulseSignal{0.15f, 10, 0.3f}),
        std::make_shared<engine::ImpulseSignal>(engine::ImpulseSignal{0.4f, 10, 0.3f})};
    controller.lightSignal = signals[0];
    controller.mediumSignal = signals[1];
    controller.heavySignal = signals[2];
    const CameraImpulseType types[] = {CameraImpulseType::Light, CameraImpulseType::Medium,
                                       CameraImpulseType::Heavy};
    auto& impulses = world.GetSystem<engine::CameraSystem>();
    for (size_t i = 0; i < 3; ++i) {
        effects->ShakeCamera(types[i]);
        // Compares the shared pointers and not their contents, so a signal with equal numbers but
        // from another object would fail.
        EXPECT_EQ(source.impulseDefinition.rawSignal, signals[i]);
        EXPECT_EQ(impulses.RunningImpulseCount(), i + 1);
    }
    // Both names must refer to one event object. With two separate events, a shake raised through
    // one would miss the listeners of the other.
    EXPECT_EQ(&EffectsManager::_cameraShake, &CameraShakeEvent());

    controller.SetEnabled(false);
    effects->ShakeCamera(CameraImpulseType::Heavy);
    EXPECT_EQ(impulses.RunningImpulseCount(), 3u) << "no listener, no impulse";
}

TEST_F(EffectsTest, ConfettiOfEachKindBurstsInViewFollowsTheCameraAndEndsItself) {
    using Type = EffectsManager::ConfettiType;
    const Type types[] = {Type::Confetti_1, Type::Confetti_2, Type::Confetti_3, Type::Confetti_4};
    engine::SceneObject& cameraObject = Make("Main Camera");
    cameraObject.SetTag("MainCamera");
    // A camera that is far from the origin and turned on two axes makes confetti placed at the
    // world's origin, or placed without regard to the camera's rotation, fail the view checks
    // below.
    cameraObject.GetTransform().SetPosition({3.0f, 5.5f, 400.0f});
    cameraObject.GetTransform().SetEulerAngles({20.0f, 30.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetPixelSize({1080, 1920});

    engine::SceneObject& object = Make("Confettis");
    // The manager's list is filled while its object is inactive, so the manager wakes with all
    // four kinds in place.
    object.SetActive(false);
    auto& manager = object.AddComponent<EffectsManager>();
    for (Type type : types) {
        // The enum counts from 0 and the files count from 1, so Confetti_1, with the value 0,
        // comes from confetti_1.json. The root names looked up below follow the same numbering.
        const std::string file =
            fmt::format("templates/effects/confetti_{}.json", static_cast<int>(type) + 1);
        manager.confettis.push_back({type, LoadEffect<engine::SceneObject>(file)});
    }
    object.SetActive(true);

    // Tests a world point against the 1080 by 1920 pixels set on the camera. The depth check is
    // needed because a point behind the camera can still project to coordinates inside those
    // bounds.
    const auto inView = [&camera](const glm::vec3& point) {
        const glm::vec3 screen = camera.WorldToScreenPoint(point);
        return screen.z > 0.0f && screen.x >= 0.0f && screen.x <= 1080.0f && screen.y >= 0.0f &&
               screen.y <= 1920.0f;
    };
    // Handles are kept instead of raw pointers because the confetti destroys itself: a handle then
    // reads as empty, which the end of the test relies on, where a pointer would dangle.
    std::vector<engine::Handle<engine::SceneObject>> played;
    for (Type type : types) {
        manager.PlayConfetti(type);
        const std::string name = fmt::format("Confetti_{}", static_cast<int>(type) + 1);
        engine::SceneObject* root = world.Find(name);
        ASSERT_NE(root, nullptr) << name;
        EXPECT_EQ(root->GetTransform().Parent(), nullptr) << name << " is played as a root";
        EXPECT_GT(camera.WorldToScreenPoint(root->GetTransform().Position()).z, 0.0f)
            << name << " starts in front of the camera";
        played.emplace_back(*root);
    }
    Frames(30);
    // The camera moves 50 units while the confetti is already playing, and the one frame that
    // follows is the time the effect has to catch up.
    cameraObject.GetTransform().Translate({0.0f, 0.0f, 50.0f}, engine::Space::World);
    Frames(1);
    for (const auto& root : played) {
        ASSERT_TRUE(root);
        std::vector<engine::ParticleSystem*> systems;
        root->FindAllInChildren<engine::ParticleSystem>(systems);
        int particles = 0;
        for (engine::ParticleSystem* system : systems) {
            particles += system->ParticleCount();
            // Looks at every tenth piece, which is enough to notice a burst in the wrong place.
            for (int i = 0; i < system->ParticleCount(); i += 10) {
                // Only pieces up to 0.3 old have to be on screen; an older one may have drifted
                // out. A piece aged 0.1 outside the view fails, while one aged 0.5 passes.
                EXPECT_TRUE(inView(system->ParticleWorldPosition(i)) ||
                            system->GetParticle(i).age > 0.3f)
                    << root->Name() << ": a fresh piece is on screen, also after the camera moved";
            }
        }
        // The total covers all particle systems under the root. It also keeps the loop above
        // honest, since with no particles there would be nothing to check and the test would pass.
        EXPECT_GT(particles, 20) << root->Name();
    }
    Frames(60 * 8);
    for (const auto& root : played) {
        EXPECT_FALSE(root) << "confetti ends itself";
    }
}

// Builds on the plain test world and not on the effects scene, so the one EffectsManager present
// is the one that the test sets up with its confetti.
class WinConfettiTest : public TestWorld {};

TEST_F(WinConfettiTest, EveryWonLevelPlaysItsConfettiWhileEnabled) {
    RegisterGameTypes();
    auto& levels = Make("LevelManager").AddComponent<Devavuzavez::Core::LevelManager>();
    engine::SceneObject& managers = Make("Effects");
    managers.SetActive(false);
    auto& effects = managers.AddComponent<EffectsManager>();
    engine::DataReport report;
    const char* const file = "templates/effects/confetti_3.json";
    effects.confettis.push_back(
        {EffectsManager::ConfettiType::Confetti_3,
         Devavuzavez::Effects::EffectTemplate<engine::SceneObject>(
             file, engine::AssetDatabase::Main().LoadTemplate(file, report))});
    auto& celebration = managers.AddComponent<LevelWinConfetti>();
    celebration.confettiType = EffectsManager::ConfettiType::Confetti_3;
    managers.SetActive(true);
    Frames(1);

    // Searches the world anew on each call, so the count follows effects that have ended as well
    // as those just started.
    const auto confettiCount = [this] {
        std::vector<Devavuzavez::Effects::ConfettiEffect*> found;
        world.FindObjectsOfType<Devavuzavez::Effects::ConfettiEffect>(found);
        return found.size();
    };
    levels.StartLevel();
    // Starting a level must not celebrate; this also fixes the count at 0 before the win.
    EXPECT_EQ(confettiCount(), 0u);
    levels.WinLevel();
    EXPECT_EQ(confettiCount(), 1u) << "a won level celebrates";
    levels.CompleteLevel();
    Frames(60 * 8);
    // The first confetti has to be gone before the second half. A leftover would make the later
    // count 1 and look as if the disabled component had played again.
    ASSERT_EQ(confettiCount(), 0u);

    celebration.SetEnabled(false);
    levels.StartLevel();
    levels.WinLevel();
    EXPECT_EQ(confettiCount(), 0u) << "no longer subscribed";
}

}  // namespace

namespace {

TEST(EffectsAssetsTest, SettingsAssetsLoadWithTheirTuning) {
    RegisterGameTypes();
    engine::DataReport report;
    for (const char* file : {"templates/effects/text_popup_settings.json",
                             "templates/effects/text_popup_world_settings.json"}) {
        auto popUp = engine::AssetDatabase::Main().Load<Devavuzavez::Effects::TextPopUpSettings>(
            file, report);
        ASSERT_TRUE(popUp) << report.ToString();
        // A fade longer than the pop-up's lifetime would be cut off when the pop-up is destroyed.
        // Equal values are allowed, as the fade then ends just as the object goes.
        EXPECT_LE(popUp->FadeDuration, popUp->DestroyAfterSeconds)
            << file << ": the text fades before it goes";
    }
    auto coin = engine::AssetDatabase::Main().Load<Devavuzavez::Effects::RewardEntitySettings>(
        "templates/effects/reward_coin_settings.json", report);
    ASSERT_TRUE(coin) << report.ToString();
    // The comparison is strict, so a range without any spread fails too.
    EXPECT_LT(coin->BurstRadiusMultiplier.Min, coin->BurstRadiusMultiplier.Max);
}

// What the game scene's effects manager is loaded with: every template it names exists with the
// right root, every confetti kind is there once, and the fade starts opaque and ends clear.
TEST(EffectsAssetsTest, GameSceneEffectsManagerNamesTemplatesOfEveryKind) {
    RegisterGameTypes();
    engine::DataReport report;
    auto scene = engine::AssetDatabase::Main().LoadScene("scenes/game.json", report);
    ASSERT_TRUE(scene) << report.ToString();
    const EffectsManager* manager = nullptr;
    // The scene is loaded as data and not placed in a world, so the manager is looked for among
    // the component prototypes. If there were several, the last one would be checked.
    for (const auto& entry : scene->Components()) {
        if (auto* found = dynamic_cast<const EffectsManager*>(entry.prototype.get())) {
            manager = found;
        }
    }
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->textPopUpOptions.defaultTemplate);
    EXPECT_TRUE(manager->rewardMachineOptions.defaultTemplate);
    // An empty list passes, since custom templates are optional, but a slot that is present must
    // not be empty.
    for (const auto& custom : manager->textPopUpOptions.customTemplates) {
        EXPECT_TRUE(custom);
    }
    std::vector<int> kinds;
    for (const auto& confetti : manager->confettis) {
        EXPECT_TRUE(confetti.Template()) << static_cast<int>(confetti.ConfettiType());
        kinds.push_back(static_cast<int>(confetti.ConfettiType()));
    }
    // Comparing the whole vector catches a missing kind, a duplicate and a changed order alike;
    // {0, 1, 1, 3} fails just as {0, 1, 2} does.
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3}));
    const engine::FloatCurve& fade = manager->textPopUpOptions.FadeOutCurve();
    // The two ends are the same as those of the curve that the shared effects scene sets up: 1 at
    // 1 and 0 at 0.
    EXPECT_FLOAT_EQ(fade.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(fade.Evaluate(0.0f), 0.0f);
}

// A broken effect template is reported with the file at fault and the place in it, both for
// the template itself and where a manager names it.
TEST(EffectsAssetsTest, BrokenTemplateNamesItsFileAndJsonPath) {
    RegisterGameTypes();
    const std::string popUpRoot =
        R"({"type": "Template", "root": {"name": "P", "components": [%s]}})";
    // Each case gives the components for the pop-up's root and the error expected from them. In
    // the first two the pop-up file itself is faulty. In the third it is valid as a template but
    // lacks the TextPopUp that the manager needs, so the fault lies at the field in manager.json.
    struct Case {
        const char* what;
        std::string popUpComponents;
        std::string faultFile;
        std::string faultPath;
        std::string message;
    } cases[] = {
        {"a field of the wrong type",
         R"({"type": "Text", "fields": {"fontSize": "big"}}, {"type": "TextPopUp"})", "popup.json",
         "/root/components/0/fields/fontSize", ""},
        {"an unknown settings file",
         R"({"type": "Text"}, {"type": "TextPopUp", "fields": {"settings": "nowhere.json"}})",
         "popup.json", "/root/components/1/fields/settings", "nowhere.json"},
        {"a root without its pop-up", R"({"type": "Text"})", "manager.json",
         "/root/components/0/fields/textPopUpOptions/defaultTemplate",
         "the template's root has no TextPopUp"},
    };
    for (const Case& c : cases) {
        // A new folder and a new database for each case keep files and loaded templates of one
        // case out of the next.
        TempFolder folder;
        std::string popUp = popUpRoot;
        // The marker is replaced as plain text and not by a formatting call; 2 is the length of
        // the marker.
        popUp.replace(popUp.find("%s"), 2, c.popUpComponents);
        // The stream is a temporary, so it is closed and its text written out at the end of this
        // statement, before the database reads the file.
        std::ofstream(folder / "popup.json") << popUp;
        std::ofstream(folder / "manager.json") << R"({"type": "Template", "root": {"name": "M",
            "components": [{"type": "EffectsManager", "fields": {
            "textPopUpOptions": {"defaultTemplate": "popup.json"}}}]}})";
        engine::AssetDatabase assets(folder.Path());
        engine::DataReport report;
        // Only the manager's file is loaded here; the pop-up is read because the manager names it,
        // so its fault has to travel up and make this load fail.
        EXPECT_FALSE(assets.LoadTemplate("manager.json", report)) << c.what;
        bool named = false;
        for (const engine::DataError& error : report.Errors()) {
            // File, path and message must all match within one error. Matching them separately
            // over the list would accept a report that pairs the right path with the wrong file.
            named = named || (error.file.find(c.faultFile) != std::string::npos &&
                              error.path == c.faultPath &&
                              error.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(named) << c.what << ":\n" << report.ToString();
        // When the fault is inside the pop-up, the report must also hold the place in the manager
        // that led there. The third case needs no such check, because that place is already the
        // path it expects.
        if (c.faultFile == "popup.json") {
            EXPECT_TRUE(
                report.Contains("/root/components/0/fields/textPopUpOptions/defaultTemplate"))
                << c.what << ": the manager says where it names the broken file";
        }
    }
}

}  // namespace
