/*
 * Drives the game canvas loaded from its template through the level's states, touches and the race
 * clock, and checks which panels are up and what their labels say. A test changes the state
 * through the level manager or through queued touches, then runs frames so that fades and labels
 * catch up before it reads them. Tests on the canvas assert `root` first, because the fixture
 * leaves it null when the template does not load. The share-of-the-way test calls a static
 * function and needs no world.
 */
#include "GameUiFixture.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "game/GameTypes.h"
#include "game/input/InputManager.h"
#include "game/ui/CompetitionPanelBehaviour.h"
#include "game/ui/RaceProgressReporter.h"
#include "game/ui/UIStateController.h"

#include <gtest/gtest.h>

using namespace Devavuzavez::Core;
using engine::SceneObject;
using engine::TouchPhase;
using engine::ui::CanvasGroup;

namespace {

// The shipped game canvas, by its parts.
class GameCanvasTest : public ShippedCanvasTest {
protected:
    // Paths start at the canvas root, not at the scene, so `root` must be set before a call.
    SceneObject& Part(const char* path) {
        engine::Transform* found = root->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetSceneObject();
    }
    // Shown means active and fully opaque, so a panel halfway through a fade does not count. The
    // panel needs a CanvasGroup on its own object.
    bool Shown(const char* panel) {
        SceneObject& object = Part(panel);
        return object.ActiveItself() && object.GetComponent<CanvasGroup>()->alpha == 1.0f;
    }
    // The centre of a UI element on the screen.
    glm::vec2 ScreenCenter(const char* path) {
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre wherever the pivot
        // sits.
        glm::vec3 corners[4];
        Part(path).GetComponent<engine::ui::RectTransform>()->GetWorldCorners(corners);
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    // Each Touch runs a frame, so the press and the release arrive in separate frames.
    void Tap(glm::vec2 at) {
        Touch(TouchPhase::Began, at);
        Touch(TouchPhase::Ended, at);
    }
};

}  // namespace

// The steps build on each other: each starts in the state the one before left, so their order
// matters. A step lists just the panels it makes a claim about; "lost", for one, says nothing of
// the score HUD.
TEST_F(GameCanvasTest, EachLevelStateShowsItsScreens) {
    ASSERT_NE(root, nullptr);
    struct Step {
        const char* name;
        void (*act)(LevelManager&);
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    } steps[] = {
        {"ready",
         [](LevelManager&) {},
         {"Panels/Progress", "Panels/ReadyToPlay"},
         {"Panels/ScoreHud", "Panels/Tutorial", "Panels/Summary", "Panels/Win", "Panels/Lose"}},
        {"playing",
         [](LevelManager& m) { m.StartLevel(); },
         {"Panels/Progress", "Panels/ScoreHud", "Panels/Tutorial"},
         {"Panels/ReadyToPlay", "Panels/Summary", "Panels/Win"}},
        {"won",
         [](LevelManager& m) { m.WinLevel(); },
         {"Panels/Competition", "Panels/Win", "Panels/ScoreHud"},
         {"Panels/Progress", "Panels/Tutorial", "Panels/Lose", "Panels/Summary"}},
        {"next level",
         [](LevelManager& m) { m.CompleteLevel(); },
         {"Panels/Progress", "Panels/ReadyToPlay"},
         {"Panels/Summary", "Panels/Win", "Panels/ScoreHud"}},
        {"playing again",
         [](LevelManager& m) { m.StartLevel(); },
         {"Panels/Progress", "Panels/ScoreHud"},
         {"Panels/ReadyToPlay"}},
        {"lost",
         [](LevelManager& m) { m.LoseLevel(); },
         {"Panels/Summary", "Panels/Lose"},
         {"Panels/Win", "Panels/Competition", "Panels/Progress"}},
    };
    for (const Step& step : steps) {
        step.act(Manager());
        // 40 frames are two thirds of a second at 60 a second. The fades must be over by then, as
        // Shown wants an alpha of exactly 1.
        Frames(40);
        for (const char* panel : step.shown) {
            EXPECT_TRUE(Shown(panel)) << step.name << ": " << panel;
        }
        for (const char* panel : step.hidden) {
            EXPECT_FALSE(Part(panel).ActiveItself()) << step.name << ": " << panel;
        }
    }
    // One completed level took the number from 1 to 2, and losing did not move it. The ready title
    // is read while its panel is hidden.
    EXPECT_EQ(TextOf("Panels/Summary/StatusText"), "FAILED!");
    EXPECT_EQ(TextOf("Panels/Summary/LevelText"), "Level 2");
    EXPECT_EQ(TextOf("Panels/ReadyToPlay/Title"), "LEVEL 2");
}

TEST_F(GameCanvasTest, TheCompetitionPanelIsFoundAndShowsTheSeat) {
    ASSERT_NE(root, nullptr);
    CompetitionPanelBehaviour* panel = nullptr;
    // The type of the pointer passed in selects the panel.
    ASSERT_TRUE(UIStateController::Instance()->TryGetPanel(panel));
    // The place is split over two labels, the number and its ending.
    panel->SetPlaceText(2);
    EXPECT_EQ(TextOf("Panels/Competition/Seat/Place"), "2");
    EXPECT_EQ(TextOf("Panels/Competition/Seat/Ending"), "nd");
}

TEST_F(GameCanvasTest, TouchingTheScreenStartsAndTheContinueButtonCompletes) {
    ASSERT_NE(root, nullptr);
    // A touch on the level title still reaches the input panel: labels catch no pointers.
    Touch(TouchPhase::Began, ScreenCenter("Panels/ReadyToPlay/Title"));
    // The press alone starts the level; the finger is still down here.
    EXPECT_EQ(Manager().LevelState(), State::Playing);
    Touch(TouchPhase::Ended, ScreenCenter("Panels/ReadyToPlay/Title"));
    Manager().WinLevel();
    Frames(40);
    const int level = Manager().Level();
    int starts = 0;
    // Added after the first start, so it counts just the starts that the tap on the button causes.
    Manager().OnLevelStart.Add([&] { ++starts; });
    Tap(ScreenCenter("Panels/Win/Continue"));
    EXPECT_EQ(Manager().LevelState(), State::NotPlaying);
    EXPECT_EQ(Manager().Level(), level + 1);
    EXPECT_EQ(starts, 0) << "the button's press is not the next level's first touch";
}

TEST_F(GameCanvasTest, HoldingTheDebugCornerTogglesTheConsoleAndStartsNothing) {
    ASSERT_NE(root, nullptr);
    // Must live to the end of the test, since its destructor puts the flags back.
    const DebugConsoleAsked asked;
    SceneObject& console = Part("DebugConsole");
    EXPECT_FALSE(console.ActiveItself());
    const glm::vec2 corner = ScreenCenter("DebugCorner");
    EXPECT_LT(corner.x, 200.0f);
    EXPECT_GT(corner.y, 1700.0f);
    // 242 frames, a little over four seconds, with the finger still down when the console is
    // checked.
    Touch(TouchPhase::Began, corner, 60 * 4 + 2);
    EXPECT_TRUE(console.ActiveItself());
    Touch(TouchPhase::Ended, corner);
    EXPECT_EQ(Manager().LevelState(), State::NotPlaying);
    Touch(TouchPhase::Began, corner, 60 * 4 + 2);
    Touch(TouchPhase::Ended, corner);
    EXPECT_FALSE(console.ActiveItself());
}

TEST(RaceProgressShare, IsTheShareOfTheWayHeldToTheUnitRange) {
    struct Case {
        float start, finish, distance, share;
    } cases[] = {
        {10, 110, 10, 0.0f},  {10, 110, 60, 0.5f}, {10, 110, 110, 1.0f},
        {10, 110, 150, 1.0f}, {10, 110, 0, 0.0f},  // behind the start
        {50, 50, 49, 0.0f},   {50, 50, 50, 1.0f},  // no way to go: there or not
        {50, 20, 10, 0.0f},   {50, 20, 30, 1.0f},  // a finish behind the start
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(RaceProgressReporter::ShareOfTheWay(c.start, c.finish, c.distance), c.share)
            << c.start << " " << c.finish << " " << c.distance;
    }
}

TEST_F(GameCanvasTest, TheRaceClockRunsFromTheStartToTheWinAndShowsOnTheHud) {
    ASSERT_NE(root, nullptr);
    auto* clock = Part("Panels/ScoreHud/Clock/Value").GetComponent<engine::ui::Text>();
    ASSERT_NE(clock, nullptr);
    Manager().StartLevel();
    Frames(120);  // two seconds of riding
    EXPECT_TRUE(Shown("Panels/ScoreHud"));
    EXPECT_EQ(clock->GetText(), " 0:02");
    Manager().WinLevel();
    // A clock still running would read 0:04 by now.
    Frames(120);  // stopped at the finish, still shown on the win screen
    EXPECT_TRUE(Part("Panels/ScoreHud").ActiveItself());
    EXPECT_EQ(clock->GetText(), " 0:02");
    // Continue: the screen fades out still showing the finish time, never a reset clock.
    Manager().CompleteLevel();
    // Checked after each single frame, so a reset that shows for just one frame of the fade fails
    // too.
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        EXPECT_EQ(clock->GetText(), " 0:02") << "frame " << frame << " after continue";
    }
    // The next level starts from zero again.
    Manager().StartLevel();
    // Two frames are a thirtieth of a second, too short to reach 0:01, while a clock going on from
    // the last race would read 0:02.
    Frames(2);
    EXPECT_EQ(clock->GetText(), " 0:00");
}
