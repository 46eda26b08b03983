/*
 * Tests UI helpers on the small canvas of GameUiTest: a size fitter, a field of copies set up in
 * JSON, the long press that toggles the debug console, the console's level commands and a time
 * label. Layout is forced by hand where a size is read, and presses go straight to the UI system
 * instead of through touch input. Time is counted in frames, 60 to the second, so the hold tests
 * sit a few frames either side of four seconds.
 */
#include "GameUiFixture.h"
#include "engine/data/Data.h"
#include "engine/ui/DebugConsole.h"
#include "game/GameTypes.h"
#include "game/ui/AdvancedContentSizeFitter.h"
#include "game/ui/DebugConsoleActivation.h"
#include "game/ui/DevelopmentBuild.h"
#include "game/ui/LevelDebugCommands.h"
#include "game/ui/TemplateBoundedFieldInstantiator.h"
#include "game/ui/TimeCounterLabel.h"
#include "support/TempFolder.h"

#include <cmath>
#include <fstream>

using namespace Devavuzavez::GameplayComponents;

namespace {

// The fitter sits on the label's own object and fits both axes to the preferred size, so the
// label's rect follows its text within the fitter's limits.
class FitterTest : public GameUiTest {
protected:
    FitterTest() {
        label = &Label("Label");
        label->SetFontSize(60);
        fitter = &label->GetSceneObject().AddComponent<AdvancedContentSizeFitter>();
        fitter->horizontalFit = engine::ui::FitMode::PreferredSize;
        fitter->verticalFit = engine::ui::FitMode::PreferredSize;
    }
    // Runs the layout first, so a text set just before is already measured without running a
    // frame.
    glm::vec2 Size() {
        ui().UpdateLayout();
        return label->GetRectTransform().GetRect().size;
    }
    engine::ui::Text* label = nullptr;
    AdvancedContentSizeFitter* fitter = nullptr;
};

}  // namespace

TEST_F(FitterTest, FollowsTheContentBetweenTheLimits) {
    label->SetText("Hi");
    const glm::vec2 preferred = label->PreferredSize();
    // Keeps the text below the 250 limit; otherwise the next checks could not tell fitting from
    // clamping.
    ASSERT_LT(preferred.x, 250.0f);
    EXPECT_FLOAT_EQ(Size().x, preferred.x);
    EXPECT_FLOAT_EQ(Size().y, preferred.y);
    label->SetText("A label far wider than the maximum");
    EXPECT_FLOAT_EQ(Size().x, 250.0f);
    label->SetText("Two\nthree\nfour\nfive lines");
    EXPECT_LE(Size().y, 250.0f);
    // The minimum is a plain field, so SetDirty below asks for a new fit. A single dot is smaller
    // than 200 x 100 and gets raised to it on both axes.
    fitter->m_minSize = {200, 100};
    label->SetText(".");
    fitter->SetDirty();
    EXPECT_FLOAT_EQ(Size().x, 200.0f);
    EXPECT_FLOAT_EQ(Size().y, 100.0f);
    // Stable once fitted: another layout changes nothing.
    EXPECT_FLOAT_EQ(Size().x, 200.0f);
}

TEST_F(GameUiTest, FieldInstantiatorSetUpInDataReplacesItsCopies) {
    // The type names must be registered before the field template, which names its component by
    // type, is loaded.
    RegisterGameTypes();
    engine::Random::InitState(7);
    TempFolder folder;
    // The rock has a position and a rotation of its own so that the checks below can tell whether
    // they leak into the copies. The stream is a temporary and closes at the end of the statement,
    // so the file is complete before it is loaded.
    std::ofstream(folder / "rock.json") << R"({ "type": "Template", "root": {
        "name": "Rock", "transform": { "position": [3, 3, 3], "rotation": [0, 90, 0] },
        "children": [ { "name": "Moss" } ] } })";
    std::ofstream(folder / "field.json") << R"({ "type": "Template", "root": {
        "name": "Field", "transform": { "position": [100, 0, -40], "rotation": [0, 45, 0] },
        "components": [ { "type": "TemplateBoundedFieldInstantiator", "fields": {
          "template": "rock.json", "quantity": 30 } } ] } })";
    engine::AssetDatabase assets(folder.Path());
    engine::DataReport report;
    auto fieldTemplate = assets.LoadTemplate("field.json", report);
    ASSERT_TRUE(fieldTemplate) << report.ToString();
    engine::SceneObject& object = engine::Instantiate(*fieldTemplate);
    auto& field = *object.GetComponent<TemplateBoundedFieldInstantiator>();
    EXPECT_EQ(field.bounds.size, glm::vec3(50.0f));  // the default box
    // Called twice in a row: the second call must replace the first 30 copies, not bring the count
    // to 60.
    field.Instantiate();
    field.Instantiate();
    Frames(1);  // the first set is destroyed at the end of the frame
    ASSERT_EQ(object.GetTransform().ChildCount(), 30u);
    for (size_t i = 0; i < 30; ++i) {
        const engine::Transform& copy = object.GetTransform().GetChild(i);
        EXPECT_EQ(copy.GetSceneObject().Name(), "Rock");
        EXPECT_EQ(copy.ChildCount(), 1u);  // the whole template, not just its root
        // Measured along the world's axes from the field's position, half the box of 50 each way.
        // The field is turned by 45 degrees; a box turned with it could reach about 35 on x and z.
        const glm::vec3 offset = copy.Position() - glm::vec3(100, 0, -40);
        EXPECT_LE(std::abs(offset.x), 25.0f);
        EXPECT_LE(std::abs(offset.y), 25.0f);
        EXPECT_LE(std::abs(offset.z), 25.0f);
        const glm::quat rotation = copy.Rotation();
        // Both w = 1 and w = -1 mean no rotation, hence the absolute value. The rock's own 90
        // degrees would give 0.71, the field's 45 degrees 0.92.
        EXPECT_NEAR(std::abs(rotation.w), 1.0f, 1e-5f);  // no rotation, whatever the parent's
    }
    // A quantity of zero still clears the old copies and makes no new ones.
    field.quantity = 0;
    field.Instantiate();
    Frames(1);
    EXPECT_EQ(object.GetTransform().ChildCount(), 0u);
}

namespace {

// The corner's long press, with the console asked for on the command line.
class HoldTest : public GameUiTest {
protected:
    HoldTest() {
        auto& consoleObject = Make("Console");
        console = &consoleObject.AddComponent<engine::ui::DebugConsole>();
        consoleObject.SetActive(false);
        auto& area = Make("Corner", &canvas->GetTransform());
        auto& image = area.AddComponent<engine::ui::Image>();
        // Invisible, yet the image still has to catch the press.
        image.SetAlpha(0.0f);
        // Anchors and pivot share the top left corner, so on the 1080 x 1920 screen the area
        // covers x 0 to 200 and y 1720 to 1920. The presses at (50, 1870) fall inside it.
        image.GetRectTransform().SetAnchors({0, 1}, {0, 1});
        image.GetRectTransform().SetPivot({0, 1});
        image.GetRectTransform().SetSizeBeyondAnchors({200, 200});
        activation = &area.AddComponent<DebugConsoleActivation>();
        activation->debugConsole = console;
    }
    // The frame run here already counts towards the hold.
    void Down(int64_t finger = 1) {
        ui().PointerDown(finger, {50, 1870});
        Frames(1);
    }
    void Up(int64_t finger = 1) {
        ui().PointerUp(finger, {50, 1870});
        Frames(1);
    }
    bool Shown() const { return console->GetSceneObject().ActiveItself(); }

    // As a member it is set up before the constructor's body and lasts as long as the fixture.
    const DebugConsoleAsked asked;
    engine::ui::DebugConsole* console = nullptr;
    DebugConsoleActivation* activation = nullptr;
};

}  // namespace

TEST_F(HoldTest, AShortPressDoesNothing) {
    Down();
    Frames(232);  // 3.9 s with the release frame
    Up();
    Frames(60);
    EXPECT_FALSE(Shown());
}

TEST_F(HoldTest, ALongHoldTogglesWhileTheFingerIsDown) {
    Down();
    // With the frame in Down this makes 234 frames, 3.9 s. The next 8 bring it to 242, just past
    // four seconds.
    Frames(233);
    EXPECT_FALSE(Shown());
    Frames(8);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(ui().IsPointerDown(1));
    // Two more seconds of holding must not toggle the console a second time.
    Frames(120);
    Up();
    EXPECT_TRUE(Shown());  // releasing later changes nothing
    // A second hold hides it again.
    Down();
    Frames(245);
    Up();
    EXPECT_FALSE(Shown());
}

TEST_F(HoldTest, TheHoldIsMeasuredInRealTime) {
    // Scaled time stands still, so a hold measured in it would never end.
    world.GetTime().SetTimeScale(0.0f);
    Down();
    Frames(245);
    EXPECT_TRUE(Shown());
}

// Outside development builds a long press opens nothing unless the command line allowed it.
TEST_F(HoldTest, OutsideDevelopmentBuildsOnlyTheCommandLineAllowsTheConsole) {
    struct Case {
        bool development;
        bool allowed;
        bool shown;
    };
    // Already false here, because `asked` has set it; the real build type comes back when `asked`
    // is destroyed.
    const bool development = Devavuzavez::Core::IsDevelopmentBuild();
    for (const Case c :
         {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(std::to_string(c.development) + " " + std::to_string(c.allowed));
        // A hold toggles, so a console left open by the second case would be closed by the third.
        console->GetSceneObject().SetActive(false);
        Devavuzavez::Core::SetDevelopmentBuild(c.development);
        Devavuzavez::Core::SetDebugConsoleAllowed(c.allowed);
        Down();
        Frames(245);
        Up();
        EXPECT_EQ(Shown(), c.shown);
    }
    Devavuzavez::Core::SetDevelopmentBuild(development);
    Devavuzavez::Core::SetDebugConsoleAllowed(false);
}

TEST_F(HoldTest, ASecondFingerTakesOverTheStoredHold) {
    Down(1);
    Frames(60);
    Down(2);
    // The field now holds the routine of the second press, which replaced the first one's handle.
    const engine::RoutineHandle second = activation->activationHoldProcess;
    Up(2);  // stops the second routine only
    EXPECT_FALSE(second.IsRunning());
    // The first press is now 248 frames old, over four seconds; the second would have reached just
    // 187, so the toggle can come from the first alone.
    Frames(185);
    EXPECT_TRUE(Shown());  // the first one ran on and toggled at its time
}

TEST_F(GameUiTest, ConsoleShowsTheLevelAndJumpsLevels) {
    Manager();
    Frames(1);
    auto& object = Make("Console");
    auto& console = object.AddComponent<engine::ui::DebugConsole>();
    object.AddComponent<Devavuzavez::Core::LevelDebugCommands>();
    EXPECT_EQ(console.StatusLines(),
              (std::vector<std::string>{"Level: 1 (0%)", "State: NotPlaying"}));
    EXPECT_TRUE(console.PressButton("Next level"));
    EXPECT_EQ(Manager().Level(), 2);
    EXPECT_EQ(console.StatusLines()[1], "State: Playing");
    EXPECT_TRUE(console.PressButton("Previous level"));
    EXPECT_EQ(Manager().Level(), 1);
    EXPECT_TRUE(console.PressButton("Win"));
    EXPECT_EQ(Manager().LevelState(), State::Won);
}

TEST_F(GameUiTest, TimeCounterShowsInALabel) {
    auto& object = Make("Clock", &canvas->GetTransform());
    // Kept inactive while the parts are added, so the counter and the label both exist when the
    // object is switched on.
    object.SetActive(false);
    auto& clock = object.AddComponent<Devavuzavez::Core::TimeCounter>();
    auto& label = object.AddComponent<engine::ui::Text>();
    object.AddComponent<Devavuzavez::Core::TimeCounterLabel>();
    object.SetActive(true);
    EXPECT_EQ(label.GetText(), " 0:00");
    // 75 seconds read as 1 minute 15; the 0.3 s that follow are too short to change the second
    // shown.
    clock.StartTimer(75.0f);
    Frames(18);  // 0.3 s
    EXPECT_EQ(label.GetText(), " 1:15");
}
