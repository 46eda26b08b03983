/*
 * Checks how the level progress panel turns the manager's level and progress into what its labels
 * and three sliders show. Build wires up a full panel under the canvas and runs one frame, so that
 * the manager has initialised before a test acts. The tests then push values through the manager
 * or the panel and read them back from the slider components, whose pointers the fixture keeps.
 * Those pointers belong to the panel built last, so a test that wants a second one destroys the
 * first and empties the marks before it builds again.
 */
#include "GameUiFixture.h"
#include "game/GameTypes.h"
#include "game/ui/DevelopmentBuild.h"
#include "game/ui/LevelProgressPanel.h"

#include <vector>

using namespace Devavuzavez::Core;
using engine::ui::Image;
using Type = LevelProgressPanel::ProgressSliderType;

namespace {

// The panel with all three sliders: five stage marks (placed right to left in the scene),
// a fill bar, and a race line of 600 units with two marks.
class LevelProgressPanelTest : public GameUiTest {
protected:
    // The object stays inactive until its references are set, so the panel and its sliders wake
    // with the wiring complete. SetStages is called only for a count other than 3, the number the
    // stage slider comes up with by itself.
    void Build(Type type, int stages = 3) {
        RegisterGameTypes();  // marks are copied through their reflected fields
        Manager();
        auto& object = Make("Progress", &canvas->GetTransform());
        object.SetActive(false);
        panel = &object.AddComponent<LevelProgressPanel>();
        panel->progressSliderType = type;
        panel->currentLevelIndicator = &Label("Current", &object.GetTransform());
        panel->nextLevelIndicator = &Label("Next", &object.GetTransform());
        auto& next = Make("Next button", &object.GetTransform());
        next.AddComponent<Image>();
        panel->nextLevelButtonDEBUG = &next.AddComponent<engine::ui::Button>();
        auto& previous = Make("Previous button", &object.GetTransform());
        previous.AddComponent<Image>();
        panel->previousLevelButtonDEBUG = &previous.AddComponent<engine::ui::Button>();

        auto& stageObject = Make("Stages", &object.GetTransform());
        stageObject.AddComponent<engine::ui::RectTransform>().SetSizeBeyondAnchors({500, 50});
        stage = &stageObject.AddComponent<StageProgressSlider>();
        for (int i = 0; i < 5; ++i) {
            auto& markObject = Make("Stage mark", &stageObject.GetTransform());
            auto& rect = markObject.AddComponent<engine::ui::RectTransform>();
            // Gives x = 200, 100, 0, -100, -200 for i = 0 to 4, so the order of creation runs
            // against the order on screen. A slider that took its marks in child order would start
            // from the wrong end.
            rect.SetPositionFromAnchor({200.0f - 100.0f * static_cast<float>(i), 0});
            auto& mark = markObject.AddComponent<StageIndicatorBehaviour>();
            auto& completion = Make("Completion", &markObject.GetTransform()).AddComponent<Image>();
            completion.SetType(engine::ui::ImageType::Filled);
            mark.stageCompletionMark = &completion;
            // Each new mark goes in front, so marks[0] is the one built last, at x = -200. Build
            // does not empty the vector: without a clear, pointers to old marks would follow the
            // five new ones.
            marks.insert(marks.begin(), &mark);  // left to right
        }
        panel->stageProgressSlider = stage;

        auto& fillObject = Make("Fill", &object.GetTransform());
        fillObject.AddComponent<Image>();
        fill = &fillObject.AddComponent<FillProgressSlider>();
        fill->slider = &fillObject.AddComponent<engine::ui::Slider>();
        panel->fillProgressSlider = fill;

        auto& raceObject = Make("Race", &object.GetTransform());
        race = &raceObject.AddComponent<RaceProgressSlider>();
        auto& line =
            Make("Line", &raceObject.GetTransform()).AddComponent<engine::ui::RectTransform>();
        line.SetSizeBeyondAnchors({600, 10});
        race->indicatorsParent = &line;
        race->finishLine = &Make("Finish line", &raceObject.GetTransform());
        // TemplatesMade subtracts exactly these two, so a change of this count must be made there
        // as well.
        for (int i = 0; i < 2; ++i) {
            RaceMark(line);
        }
        // The template waits, hidden, outside the slider.
        RaceIndicatorBehaviour& original = RaceMark(object.GetTransform());
        original.GetSceneObject().SetActive(false);
        race->indicatorTemplate = &original;
        raceLine = &line;
        panel->raceProgressSlider = race;
        object.SetActive(true);
        if (stages != 3) {
            stage->SetStages(stages);
        }
        Frames(1);  // the manager initialises
    }

    RaceIndicatorBehaviour& RaceMark(engine::ui::RectTransform& line) {
        return RaceMark(line.GetTransform());
    }
    RaceIndicatorBehaviour& RaceMark(engine::Transform& parent) {
        auto& markObject = Make("Race mark", &parent);
        auto& mark = markObject.AddComponent<RaceIndicatorBehaviour>();
        mark.MarkImage = &markObject.AddComponent<Image>();
        mark.MarkRect = &engine::ui::EnsureRectTransform(markObject);
        return mark;
    }

    // Marks whose completion has filled up, after the fill tweens ran.
    std::vector<bool> Filled() {
        // The wait has to outlast the fill tween, because the comparison below is exact and a mark
        // at 0.99 would still count as empty.
        Frames(30);
        std::vector<bool> filled;
        // Covers the marks in use, so the result has one entry per stage (three after a plain
        // Build), not one for each of the five marks in the scene.
        for (const auto& mark : stage->Indicators()) {
            filled.push_back(mark->stageCompletionMark->FillAmount() == 1.0f);
        }
        return filled;
    }

    LevelProgressPanel* panel = nullptr;
    StageProgressSlider* stage = nullptr;
    FillProgressSlider* fill = nullptr;
    RaceProgressSlider* race = nullptr;
    std::vector<StageIndicatorBehaviour*> marks;
    engine::ui::RectTransform* raceLine = nullptr;

    // Marks copied from the template: everything on the line beyond the two built in.
    int TemplatesMade() const {
        // The hidden template hangs under the panel object and not under the line, so it does not
        // enter this count.
        return static_cast<int>(raceLine->GetTransform().ChildCount()) - 2;
    }
};

}  // namespace

TEST_F(LevelProgressPanelTest, OnlyTheChosenSliderIsShown) {
    struct Case {
        Type type;
        bool stage, fill, race;
    } cases[] = {{Type::Stage, true, false, false},
                 {Type::Fill, false, true, false},
                 {Type::Race, false, false, true}};
    for (const Case& c : cases) {
        marks.clear();
        Build(c.type);
        EXPECT_EQ(stage->GetSceneObject().ActiveItself(), c.stage);
        EXPECT_EQ(fill->GetSceneObject().ActiveItself(), c.fill);
        EXPECT_EQ(race->GetSceneObject().ActiveItself(), c.race);
        // The manager outlives the panel, so the old panel is removed before the next round and
        // one panel at a time follows it.
        world.DestroyAtOnce(panel->GetSceneObject());
    }
}

// The labels are read straight after SetLevel with no frame in between, so the panel has to update
// them within that call.
TEST_F(LevelProgressPanelTest, LevelNumbersFollowTheLevel) {
    Build(Type::Stage);
    EXPECT_EQ(panel->currentLevelIndicator->GetText(), "1");
    EXPECT_EQ(panel->nextLevelIndicator->GetText(), "2");
    Manager().SetLevel(7);
    EXPECT_EQ(panel->currentLevelIndicator->GetText(), "7");
    EXPECT_EQ(panel->nextLevelIndicator->GetText(), "8");
}

// Three stages give a step of 100 / 3 = 33 in whole numbers, so the marks fill at 33, 66 and 99.
// That is why 0.98 still leaves the last mark empty while 0.99 fills it. Progress above 1 is held:
// 1.5 reads as 100.
TEST_F(LevelProgressPanelTest, StageMarksFillLeftToRightByShare) {
    Build(Type::Stage);
    ASSERT_EQ(stage->Indicators().size(), 3u);
    // Out of order in the scene, in order on screen.
    EXPECT_EQ(stage->Indicators()[0], marks[0]);
    EXPECT_EQ(stage->Indicators()[2], marks[2]);
    // Marks beyond the stage count are switched off; with three stages this is the first of them.
    EXPECT_FALSE(marks[3]->GetSceneObject().ActiveItself());
    struct Case {
        float progress;
        int fill;
        std::vector<bool> filled;
    } cases[] = {
        {0.0f, 0, {false, false, false}},  {0.32f, 32, {false, false, false}},
        {0.33f, 33, {true, false, false}}, {0.65f, 65, {true, false, false}},
        {0.66f, 66, {true, true, false}},  {0.97f, 97, {true, true, false}},
        {0.98f, 98, {true, true, false}},  {0.99f, 99, {true, true, true}},
        {1.0f, 100, {true, true, true}},   {1.5f, 100, {true, true, true}},
    };
    for (const Case& c : cases) {
        // Filled marks do not empty when progress falls, so each case needs a new initialisation
        // to stand on its own.
        Manager().Initialize();  // marks tween back to empty
        Manager().SetProgress(c.progress);
        EXPECT_EQ(panel->Fill(), static_cast<float>(c.fill)) << c.progress;
        EXPECT_EQ(Filled(), c.filled) << c.progress;
    }
}

TEST_F(LevelProgressPanelTest, StageStepsByCount) {
    Build(Type::Stage);
    // Indexed by the stage count, with steps[0] only filling the gap. The values are 100 / count
    // in whole numbers, so 3 gives 33.
    const int steps[] = {0, 100, 50, 33, 25, 20};
    for (int count = 1; count <= 5; ++count) {
        stage->SetStages(count);
        EXPECT_EQ(stage->GetFillStep(), steps[count]);
        EXPECT_EQ(stage->Indicators().size(), static_cast<size_t>(count));
    }
    stage->SetStages(4);
    // Half the level is 50 points, exactly two steps of 25: reaching a step is enough to fill its
    // mark.
    Manager().SetProgress(0.5f);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false, false}));
}

// A progress of 0.7 passes 33 and 66 and fills two marks. Falling to 0.1, below the first step,
// must leave both filled; it takes a new initialisation to empty them.
TEST_F(LevelProgressPanelTest, FilledStagesStayFilledWhenProgressGoesDown) {
    Build(Type::Stage);
    Manager().SetProgress(0.7f);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false}));
    Manager().SetProgress(0.1f);
    EXPECT_EQ(Filled(), (std::vector<bool>{true, true, false}));
    Manager().Initialize();
    EXPECT_EQ(Filled(), (std::vector<bool>{false, false, false}));
}

// The event belongs to the write and not to the change: 1.2 is held to 1 and counts once, and
// writing 1 again counts a second time. A listener has to cope with being called repeatedly.
TEST_F(LevelProgressPanelTest, FillSliderIsHeldToOneAndAnnouncesEveryFullWrite) {
    Build(Type::Fill);
    int filled = 0;
    fill->onFilled.Add([&] { ++filled; });
    Manager().SetProgress(0.4f);
    // A fill panel reports a share from 0 to 1, while a stage panel reports points from 0 to 100,
    // so Fill() cannot be compared across slider types.
    EXPECT_FLOAT_EQ(panel->Fill(), 0.4f);
    EXPECT_FLOAT_EQ(fill->slider->Value(), 0.4f);
    EXPECT_EQ(filled, 0);
    fill->SetFill(1.2f);
    EXPECT_FLOAT_EQ(fill->Fill(), 1.0f);
    EXPECT_EQ(filled, 1);
    fill->SetFill(1.0f);
    EXPECT_EQ(filled, 2);
}

TEST_F(LevelProgressPanelTest, RaceMarksAreRegisteredOnlyForTheRaceSlider) {
    Build(Type::Stage);
    // Index 5 lies past the end of the marks, for which a race slider would make a new one. With
    // the stage slider chosen the panel has to drop the call.
    panel->RegisterRaceIndicator(5, {1, 0, 0, 1}, 0.5f);
    EXPECT_EQ(TemplatesMade(), 0);
    EXPECT_TRUE(race->Indicators().empty());
    world.DestroyAtOnce(panel->GetSceneObject());
    marks.clear();
    Build(Type::Race);
    Manager().Initialize();  // the manager started with the first panel: a new level
    EXPECT_TRUE(race->finishLine->ActiveItself());
    // Initialize hid the marks at position 0 in the default colour.
    ASSERT_EQ(race->Indicators().size(), 2u);
    EXPECT_FALSE(race->Indicators()[1]->GetSceneObject().ActiveItself());
    const float before = panel->Fill();
    Manager().SetProgress(0.3f);
    EXPECT_FLOAT_EQ(panel->Fill(), 0.3f);  // stored, nothing else changes
    EXPECT_NE(before, panel->Fill());
    // Index 1 already exists, so that mark is reused: it is shown, coloured and placed at its
    // share of the line, 0.5 * 600 = 300. The update further down moves it to 0.25 * 600 = 150.
    panel->RegisterRaceIndicator(1, {0, 0, 1, 1}, 0.5f);
    RaceIndicatorBehaviour& second = *race->Indicators()[1];
    EXPECT_TRUE(second.GetSceneObject().ActiveItself());
    EXPECT_EQ(second.MarkImage->Color(), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(second.MarkRect->PositionFromAnchor(), glm::vec2(300, 0));
    panel->UpdateRaceIndicatorProgress(1, 0.25f);
    EXPECT_EQ(second.MarkRect->PositionFromAnchor(), glm::vec2(150, 0));
    panel->UpdateRaceIndicatorProgress(9, 0.25f);  // no such mark: ignored
    panel->RegisterRaceIndicator(-1, {1, 1, 1, 1}, 0.5f);
    EXPECT_EQ(TemplatesMade(), 0);
    // Index 3 with two marks: a new mark, at index 2.
    panel->RegisterRaceIndicator(3, {0, 1, 0, 1}, 1.0f);
    // One mark is made even though the index skips a place; the gap is not filled up to 3.
    EXPECT_EQ(TemplatesMade(), 1);
    ASSERT_EQ(race->Indicators().size(), 3u);
    EXPECT_EQ(race->Indicators()[2]->MarkRect->PositionFromAnchor(), glm::vec2(600, 0));
    EXPECT_EQ(&race->Indicators()[2]->GetTransform().Parent()->GetSceneObject(),
              &race->indicatorsParent->GetSceneObject());
    // At the next level the marks are hidden again.
    Manager().Initialize();
    // The marks arrive here in different states, one blue at 150 and one green at 600, so a reset
    // that forgot the active flag, the colour or the position would show.
    for (const auto& mark : race->Indicators()) {
        EXPECT_FALSE(mark->GetSceneObject().ActiveItself());
        EXPECT_EQ(mark->MarkImage->Color(), race->defaultColor);
        EXPECT_EQ(mark->MarkRect->PositionFromAnchor(), glm::vec2(0, 0));
    }
}

TEST_F(LevelProgressPanelTest, DebugButtonsJumpOnlyInDevelopmentBuilds) {
    Build(Type::Stage);
    // The flag lives outside the fixture, so its old value is kept and put back at the end. The
    // checks in between are EXPECT, which do not stop the test on failure, so the last line is
    // still reached.
    const bool development = IsDevelopmentBuild();
    SetDevelopmentBuild(true);
    // Enabled twice over: still one jump per click.
    panel->SetEnabled(false);
    // If enabling added the listeners a second time, one click would go from level 1 to 3.
    panel->SetEnabled(true);
    panel->nextLevelButtonDEBUG->onClick.Invoke();
    EXPECT_EQ(Manager().Level(), 2);
    EXPECT_EQ(Manager().LevelState(), State::Playing);  // restarted
    EXPECT_EQ(panel->currentLevelIndicator->GetText(), "2");
    panel->previousLevelButtonDEBUG->onClick.Invoke();
    EXPECT_EQ(Manager().Level(), 1);
    // The panel is not enabled again after this switch, so buttons that worked a moment ago must
    // stop jumping without being wired up anew.
    SetDevelopmentBuild(false);
    panel->nextLevelButtonDEBUG->onClick.Invoke();
    EXPECT_EQ(Manager().Level(), 1);
    SetDevelopmentBuild(development);
}
