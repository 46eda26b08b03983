// The two example scenes from their files, played as a person would: touches on the screen.
#include "engine/core/Screen.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/TextPopUp.h"
#include "game/examples/CubeBumpLevelBehaviour.h"
#include "game/examples/ShakyPlaneBehaviour.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/LevelProgressPanel.h"
#include "game/ui/ScoreManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::LevelManager;
using State = LevelManager::LevelStateType;
using engine::TouchPhase;

class ExamplesTest : public TestWorld {
protected:
    ExamplesTest() {
        RegisterGameTypes();
        // Clears preferences left by earlier tests, so no saved value can change how a scene
        // starts.
        engine::Prefs::DeleteAll();
        engine::Screen::Of(world).SetSize({1080, 1920});
        engine::DataReport report;
        // Registration makes the scenes loadable by number. A failure is kept in registered, so
        // tests that need a scene can stop before loading it.
        registered = engine::RegisterScenes(world, engine::AssetDatabase::Main(), report);
        EXPECT_TRUE(registered) << report.ToString();
    }

    // An object by its path from a root, in the scene or among the objects kept across loads
    // (the managers, and the canvas that carries the UI state controller).
    engine::SceneObject& Find(const char* path) {
        std::vector<const engine::SceneObject*> roots;
        for (engine::Scene* scene : world.LoadedScenes()) {
            roots.insert(roots.end(), scene->RootObjects().begin(), scene->RootObjects().end());
        }
        const auto& kept = world.PersistentScene().RootObjects();
        roots.insert(roots.end(), kept.begin(), kept.end());
        for (const engine::SceneObject* root : roots) {
            const std::string name = root->Name();
            const std::string wanted = path;
            if (wanted == name) {
                return const_cast<engine::SceneObject&>(*root);
            }
            if (wanted.rfind(name + "/", 0) == 0) {
                if (engine::Transform* found =
                        root->GetTransform().Find(wanted.substr(name.size() + 1))) {
                    return found->GetSceneObject();
                }
            }
        }
        ADD_FAILURE() << "no " << path;
        return world.CreateObject("missing");
    }
    void Touch(TouchPhase phase, int frames = 1) {
        const glm::vec2 middle = glm::vec2(engine::Screen::Of(world).Size()) * 0.5f;
        engine::InputSystem::Of(world).QueueTouch(1, phase, middle);
        Frames(frames);
    }

    bool registered = false;
};

TEST_F(ExamplesTest, CubeBumpMovesTheCubeAndFillsTheProgressOnlyWhileHeld) {
    ASSERT_TRUE(registered);
    world.LoadScene(10);
    Frames(3);
    engine::Transform& cube = Find("Level/Cube").GetTransform();
    const float startZ = cube.Position().z;
    auto* panel = Find("Canvas/Progress").GetComponent<Devavuzavez::Core::LevelProgressPanel>();
    ASSERT_NE(panel, nullptr);
    Frames(30);  // before the first touch nothing moves
    EXPECT_EQ(cube.Position().z, startZ);
    EXPECT_EQ(LevelManager::Instance()->Progress(), 0.0f);

    engine::SceneObject& goPanel = Find("Canvas/GoPanel");
    EXPECT_FALSE(goPanel.ActiveItself());
    Touch(TouchPhase::Began);
    EXPECT_TRUE(InputManager::Instance()->HasInputStarted());
    EXPECT_TRUE(goPanel.ActiveItself());  // the example child panel shows at the first touch
    Touch(TouchPhase::Stationary, 59);
    // One second at 4 units per second of the 40 to the finish.
    EXPECT_NEAR(cube.Position().z - startZ, 4.0f, 0.1f);
    EXPECT_NEAR(LevelManager::Instance()->Progress(), 0.1f, 0.01f);
    EXPECT_NEAR(panel->Fill(), 0.1f, 0.01f);

    Touch(TouchPhase::Ended);
    const float releasedZ = cube.Position().z;
    Frames(30);
    EXPECT_FALSE(InputManager::Instance()->HasInputStarted());
    EXPECT_EQ(cube.Position().z, releasedZ);
}

TEST_F(ExamplesTest, ShakyPlanesShakeShowTheirTextAddScoreAndTheFinishWinsWithABurst) {
    ASSERT_TRUE(registered);
    world.LoadScene(11);
    Frames(3);
    std::vector<CameraImpulseType> shakes;
    const auto shakeListener =
        EffectsManager::_cameraShake.Add([&](CameraImpulseType type) { shakes.push_back(type); });
    engine::Transform& ball = Find("Level/Ball").GetTransform();
    const glm::vec3 start = ball.Position();
    Frames(60);
    EXPECT_EQ(ball.Position(), start);  // it rolls once the screen is touched
    Touch(TouchPhase::Began);
    Touch(TouchPhase::Ended);
    EXPECT_EQ(LevelManager::Instance()->LevelState(), State::Playing);

    engine::Transform& popUps = Find("Canvas/PopUps").GetTransform();
    engine::Transform& rewards = Find("Canvas/Rewards").GetTransform();
    // The text and colour of every pop-up shown, in order.
    std::vector<std::string> texts;
    std::vector<glm::vec4> colors;
    size_t rewardsAtFinish = 0;
    for (int frame = 0; frame < 60 * 8 && shakes.size() < 3; ++frame) {
        const size_t before = shakes.size();
        Frames(1);
        if (shakes.size() > before && popUps.ChildCount() > 0) {
            // Each contact shows its pop-up at once, as the container's newest child.
            auto* label = popUps.GetChild(popUps.ChildCount() - 1)
                              .GetSceneObject()
                              .GetComponent<engine::ui::Text>();
            ASSERT_NE(label, nullptr);
            texts.push_back(label->GetText());
            colors.push_back(label->Color());
        }
        rewardsAtFinish = rewards.ChildCount();
    }
    EffectsManager::_cameraShake.Remove(shakeListener);
    EXPECT_EQ(shakes,
              (std::vector<CameraImpulseType>{CameraImpulseType::Light, CameraImpulseType::Heavy,
                                              CameraImpulseType::Medium}));
    EXPECT_EQ(texts, (std::vector<std::string>{"+10", "+25", "Finish!"}));
    const std::vector<glm::vec4> planeColors = {engine::Color::FromHex("#4FC3F7")->ToVec4(),
                                                engine::Color::FromHex("#FF7043")->ToVec4(),
                                                engine::Color::FromHex("#66BB6A")->ToVec4()};
    ASSERT_EQ(colors.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(colors[i].r, planeColors[i].r, 0.01f) << texts[i];
        EXPECT_NEAR(colors[i].g, planeColors[i].g, 0.01f) << texts[i];
        EXPECT_NEAR(colors[i].b, planeColors[i].b, 0.01f) << texts[i];
    }
    EXPECT_EQ(ScoreManager::Instance()->Score(), 10 + 25 + 50);
    EXPECT_EQ(rewardsAtFinish, 5u);  // the finish plane's burst
    // The finish ends the level two seconds after the contact.
    Frames(110);
    EXPECT_EQ(LevelManager::Instance()->LevelState(), State::Playing);
    Frames(15);
    EXPECT_EQ(LevelManager::Instance()->LevelState(), State::Won);
}

// Held long enough, the cube reaches the finish and stops on its line: the level is won, the
// "GO!" panel goes and the result shows. An example leaves the game's saved level alone.
TEST_F(ExamplesTest, CubeBumpStopsAtTheFinishAndShowsItsResult) {
    ASSERT_TRUE(registered);
    engine::Prefs::SetInt("Level", 7);
    world.LoadScene(10);
    Frames(3);
    engine::Transform& cube = Find("Level/Cube").GetTransform();
    const float finishZ = Find("Level/Finish").GetTransform().Position().z;
    Touch(TouchPhase::Began);
    EXPECT_EQ(LevelManager::Instance()->LevelState(), State::Playing) << "the touch starts it";
    Touch(TouchPhase::Stationary, 60 * 12);  // 40 units at 4 a second, and more
    EXPECT_FLOAT_EQ(cube.Position().z, finishZ);
    EXPECT_EQ(LevelManager::Instance()->LevelState(), State::Won);
    EXPECT_FLOAT_EQ(LevelManager::Instance()->Progress(), 1.0f);
    EXPECT_FALSE(Find("Canvas/GoPanel").ActiveItself());
    EXPECT_TRUE(Find("Canvas/Result").ActiveWithParents());
    EXPECT_EQ(Find("Canvas/Result/Status").GetComponent<engine::ui::Text>()->GetText(),
              "COMPLETE!");
    EXPECT_EQ(Find("Canvas/Result/Percent").GetComponent<engine::ui::Text>()->GetText(), "100%");
    Touch(TouchPhase::Ended);
    EXPECT_EQ(engine::Prefs::GetInt("Level", 0), 7);
}

struct ShakyEnd {
    bool win;
    const char* shown;
    glm::ivec2 screen;
};

class ShakyPlaneEndTest : public ExamplesTest, public ::testing::WithParamInterface<ShakyEnd> {};

// The ball rolls to the finish plane in view all the way, on a phone held either way, and the
// level ends in its win or its loss on the screen. The example's points are its own: the saved
// best score and level stay as they were.
TEST_P(ShakyPlaneEndTest, ShowsItsWinOrLossWithTheBallInView) {
    ASSERT_TRUE(registered);
    const ShakyEnd end = GetParam();
    engine::Screen::Of(world).SetSize(end.screen);
    engine::Prefs::SetInt("Level", 4);
    engine::Prefs::SetInt(ScoreManager::BEST_SCORE_KEY, 20);
    world.LoadScene(11);
    Frames(3);
    Find("Level/FinishPlane").GetComponent<Devavuzavez::Examples::ShakyPlaneBehaviour>()->win =
        end.win;
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    engine::Transform& ball = Find("Level/Ball").GetTransform();
    EXPECT_TRUE(Find("Canvas/Hint").ActiveWithParents());
    Touch(TouchPhase::Began);
    Touch(TouchPhase::Ended);
    int outOfView = 0;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        Frames(1);
        const glm::vec3 seen = camera->WorldToScreenPoint(ball.Position());
        const glm::vec2 size(camera->PixelSize());
        const bool inside =
            seen.z > 0.0f && seen.x > 0.0f && seen.y > 0.0f && seen.x < size.x && seen.y < size.y;
        outOfView += inside ? 0 : 1;
    }
    EXPECT_EQ(outOfView, 0) << "frames with the ball out of the picture";
    EXPECT_EQ(LevelManager::Instance()->LevelState(), end.win ? State::Won : State::Lost);
    EXPECT_FALSE(Find("Canvas/Hint").ActiveWithParents()) << "the hint goes once it rolls";
    EXPECT_TRUE(Find("Canvas/Result").ActiveWithParents());
    EXPECT_EQ(Find("Canvas/Result/Status").GetComponent<engine::ui::Text>()->GetText(), end.shown);
    EXPECT_EQ(engine::Prefs::GetInt("Level", 0), 4);
    EXPECT_EQ(engine::Prefs::GetInt(ScoreManager::BEST_SCORE_KEY, 0), 20);
}

INSTANTIATE_TEST_SUITE_P(Ends, ShakyPlaneEndTest,
                         ::testing::Values(ShakyEnd{true, "COMPLETE!", {1080, 1920}},
                                           ShakyEnd{false, "FAILED!", {1080, 1920}},
                                           ShakyEnd{true, "COMPLETE!", {1280, 720}},
                                           ShakyEnd{false, "FAILED!", {2400, 1080}}),
                         [](const auto& info) {
                             return std::string(info.param.win ? "Win" : "Loss") + "At" +
                                    std::to_string(info.param.screen.x) + "x" +
                                    std::to_string(info.param.screen.y);
                         });

// A finish plane that loses, entered twice: two finishing routines, one loss.
TEST_F(ExamplesTest, AFinishPlaneEnteredTwiceEndsTheLevelOnce) {
    auto& manager = Make("LevelManager").AddComponent<LevelManager>();
    Make("Score").AddComponent<ScoreManager>();
    Frames(1);
    manager.StartLevel();
    int losses = 0;
    manager.OnLevelLose.Add([&] { ++losses; });
    engine::SceneObject& planeObject = Make("Plane");
    auto& collider = planeObject.AddComponent<engine::BoxCollider>();
    auto& plane = planeObject.AddComponent<Devavuzavez::Examples::ShakyPlaneBehaviour>();
    plane.isFinish = true;
    plane.win = false;
    plane.scoreToAdd = 7;
    plane.OnTouchTrigger(collider);
    Frames(30);
    plane.OnTouchTrigger(collider);
    EXPECT_EQ(ScoreManager::Instance()->Score(), 14);
    Frames(125);
    EXPECT_EQ(manager.LevelState(), State::Lost);
    EXPECT_EQ(losses, 1);
    Frames(35);
    EXPECT_EQ(losses, 1);
}

}  // namespace
