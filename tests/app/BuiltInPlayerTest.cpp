#include "app/AutoplayDirector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/race/RiderSlot.h"
#include "support/GameStart.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::LevelManager;

// What the screen is about to show, seen after every update of the frame and before it is
// drawn: the level state and the current level's number on the progress bar.
class FrameProbe : public engine::Component {
public:
    engine::Handle<engine::ui::Text> levelLabel;
    LevelManager::LevelStateType state = LevelManager::LevelStateType::Playing;
    std::string shownLevel;

    void AfterUpdate() override {
        if (const LevelManager* manager = LevelManager::Instance()) {
            state = manager->LevelState();
        }
        if (const engine::ui::Text* label = levelLabel.Get()) {
            shownLevel = label->GetText();
        }
    }
};

struct LastFrameCase {
    const char* name;
    bool drive;  // the built-in player's taps (--autoplay), or a person's (an input script)
};

class AutoplayDirectorLastFrame : public ::testing::TestWithParam<LastFrameCase>,
                                  protected GameStart {};

// A run told to stop after its last level ends on that level's own frame: the screenshot taken
// at exit shows the finished level, not the next one's ready screen, and the advance is saved
// all the same.
TEST_P(AutoplayDirectorLastFrame, TheRunEndsOnTheLastLevelsOwnFrame) {
    engine::DataReport report;
    ASSERT_TRUE(RegisterScenes(report)) << report.ToString();
    LoadGame(5, {270, 480});
    ASSERT_NE(LevelManager::Instance(), nullptr);
    auto& director = world.CreateObject("Director").AddComponent<app::AutoplayDirector>();
    director.drive = GetParam().drive;
    director.levelsToPlay = 1;
    std::vector<nlohmann::json> lines;
    director.onLevelFinished = [&lines](const nlohmann::json& line) { lines.push_back(line); };
    auto& probe = world.CreateObject("Probe").AddComponent<FrameProbe>();
    engine::SceneObject* canvas = world.Find("GameCanvas");
    ASSERT_NE(canvas, nullptr);
    engine::Transform* label =
        canvas->GetTransform().Find("Panels/Progress/LevelProgress/Current/Label");
    ASSERT_NE(label, nullptr);
    probe.levelLabel =
        engine::Handle<engine::ui::Text>(label->GetSceneObject().GetComponent<engine::ui::Text>());

    Frames(60);  // the director starts the level after its delay when it drives
    LevelManager::Instance()->StartLevel();
    Frames(10);
    LevelManager::Instance()->WinLevel();
    for (int frame = 0; frame < 600 && !world.QuitRequested(); ++frame) {
        application->Step();
    }
    ASSERT_TRUE(world.QuitRequested());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["level"], 1);
    EXPECT_EQ(probe.state, LevelManager::LevelStateType::Won) << "the last frame drawn";
    EXPECT_EQ(probe.shownLevel, "1") << "the last frame shows the level that was played";
    EXPECT_EQ(store->GetInt("Level", 1), 2) << "the advance is saved";
}

INSTANTIATE_TEST_SUITE_P(Runs, AutoplayDirectorLastFrame,
                         ::testing::Values(LastFrameCase{"InputScript", false},
                                           LastFrameCase{"Autoplay", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The tutorial's "hold to ride" is for a player who is not holding: the built-in player holds
// from the level's first frame, so it never shows, as for a person's finger held down.
class BuiltInRiderTest : public ::testing::Test, protected GameStart {
protected:
    void SetUp() override { RiderSlot::autopilot = true; }
    void TearDown() override { RiderSlot::autopilot = false; }
};

TEST_F(BuiltInRiderTest, TheTutorialHintStaysHiddenWhileTheBuiltInPlayerHolds) {
    engine::DataReport report;
    ASSERT_TRUE(RegisterScenes(report)) << report.ToString();
    auto& director = world.CreateObject("Director").AddComponent<app::AutoplayDirector>();
    world.KeepAcrossScenes(director.GetSceneObject());
    LoadGame(5, {270, 480});
    engine::SceneObject* canvas = world.Find("GameCanvas");
    ASSERT_NE(canvas, nullptr);
    engine::Transform* tutorial = canvas->GetTransform().Find("Panels/Tutorial");
    ASSERT_NE(tutorial, nullptr);
    const auto* hint = tutorial->GetSceneObject().GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(hint, nullptr);
    int playingFrames = 0;
    float shown = 0.0f;
    for (int frame = 0; frame < 6 * 60; ++frame) {
        application->Step();
        if (LevelManager::Instance()->LevelState() == LevelManager::LevelStateType::Playing) {
            ++playingFrames;
            shown = std::max(shown,
                             tutorial->GetSceneObject().ActiveWithParents() ? hint->alpha : 0.0f);
        }
    }
    ASSERT_GT(playingFrames, 4 * 60) << "the director starts the level and the rider rides";
    EXPECT_EQ(shown, 0.0f);
}

struct ExampleCase {
    const char* scene;
    int withinFrames;
};

class BuiltInPlayerInExamples : public ::testing::TestWithParam<ExampleCase>,
                                protected GameStart {};

// The examples start and play on a finger held on the screen: the built-in player holds one
// there, so each reaches its end and shows it, as it does for a person.
TEST_P(BuiltInPlayerInExamples, PlaysTheSceneToItsEnd) {
    engine::DataReport report;
    ASSERT_TRUE(RegisterScenes(report)) << report.ToString();
    auto& director = world.CreateObject("Director").AddComponent<app::AutoplayDirector>();
    world.KeepAcrossScenes(director.GetSceneObject());
    director.levelsToPlay = 1;
    std::vector<nlohmann::json> lines;
    director.onLevelFinished = [&lines](const nlohmann::json& line) { lines.push_back(line); };
    world.LoadScene(world.SceneBuildIndex(GetParam().scene));
    engine::Screen::Of(world).SetSize({270, 480});
    application = std::make_unique<engine::Application>(world, nullptr);
    application->SetFixedFrameTime(world.GetTime().FixedFrameTime());
    for (int frame = 0; frame < GetParam().withinFrames && !world.QuitRequested(); ++frame) {
        application->Step();
    }
    ASSERT_EQ(lines.size(), 1u) << "the level ended";
    EXPECT_EQ(lines[0]["result"], "win");
    EXPECT_GT(lines[0]["time"].get<double>(), 1.0) << "played, not won at once";
}

INSTANTIATE_TEST_SUITE_P(Scenes, BuiltInPlayerInExamples,
                         ::testing::Values(ExampleCase{"examples/cube_bump", 20 * 60},
                                           ExampleCase{"examples/shaky_plane", 20 * 60}),
                         [](const auto& info) {
                             std::string name = info.param.scene;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

}  // namespace
