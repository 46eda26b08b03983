/*
 * Drives the level manager through its states and checks how the UI follows, frame by frame. The
 * fixture gives the controller a list of canvas groups for each state; a state change starts
 * fades, so tests run frames before they look at the outcome. Frames(41) at the start of a test
 * covers one frame for the manager to initialise and forty for the opening fades. The later tests
 * leave the controller aside and check the competition, start, tutorial and animation components
 * on objects of their own.
 */
#include "GameUiFixture.h"
#include "engine/input/Input.h"
#include "game/input/InputManager.h"
#include "game/input/InputPanel.h"
#include "game/ui/CompetitionPanelBehaviour.h"
#include "game/ui/StartPanel.h"
#include "game/ui/TutorialPanelController.h"
#include "game/ui/UIAnimationComponent.h"
#include "game/ui/UIStateController.h"
#include "support/InputArea.h"

#include <string>
#include <vector>

using namespace Devavuzavez::Core;
using engine::ui::CanvasGroup;

namespace {

// The four screens with a group each, one group shared by playing and win, and the
// completion summary.
class UIStateControllerTest : public GameUiTest {
protected:
    UIStateControllerTest() {
        Manager();
        auto& object = Make("UI", &canvas->GetTransform());
        ready = &Group("Ready", object);
        playing = &Group("Playing", object);
        shared = &Group("Shared", object);
        win = &Group("Win", object);
        lose = &Group("Lose", object);
        levelText = &Label("Level", &object.GetTransform());
        statusText = &Label("Status", &object.GetTransform());
        amountText = &Label("Amount", &object.GetTransform());
        circle =
            &Make("Circle", &object.GetTransform()).AddComponent<engine::ui::CircularProgress>();
        competition =
            &Make("Competition", &object.GetTransform()).AddComponent<CompetitionPanelBehaviour>();
        // The controller reads its configuration when it is created: build it inactive.
        object.SetActive(false);
        controller = &object.AddComponent<UIStateController>();
        controller->UIStateReadyToPlay.activeCanvasGroups = {ready};
        // The shared group stands in both this list and the win list, an overlap that the
        // shared-group test depends on.
        controller->UIStatePlaying.activeCanvasGroups = {playing, shared};
        controller->UIStateWin.activeCanvasGroups = {shared, win};
        controller->UIStateLose.activeCanvasGroups = {lose};
        controller->levelText = levelText;
        controller->levelStatusText = statusText;
        controller->amountCompleteText = amountText;
        controller->progressFill = circle;
        // One second is 60 frames, so the summary tests run 70 to be sure that the count has
        // ended.
        controller->tweenDuration = 1.0f;
        object.SetActive(true);
    }

    CanvasGroup& Group(const char* name, engine::SceneObject& parent) {
        return Make(name, &parent.GetTransform()).AddComponent<CanvasGroup>();
    }

    // Looks at the active flag, the opacity and the input flag together, so a group in the middle
    // of a fade is neither Shown nor Hidden. One being false does not make the other true.
    static bool Shown(const CanvasGroup* group) {
        return group->GetSceneObject().ActiveItself() && group->alpha == 1.0f &&
               group->interactable;
    }
    // The fade has to land on exactly 0 and the object has to be switched off; a group that is
    // merely transparent does not pass.
    static bool Hidden(const CanvasGroup* group) {
        return !group->GetSceneObject().ActiveItself() && group->alpha == 0.0f &&
               !group->interactable;
    }

    // Frames until the condition holds (at most `limit`).
    template <class F>
    int FramesUntil(F&& done, int limit = 200) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (done()) {
                return frame;
            }
        }
        return -1;
    }

    UIStateController* controller = nullptr;
    CanvasGroup* ready = nullptr;
    CanvasGroup* playing = nullptr;
    CanvasGroup* shared = nullptr;
    CanvasGroup* win = nullptr;
    CanvasGroup* lose = nullptr;
    engine::ui::Text* levelText = nullptr;
    engine::ui::Text* statusText = nullptr;
    engine::ui::Text* amountText = nullptr;
    engine::ui::CircularProgress* circle = nullptr;
    CompetitionPanelBehaviour* competition = nullptr;
};

}  // namespace

// All five groups start out visible, and no earlier state tells the controller which ones to hide.
// The first change therefore has to go through the groups of every state, not just those of a
// previous one.
TEST_F(UIStateControllerTest, TheFirstChangeIsForcedAndHidesEveryOtherGroup) {
    // Before the manager's first initialisation every group is visible as built.
    Frames(1);  // the manager initialises: NotPlaying
    EXPECT_EQ(Manager().LevelState(), State::NotPlaying);
    Frames(40);
    EXPECT_TRUE(Shown(ready));
    // Never shown, but faded out and deactivated all the same.
    for (const CanvasGroup* group : {playing, shared, win, lose}) {
        EXPECT_TRUE(Hidden(group)) << group->GetSceneObject().Name();
    }
}

TEST_F(UIStateControllerTest, AFadeTakesAbout31FramesAt60FramesPerSecond) {
    controller->fadeInDuration = 0.5f;
    Frames(41);
    Manager().StartLevel();  // playing: its groups were deactivated, so they fade in from 0
    EXPECT_TRUE(playing->GetSceneObject().ActiveItself());
    EXPECT_EQ(playing->alpha, 0.0f);
    EXPECT_FALSE(playing->interactable);
    float previous = 0.0f;
    int frames = 0;
    // A group becomes interactable when its fade ends, so that flag serves as the end mark. The
    // limit of 100 keeps a fade that never finishes from hanging the test.
    while (!playing->interactable && frames < 100) {
        Frames(1);
        ++frames;
        // Equal values are allowed because the first step is at t = 0 and leaves the opacity at 0.
        EXPECT_GE(playing->alpha, previous);
        previous = playing->alpha;
        if (!playing->interactable) {
            // Pointers are not caught until the fade is complete, so a half-visible screen takes
            // no clicks.
            EXPECT_FALSE(playing->catchesPointers) << "still fading at frame " << frames;
        }
    }
    // t runs 0, 1/60, ... while it is at most 0.5: 31 steps, give or take float rounding.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 32);
    EXPECT_EQ(playing->alpha, 1.0f);
    EXPECT_TRUE(playing->catchesPointers);
    // The ready group faded out over the same time.
    EXPECT_TRUE(Hidden(ready));
}

TEST_F(UIStateControllerTest, AnInactiveGroupFadesInFromZeroWhateverItsOpacity) {
    Frames(41);
    playing->alpha = 0.7f;  // left over, while inactive
    Manager().StartLevel();
    // Read before any frame has run, so the reset to 0 has to happen inside StartLevel.
    EXPECT_EQ(playing->alpha, 0.0f);
    Frames(5);
    EXPECT_GT(playing->alpha, 0.0f);
    // A fade that began at the leftover 0.7 would be above this bound; one that began at 0 has not
    // come this far after five frames.
    EXPECT_LT(playing->alpha, 0.5f);
    EXPECT_FALSE(playing->interactable);
}

TEST_F(UIStateControllerTest, AGroupSharedByTwoStatesStaysVisible) {
    Frames(41);
    Manager().StartLevel();
    Frames(40);
    ASSERT_TRUE(Shown(shared));
    Manager().WinLevel();
    // Looks before each frame, so round 0 catches the moment of the win itself. A group faded out
    // and back in would dip below 1 on the way, even if it ended up looking right.
    for (int frame = 0; frame < 40; ++frame) {
        EXPECT_TRUE(shared->GetSceneObject().ActiveItself()) << frame;
        EXPECT_EQ(shared->alpha, 1.0f) << frame;
        Frames(1);
    }
    EXPECT_TRUE(Shown(shared));
    EXPECT_TRUE(Shown(win));
    EXPECT_TRUE(Hidden(playing));
}

TEST_F(UIStateControllerTest, PausingHidesThePlayingGroups) {
    Frames(41);
    Manager().StartLevel();
    Frames(40);
    Manager().PauseLevel();
    Frames(40);
    // No UI state matches Paused: the groups of the previous state fade out, except those
    // the first (ready) state shows.
    EXPECT_TRUE(Hidden(playing));
    // Unlike after a win, the shared group goes too: Paused has no list to hold it, and the ready
    // list names only the ready group.
    EXPECT_TRUE(Hidden(shared));
    // Pausing does not bring the ready screen back; it was hidden when the level started and stays
    // so.
    EXPECT_TRUE(Hidden(ready));
}

TEST_F(UIStateControllerTest, CompletionSummaryCountsUpToTheProgress) {
    Frames(41);
    Manager().SetLevel(7);
    Manager().StartLevel();
    // Makes 37.4 points, which the summary rounds up to 38%. The circle runs the other way and
    // uses the unrounded value, from 1 down to 1 - 0.374 = 0.626.
    Manager().SetProgress(0.374f);
    Manager().WinLevel();
    EXPECT_EQ(levelText->GetText(), "Level 7");
    EXPECT_EQ(statusText->GetText(), "COMPLETE!");
    // The level and status texts are final at once, while the percentage and the circle still
    // stand at their starting values and need frames to move.
    EXPECT_EQ(amountText->GetText(), "0%");
    EXPECT_FLOAT_EQ(circle->Progress(), 1.0f);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 70; ++frame) {
        Frames(1);
        // Stores a text only when it differs from the last one, so the size is the number of
        // distinct steps seen. A jump straight from 0% to 38% would leave just two entries.
        if (shown.empty() || shown.back() != amountText->GetText()) {
            shown.push_back(amountText->GetText());
        }
    }
    EXPECT_EQ(shown.back(), "38%");
    EXPECT_GT(shown.size(), 10u) << "the percentage counts, it does not jump";
    EXPECT_NEAR(circle->Progress(), 0.626f, 1e-5f);
}

TEST_F(UIStateControllerTest, ALossShowsFailed) {
    Frames(41);
    Manager().StartLevel();
    Manager().LoseLevel();
    EXPECT_EQ(statusText->GetText(), "FAILED!");
    // No progress was set, so the count ends where it began: 0%, with the circle at 1 - 0 = 1.
    Frames(70);
    EXPECT_EQ(amountText->GetText(), "0%");
    EXPECT_FLOAT_EQ(circle->Progress(), 1.0f);
}

TEST_F(UIStateControllerTest, TheWinButtonCompletesTheLevel) {
    Frames(41);
    Manager().StartLevel();
    Manager().WinLevel();
    // The level goes up from 1 to 2 but is not started: the state returns to NotPlaying.
    controller->WinButtonResponse();
    EXPECT_EQ(Manager().LevelState(), State::NotPlaying);
    EXPECT_EQ(Manager().Level(), 2);
}

TEST_F(UIStateControllerTest, PanelsAreFoundByType) {
    CompetitionPanelBehaviour* found = nullptr;
    // The type of the pointer passed in selects the panel, and the pointer itself receives the
    // result.
    EXPECT_TRUE(controller->TryGetPanel(found));
    EXPECT_EQ(found, competition);
    EXPECT_TRUE(UIPanelBehaviour::UIPanels().count(competition));
    StartPanel* start = nullptr;
    // A miss is reported three ways: the result is false, the pointer stays null and an error is
    // logged.
    EXPECT_FALSE(controller->TryGetPanel(start));
    EXPECT_EQ(start, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "panel not found"));
    world.DestroyAtOnce(competition->GetSceneObject());
    // The destroyed panel must leave the shared set, or a later search would meet a dangling
    // pointer. Here the old address serves only as a key and is not followed.
    EXPECT_FALSE(UIPanelBehaviour::UIPanels().count(competition));
}

// Among these cases only 1 to 5 have a suffix; the others get an empty one, though the number is
// still written. The last digit does not decide: 11 stays bare here, while
// RaceResultPanel::Ordinal makes it 11th.
TEST_F(GameUiTest, OrdinalSuffixesOfPlaces) {
    struct Case {
        int place;
        const char* number;
        const char* suffix;
    } cases[] = {{1, "1", "st"}, {2, "2", "nd"}, {3, "3", "rd"}, {4, "4", "th"}, {5, "5", "th"},
                 {6, "6", ""},   {7, "7", ""},   {0, "0", ""},   {-1, "-1", ""}, {11, "11", ""}};
    auto& panel = Make("Competition").AddComponent<CompetitionPanelBehaviour>();
    panel.placeText = &Label("Place");
    panel.placeTextShadow = &Label("Place shadow");
    panel.endingText = &Label("Ending");
    panel.endingTextShadow = &Label("Ending shadow");
    for (const Case& c : cases) {
        panel.SetPlaceText(c.place);
        EXPECT_EQ(panel.placeText->GetText(), c.number);
        EXPECT_EQ(panel.placeTextShadow->GetText(), c.number);
        EXPECT_EQ(panel.endingText->GetText(), c.suffix) << c.place;
        EXPECT_EQ(panel.endingTextShadow->GetText(), c.suffix) << c.place;
    }
}

TEST_F(GameUiTest, StartPanelStartsTheLevelOnTheFirstTouchOnly) {
    Manager();
    MakeInputArea(world, "Input");
    Make("InputManager").AddComponent<InputManager>();
    Make("Start").AddComponent<StartPanel>();
    // Lets the manager initialise before the touch arrives, since its first frame sets the state
    // to NotPlaying.
    Frames(1);
    auto& input = engine::InputSystem::Of(world);
    input.QueueTouch(1, engine::TouchPhase::Began, {100, 100});
    Frames(1);
    EXPECT_EQ(Manager().LevelState(), State::Playing);
    int starts = 0;
    // Added after the first start, so the counter sees only starts caused by the touches that
    // follow.
    Manager().OnLevelStart.Add([&] { ++starts; });
    input.QueueTouch(1, engine::TouchPhase::Ended, {100, 100});
    // A second finger begins in the same frame in which the first is lifted, so this is a new
    // touch of the kind that started the level before.
    input.QueueTouch(2, engine::TouchPhase::Began, {100, 100});
    Frames(1);
    EXPECT_EQ(starts, 0);  // a touch while playing does nothing
}

TEST_F(GameUiTest, TutorialFadesOutAfterItsTimeEvenWhenTheGameIsFrozen) {
    auto& group = Make("Tutorial group", &canvas->GetTransform()).AddComponent<CanvasGroup>();
    auto& object = Make("Tutorial");
    object.SetActive(false);
    auto& tutorial = object.AddComponent<TutorialPanelController>();
    tutorial.canvasGroup = &group;
    object.SetActive(true);
    // Shows that the wait runs on unscaled time. The 119 frozen frames and the 5 after them make
    // 124, just past the 120 of two seconds, and the fade has begun. Counted in scaled time, only
    // 5 frames would have passed and the opacity would still be 1.
    world.GetTime().SetTimeScale(0.0f);
    Frames(119);  // just under 2 s
    EXPECT_EQ(group.alpha, 1.0f);
    world.GetTime().SetTimeScale(1.0f);
    Frames(5);
    EXPECT_LT(group.alpha, 1.0f);
    Frames(40);
    EXPECT_EQ(group.alpha, 0.0f);
}

TEST_F(GameUiTest, AnimationScalesInWhenShownAndCollapsesWhenHidden) {
    auto& object = Make("Badge", &canvas->GetTransform());
    // A size other than 1 shows that the tween returns to the object's own scale and not to a
    // fixed one.
    object.GetTransform().SetLocalScale({2, 2, 1});
    object.SetActive(false);
    auto& animation = object.AddComponent<UIAnimationComponent>();
    // At 60 frames per second this is 6 frames, the wait used below. It is set while the object is
    // inactive, because activation starts the tween.
    animation.delay = 0.1f;
    object.SetActive(true);  // Awake remembers the scale and collapses it, then the tween runs
    EXPECT_EQ(animation.startScale, glm::vec3(2, 2, 1));
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(0.0f));
    Frames(6);  // the delay
    EXPECT_LT(object.GetTransform().LocalScale().x, 0.5f);
    bool overshot = false;
    // Watches the whole run, as the overshoot lasts only part of it and is gone once the scale has
    // settled.
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        overshot = overshot || object.GetTransform().LocalScale().x > 2.0f;
    }
    EXPECT_TRUE(overshot) << "OutBack goes past the end before settling";
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(2, 2, 1));
    object.SetActive(false);
    // No frame runs after the object is hidden, so the collapse has to happen within SetActive and
    // not through a tween.
    EXPECT_EQ(object.GetTransform().LocalScale(), glm::vec3(0.0f));
}
