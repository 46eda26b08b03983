/*
 * Proves that a busy screen reaches a state where its frames no longer allocate memory. Busy
 * changes the widgets on every update while a held pointer drags a slider. A long warm-up lets
 * caches and buffers grow before the count is taken, and rendering stays off, so the result covers
 * updating, layout and input but not drawing.
 */
#include "UiFixture.h"
#include "support/CountAllocations.h"

#include <spdlog/fmt/fmt.h>

#include <iterator>

using namespace engine::ui;

namespace {

// Changes what a busy screen shows every frame: a counting label, a fading group, a filling
// bar and ring, a dragged slider.
class Busy : public engine::Component {
public:
    // The widgets are not owned and must all be set before the first frame, since Update uses them
    // unchecked.
    Text* label = nullptr;
    CanvasGroup* group = nullptr;
    Image* bar = nullptr;
    CircularProgress* ring = nullptr;
    void Update() override {
        ++frame;
        // The buffer keeps short text inside itself, so formatting the number takes nothing from
        // the heap.
        fmt::memory_buffer text;
        fmt::format_to(std::back_inserter(text), "{}%", frame % 100);
        label->SetText(std::string_view(text.data(), text.size()));
        group->alpha = static_cast<float>(frame % 30) / 30.0f;
        bar->SetFillAmount(static_cast<float>(frame % 50) / 50.0f);
        ring->SetProgress(static_cast<float>(frame % 40) / 40.0f);
    }
    int frame = 0;
};

}  // namespace

TEST_F(UiTest, SteadyFramesAllocateNothing) {
    auto& group = Make("Group", &canvas->GetTransform()).AddComponent<CanvasGroup>();
    ResetRect(*group.GetComponent<RectTransform>(), AnchorPreset::FullRectStretch, true, true);
    auto& label = Make("Percent", &group.GetTransform()).AddComponent<Text>();
    label.SetOutlineColor({0, 0, 0, 1});
    auto& bar = Box("Bar", {540, 300}, {600, 40}, &group.GetTransform());
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Radial360);
    auto& ring = Make("Ring", &group.GetTransform()).AddComponent<CircularProgress>();
    auto& track = Box("Slider", {540, 900}, {800, 60});
    auto& fill = Make("Fill", &track.GetTransform()).AddComponent<Image>();
    auto& slider = track.GetSceneObject().AddComponent<Slider>();
    slider.fillRect = &fill.GetRectTransform();
    for (int i = 0; i < 20; ++i) {
        Box("Icon", {50.0f * static_cast<float>(i), 1500}, {40, 40})
            .GetSceneObject()
            .AddComponent<Button>();
    }
    auto& busy = Make("Busy").AddComponent<Busy>();
    busy.label = &label;
    busy.group = &group;
    busy.bar = &bar;
    busy.ring = &ring;
    // Presses the left end of the track, which runs from 140 to 940, and never releases, so the
    // later moves are a drag.
    ui().PointerDown(3, {140, 900});
    // The periods 100, 30, 50 and 40 repeat together after 600 frames, their least common
    // multiple.
    Frames(600);  // warm up: every digit baked, every combination of sizes seen
    const long before = testsupport::AllocationCount();
    for (int frame = 0; frame < 120; ++frame) {
        ui().PointerMove(3, {140.0f + static_cast<float>(frame % 80) * 10.0f, 900});
        Frames(1);
    }
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
    // Shows that the drag really reached the slider: the last move is to 530, about 49% along the
    // track.
    EXPECT_GT(slider.Value(), 0.0f);
}
