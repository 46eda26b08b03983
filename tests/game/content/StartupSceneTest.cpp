// The start-up scene from its file: loading dots over the game's sky while the game scene loads.
#include "engine/data/Data.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "game/level/Preloader.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace core = Devavuzavez::Core;

namespace {

// Loads both scenes from the asset files into a fresh world for each test. The saved preferences
// and the static pause flag live outside that world, so the constructor resets both and the
// destructor clears the flag again for whichever test runs next.
class StartupSceneTest : public TestWorld {
protected:
    StartupSceneTest() {
        RegisterGameTypes();
        engine::Prefs::DeleteAll();
        core::LevelManager::PauseInitialisationDueToPreloading = false;
        engine::DataReport report;
        // The result is kept in a field because a fatal ASSERT cannot be used in a constructor.
        // Each test therefore asserts it first, before it loads a scene by build index.
        registered = engine::RegisterScenes(world, engine::AssetDatabase::Main(), report);
        EXPECT_TRUE(registered) << report.ToString();
    }
    ~StartupSceneTest() override { core::LevelManager::PauseInitialisationDueToPreloading = false; }

    bool registered = false;
};

TEST_F(StartupSceneTest, DotsCycleInTheirLabelWhileTheGameSceneLoads) {
    ASSERT_TRUE(registered);
    world.LoadScene(0);
    auto* preloader = world.FindObjectOfType<core::PreloaderManager>();
    ASSERT_NE(preloader, nullptr);
    engine::ui::Text* label = preloader->dotsText.Get();
    ASSERT_NE(label, nullptr) << "the preloader has no label for its dots";
    EXPECT_EQ(label->GetSceneObject().Name(), "Dots");

    // A set drops repeats, so the final comparison asks that each of the four texts appeared at
    // least once, whatever their order or how many frames each one stayed.
    std::set<std::string> shown;
    bool gameLoadedWhileShown = false;
    // The loop ends when scene 0 is unloaded; the bound of 600 frames turns a start-up scene that
    // never leaves into a failed expectation instead of a hang.
    for (int frame = 0; frame < 600 && world.GetSceneByBuildIndex(0); ++frame) {
        Frames(1);
        // The label belongs to scene 0, so it must not be read once that scene has gone. The frame
        // just run may have unloaded it, hence this second check.
        if (!world.GetSceneByBuildIndex(0)) {
            break;
        }
        const std::string text = label->GetText();
        EXPECT_TRUE(text.empty() || text == "." || text == ".." || text == "...") << text;
        shown.insert(text);
        // This latches: one frame with both scenes present is enough to show that the game scene
        // was loaded before the start-up scene left.
        gameLoadedWhileShown = gameLoadedWhileShown || world.GetSceneByBuildIndex(1) != nullptr;
    }
    EXPECT_EQ(world.GetSceneByBuildIndex(0), nullptr) << "the start-up scene never went";
    EXPECT_TRUE(gameLoadedWhileShown);
    EXPECT_EQ(shown, (std::set<std::string>{"", ".", "..", "..."}));
    ASSERT_NE(core::LevelManager::Instance(), nullptr);
    EXPECT_EQ(core::LevelManager::Instance()->LevelState(),
              core::LevelManager::LevelStateType::NotPlaying);
}

// The sky of a loaded scene, from its root objects.
const engine::SceneRenderSettings* SkyOf(const engine::Scene* scene) {
    // Passing a missing scene through as null lets the caller's ASSERT_NE report it.
    if (!scene) {
        return nullptr;
    }
    // Looks at the root objects and not at their children, and the first root that carries the
    // settings wins.
    for (const engine::SceneObject* root : scene->RootObjects()) {
        if (auto* sky = root->GetComponent<engine::SceneRenderSettings>()) {
            return sky;
        }
    }
    return nullptr;
}

// The start-up screen shades the game's sky over the whole screen, so the change to the game
// is seamless; no 3D sky is drawn under it, and the shading needs no picture: the first frame
// builds no shader beyond the labels' own.
TEST_F(StartupSceneTest, BackgroundIsTheGamesSkyWithoutASkyShader) {
    ASSERT_TRUE(registered);
    world.LoadScene(0);
    // Additive loading keeps scene 0 in the world, so the two skies can be compared side by side.
    world.LoadScene(1, engine::LoadSceneMode::Additive);
    const engine::SceneRenderSettings* startUp = SkyOf(world.GetSceneByBuildIndex(0));
    const engine::SceneRenderSettings* game = SkyOf(world.GetSceneByBuildIndex(1));
    ASSERT_NE(startUp, nullptr);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(startUp->sky) << "a 3D sky under the opaque background costs a shader";
    EXPECT_TRUE(game->sky);

    engine::SceneObject* canvas = world.Find("Loading Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::Transform* skyObject = canvas->GetTransform().Find("Sky");
    ASSERT_NE(skyObject, nullptr);
    auto* background = skyObject->GetSceneObject().GetComponent<engine::ui::Image>();
    auto* rect = skyObject->GetSceneObject().GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(rect, nullptr);
    // Over the whole screen, opaque, and the first thing the canvas draws.
    EXPECT_EQ(skyObject->GetSiblingIndex(), 0);
    // Anchors at (0, 0) and (1, 1) with nothing added beyond them make the rectangle exactly as
    // large as its parent, at whatever screen size.
    EXPECT_EQ(rect->AnchorMin(), glm::vec2(0.0f));
    EXPECT_EQ(rect->AnchorMax(), glm::vec2(1.0f));
    EXPECT_EQ(rect->SizeBeyondAnchors(), glm::vec2(0.0f));
    EXPECT_EQ(background->Color(), glm::vec4(1.0f));
    EXPECT_EQ(background->GetSprite(), nullptr);
    EXPECT_TRUE(background->Gradient());
    EXPECT_EQ(background->GradientTop(), game->skyTopColor);
    EXPECT_EQ(background->GradientBottom(), game->skyBottomColor);
    EXPECT_EQ(background->GradientExponent(), game->skyExponent);
    // The gradient must equal the game's sky colours, so a game sky with an alpha below 1 would
    // fail here: the background could no longer hide what is under it.
    EXPECT_EQ(background->GradientTop().a, 1.0f);
    EXPECT_EQ(background->GradientBottom().a, 1.0f);
}

}  // namespace
