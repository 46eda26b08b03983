/*
 * Checks which UI element receives a pointer press, release or click, and how buttons and sliders
 * respond. Events go in either directly through PointerDown, PointerMove and PointerUp, or as
 * mouse and touch input queued in the input system, and a frame is run before the results are
 * read. Recorder components write what reaches them to a log shared by the test, so both the
 * receiver and the order can be compared. Coordinates are screen pixels, and they equal canvas
 * units in these tests.
 */
#include "UiFixture.h"

#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/ui/UiTypes.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine::ui;

namespace {

// Records what reaches it, in order, with its object's name.
class Recorder : public engine::Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // The log is borrowed, so it has to be alive whenever a pointer event arrives.
    explicit Recorder(std::vector<std::string>* log) : m_log(log) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerUp(const PointerEventData&) override { Note("up"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

private:
    // Writes entries such as "Front down", so one log can tell several recorders apart.
    void Note(const char* what) { m_log->push_back(GetSceneObject().Name() + " " + what); }
    std::vector<std::string>* m_log;
};

// Only down and up, as the game's touch panel.
class PressArea : public engine::Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    int downs = 0;
    int ups = 0;
    void OnPointerDown(const PointerEventData&) override { ++downs; }
    void OnPointerUp(const PointerEventData&) override { ++ups; }
};

class PointerTest : public UiTest {
protected:
    // Makes an image, which gives the pointer something to hit, and puts a recorder on the same
    // object to handle the events.
    Recorder& Catcher(const char* name, glm::vec2 center, glm::vec2 size,
                      engine::Transform* parent = nullptr) {
        auto& image = Box(name, center, size, parent);
        return image.GetSceneObject().AddComponent<Recorder>(&events);
    }
    // Runs a frame after the press, so its handlers are done when the test looks at the log.
    // Release does the same.
    void Press(glm::vec2 at) {
        ui().PointerDown(kMousePointerId, at);
        Frames(1);
    }
    void Release(glm::vec2 at) {
        ui().PointerUp(kMousePointerId, at);
        Frames(1);
    }
    std::vector<std::string> events;
};

}  // namespace

TEST_F(PointerTest, OnlyTheTopmostCatchingElementReceivesThePress) {
    Catcher("Back", {500, 500}, {400, 400});
    Catcher("Front", {500, 500}, {100, 100});  // a later sibling draws on top
    Press({500, 500});
    Release({500, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"Front down", "Front up", "Front click"}));
    events.clear();
    // Back reaches from 300 to 700 and Front only from 450 to 550, so x = 650 hits Back alone.
    Press({650, 500});  // outside the front one
    Release({650, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"Back down", "Back up", "Back click"}));
}

TEST_F(PointerTest, ElementsThatDoNotCatchLetThePressThrough) {
    Catcher("Back", {500, 500}, {400, 400});
    auto& front = Catcher("Front", {500, 500}, {100, 100});
    auto& image = *front.GetComponent<Image>();
    struct Case {
        const char* what;
        // True switches the front element's catching off and false restores it.
        std::function<void(bool)> set;
    } cases[] = {
        {"graphic not a raycast target", [&](bool off) { image.SetCatchesPointers(!off); }},
        {"graphic disabled", [&](bool off) { image.SetEnabled(!off); }},
        {"object inactive", [&](bool off) { front.GetSceneObject().SetActive(!off); }},
    };
    for (const Case& c : cases) {
        c.set(true);
        events.clear();
        Press({500, 500});
        Release({500, 500});
        EXPECT_EQ(events.front(), "Back down") << c.what;
        // Restored before the next case, so that each one tests a single cause.
        c.set(false);
    }
}

TEST_F(PointerTest, AGroupThatDoesNotCatchPointersHidesItsWholeSubtree) {
    Catcher("Back", {500, 500}, {400, 400});
    auto& group = Make("Group", &canvas->GetTransform()).AddComponent<CanvasGroup>();
    // The group fills the canvas, so Inner's centre of (500, 500) means the same place as it does
    // for Back.
    ResetRect(*group.GetComponent<RectTransform>(), AnchorPreset::FullRectStretch, true, true);
    Catcher("Inner", {500, 500}, {100, 100}, &group.GetTransform());
    group.catchesPointers = false;
    Press({500, 500});
    Release({500, 500});
    EXPECT_EQ(events.front(), "Back down");
    // The same press now lands on Inner, which shows that the flag alone had hidden it.
    group.catchesPointers = true;
    events.clear();
    Press({500, 500});
    EXPECT_EQ(events.front(), "Inner down");
}

TEST_F(PointerTest, HigherDrawOrderCanvasCatchesFirst) {
    auto& overlay = Make("Overlay").AddComponent<Canvas>();
    // Draw order decides between canvases, so OnTop wins although Below was created later.
    overlay.drawOrder = 5;
    Catcher("OnTop", {500, 500}, {100, 100}, &overlay.GetTransform());
    Catcher("Below", {500, 500}, {100, 100});
    Press({500, 500});
    EXPECT_EQ(events.front(), "OnTop down");
}

TEST_F(PointerTest, PressesBubbleToTheFirstHandlerAbove) {
    auto& panel = Catcher("Panel", {500, 500}, {400, 400});
    // A label inside the panel catches the pointer but handles nothing itself.
    auto& label = Make("Label", &panel.GetTransform()).AddComponent<Text>();
    label.SetText("Tap");
    Press({500, 500});
    Release({500, 500});
    // The panel also gets the up and the click, although the label is what the pointer hit.
    EXPECT_EQ(events, (std::vector<std::string>{"Panel down", "Panel up", "Panel click"}));
}

TEST_F(PointerTest, UpGoesToThePressedElementAndClickNeedsTheSameOne) {
    Catcher("A", {200, 200}, {100, 100});
    Catcher("B", {600, 200}, {100, 100});
    Press({200, 200});
    // The pointer is over B when it is released. A still gets the up because it took the press,
    // there is no click because the elements differ, and B hears nothing.
    ui().PointerMove(kMousePointerId, {600, 200});
    Release({600, 200});
    EXPECT_EQ(events, (std::vector<std::string>{"A down", "A up"}));
    events.clear();
    Release({200, 200});  // an up with nothing pressed does nothing
    EXPECT_TRUE(events.empty());
}

TEST_F(PointerTest, FingersAreTrackedApart) {
    auto& area = Box("Area", {540, 960}, {1080, 1920}).GetSceneObject().AddComponent<PressArea>();
    ui().PointerDown(0, {100, 100});
    ui().PointerDown(1, {900, 900});
    Frames(1);
    EXPECT_EQ(area.downs, 2);
    EXPECT_TRUE(ui().IsPointerDown(0));
    // Lifting finger 1 sends one up and leaves finger 0 pressed, though both are on the same
    // element.
    ui().PointerUp(1, {900, 900});
    Frames(1);
    EXPECT_EQ(area.ups, 1);
    EXPECT_TRUE(ui().IsPointerDown(0));
    EXPECT_FALSE(ui().IsPointerDown(1));
}

TEST_F(PointerTest, ATransparentImageStillCatches) {
    auto& image = Box("Area", {540, 960}, {1080, 1920});
    // Catching does not depend on opacity, so an invisible image can serve as a touch area.
    image.SetAlpha(0.0f);
    auto& area = image.GetSceneObject().AddComponent<PressArea>();
    Press({10, 10});
    Release({10, 10});
    EXPECT_EQ(area.downs, 1);
    EXPECT_EQ(area.ups, 1);
}

TEST_F(PointerTest, ScaledToNothingCatchesNothing) {
    auto& back = Catcher("Back", {500, 500}, {400, 400});
    (void)back;
    auto& front = Catcher("Front", {500, 500}, {100, 100});
    // The element collapses to a point exactly where the press lands, so a hit test that counts
    // borders as inside must still reject it.
    front.GetTransform().SetLocalScale({0, 0, 0});
    Press({500, 500});
    EXPECT_EQ(events.front(), "Back down");
}

// A run nobody watches lays out only when a pointer comes: frames leave the rectangles as they
// were, and the press still meets the element where it stands by then.
TEST_F(PointerTest, OnDemandLayoutWaitsForThePointer) {
    ui().SetLayoutOnDemand(true);
    auto& image = Catcher("Moved", {200, 200}, {100, 100});
    auto& rect = image.GetSceneObject().GetComponent<Image>()->GetRectTransform();
    Frames(3);
    // Three frames have passed without a layout, so the rectangle and the position still have
    // their initial zeros.
    EXPECT_EQ(rect.GetRect().size, glm::vec2(0.0f));
    EXPECT_EQ(image.GetTransform().Position(), glm::vec3(0.0f));

    rect.SetPositionFromAnchor({700, 900});
    // The press has to bring the layout up to date before it looks for a target; with the old
    // rectangles it would miss.
    Press({700, 900});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events.front(), "Moved down");
    EXPECT_EQ(rect.GetRect().size, glm::vec2(100.0f));

    // Back to every frame: a frame alone lays out again.
    ui().SetLayoutOnDemand(false);
    rect.SetPositionFromAnchor({300, 400});
    Frames(1);
    EXPECT_EQ(glm::vec2(image.GetTransform().Position()), glm::vec2(300, 400));
}

// Counts the clicks that listeners from data hand it.
class ClickCounter : public engine::Component {
public:
    // Has to be set before Count is called, as Count uses it unchecked.
    std::vector<std::string>* log = nullptr;
    void Count() { log->push_back("data"); }
};

TEST_F(PointerTest, AButtonsListenersFromDataRunBeforeThoseFromCode) {
    // The persistent call below names its component and method as strings, so both must be
    // registered under those names before the click.
    engine::RegisterComponent<ClickCounter>(
        "ClickCounter",
        [](engine::TypeBuilder<ClickCounter>& t) { t.Method("Count", &ClickCounter::Count); });
    engine::RegisterUiTypes();
    ASSERT_NE(engine::FindType<Button>()->FindField("onClick"), nullptr);
    auto& image = Box("Continue", {540, 300}, {400, 150});
    auto& button = image.GetSceneObject().AddComponent<Button>();
    engine::SceneObject& counterObject = Make("Counter");
    counterObject.AddComponent<ClickCounter>().log = &events;
    // A listener as it would come from data: a target object plus the names of a component on it
    // and of the method to call.
    engine::PersistentCall call;
    call.target = &counterObject;
    call.component = "ClickCounter";
    call.method = "Count";
    button.onClick.calls.push_back(call);
    button.onClick.Add([this] { events.push_back("code"); });
    Press({540, 300});
    Release({540, 300});
    // The call stored in the calls list runs first, then the function given to Add.
    EXPECT_EQ(events, (std::vector<std::string>{"data", "code"}));
}

TEST_F(PointerTest, ButtonClicksOnlyWhenInteractable) {
    auto& image = Box("Continue", {540, 300}, {400, 150});
    auto& button = image.GetSceneObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    Press({540, 300});
    Release({540, 300});
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    Press({540, 300});
    Release({540, 300});
    EXPECT_EQ(clicks, 1);
    button.interactable = true;
    // The group sits on the button's own object. A click needs both flags, so the button is made
    // interactable again before the group is switched off.
    auto& group = image.GetSceneObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    Press({540, 300});
    Release({540, 300});
    EXPECT_EQ(clicks, 1);
    // A button blocked by its group shows the disabled colour, just as one blocked by its own flag
    // would.
    EXPECT_EQ(image.Tint(), button.disabledColor);
    group.interactable = true;
    Press({540, 300});
    Release({540, 300});
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, SliderFollowsTheDrag) {
    auto& background = Box("Slider", {540, 500}, {800, 40});
    auto& fillArea = Make("Fill Area", &background.GetTransform()).AddComponent<RectTransform>();
    // The fill area matches the background, so the fill's right anchor, a fraction of the area,
    // equals the slider's normalised value.
    ResetRect(fillArea, AnchorPreset::FullRectStretch, true, true);
    auto& fill = Make("Fill", &fillArea.GetTransform()).AddComponent<Image>();
    auto& slider = background.GetSceneObject().AddComponent<Slider>();
    slider.fillRect = &fill.GetRectTransform();
    std::vector<float> changes;
    slider.onValueChanged.Add([&](float v) { changes.push_back(v); });
    slider.SetValue(0.75f);
    EXPECT_EQ(fill.GetRectTransform().AnchorMax(), glm::vec2(0.75f, 1));
    // The track is 800 wide around x = 540 and starts at 140, so x = 340 gives 200 / 800 = 0.25.
    Press({140 + 200, 500});  // a quarter along
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    // Far past the right end at 940; the value is held to 1.
    ui().PointerMove(kMousePointerId, {2000, 500});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    Release({2000, 500});
    // One change each for SetValue, the press and the move: 0.75, 0.25 and 1. The release adds
    // none.
    ASSERT_EQ(changes.size(), 3u);
    slider.wholeNumbers = true;
    slider.maxValue = 10;
    // With whole numbers 3.4 is rounded to 3, and 3 of 10 is 0.3 when normalised.
    slider.SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider.Value(), 3.0f);
    EXPECT_NEAR(slider.NormalizedValue(), 0.3f, 1e-6f);
}

TEST_F(PointerTest, WorldCanvasCatchesThroughTheCamera) {
    auto& cameraObject = Make("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Matches the camera's pixels to the screen, so the points it projects can be used as pointer
    // positions.
    camera.SetPixelSize({1080, 1920});
    auto& sign = Make("Sign").AddComponent<Canvas>();
    sign.renderMode = RenderMode::WorldSpace;
    sign.GetRectTransform().SetSizeBeyondAnchors({4, 4});
    sign.GetTransform().SetPosition({0, 0, 10});
    auto& image = Make("Board", &sign.GetTransform()).AddComponent<Image>();
    ResetRect(image.GetRectTransform(), AnchorPreset::FullRectStretch, true, true);
    image.GetSceneObject().AddComponent<Recorder>(&events);
    const glm::vec2 center(camera.WorldToScreenPoint({0, 0, 10}));
    // The sign is 4 units wide around x = 0 and ends at 2, so x = 3 projects to a point beside it.
    const glm::vec2 off(camera.WorldToScreenPoint({3, 0, 10}));
    Press(off);
    EXPECT_TRUE(events.empty());
    // Ends the missed press, so that the next one starts with the pointer up.
    Release(off);
    Press(center);
    EXPECT_EQ(events, (std::vector<std::string>{"Board down"}));
}

TEST_F(PointerTest, PointersComeFromTheInputSystem) {
    auto& area = Box("Area", {540, 960}, {1080, 1920}).GetSceneObject().AddComponent<PressArea>();
    auto& input = engine::InputSystem::Of(world);
    input.QueueMouseButton(0, true, {10, 10});
    input.QueueMouseButton(1, true, {10, 10});  // the right button presses nothing
    Frames(1);
    EXPECT_EQ(area.downs, 1);
    input.QueueMouseButton(0, false, {10, 10});
    // The mouse release and the new touch are handled in the same frame: the touch brings downs to
    // 2, and the release brings ups to 1.
    input.QueueTouch(7, engine::TouchPhase::Began, {500, 500});
    Frames(1);
    EXPECT_EQ(area.downs, 2);
    EXPECT_EQ(area.ups, 1);
    // The touch's own id serves as its pointer id, apart from the mouse's.
    EXPECT_TRUE(ui().IsPointerDown(7));
    EXPECT_FALSE(ui().IsPointerDown(kMousePointerId));
    input.QueueTouch(7, engine::TouchPhase::Ended, {500, 500});
    Frames(1);
    EXPECT_EQ(area.ups, 2);
}

TEST_F(PointerTest, SliderFollowsAFingerDraggedThroughTheInputSystem) {
    auto& background = Box("Slider", {540, 500}, {800, 40});
    auto& fill = Make("Fill", &background.GetTransform()).AddComponent<Image>();
    auto& slider = background.GetSceneObject().AddComponent<Slider>();
    slider.fillRect = &fill.GetRectTransform();
    auto& input = engine::InputSystem::Of(world);
    // The left end of the track, 540 - 400 = 140, stands for 0.
    input.QueueTouch(1, engine::TouchPhase::Began, {140, 500});
    Frames(1);
    EXPECT_NEAR(slider.Value(), 0.0f, 1e-4f);
    // The middle of the track: (540 - 140) / 800 = 0.5.
    input.QueueTouch(1, engine::TouchPhase::Moved, {540, 500});
    Frames(2);
    EXPECT_NEAR(slider.Value(), 0.5f, 1e-4f);
}
