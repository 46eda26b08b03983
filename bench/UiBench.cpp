#include "bench/OffscreenWindow.h"
#include "engine/core/Core.h"
#include "engine/platform/Application.h"
#include "engine/ui/Ui.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace engine::ui;

namespace {

// A screen of panels: every fourth element a label, the rest images, in groups of eight.
void BM_UILayout(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::World world;
    auto& ui = world.GetSystem<UISystem>();
    ui.SetScreenSize({1080, 1920});
    ui.SetRenderingEnabled(false);
    auto& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    const int count = static_cast<int>(state.range(0));
    engine::Transform* group = nullptr;
    for (int i = 0; i < count; ++i) {
        if (i % 8 == 0) {
            auto& panel = world.CreateObject("Panel", &canvas.GetTransform());
            panel.AddComponent<CanvasGroup>().alpha = 0.9f;
            group = &panel.GetTransform();
        }
        auto& object = world.CreateObject("Element", group);
        if (i % 4 == 3) {
            auto& label = object.AddComponent<Text>();
            label.SetText("Level " + std::to_string(i));
            label.GetRectTransform().SetSizeBeyondAnchors({300, 80});
        } else {
            auto& image = object.AddComponent<Image>();
            image.GetRectTransform().SetPositionFromAnchor({static_cast<float>(i % 10) * 20, 0});
            if (i % 3 == 0) {
                image.SetType(ImageType::Filled);
                image.SetFillAmount(0.6f);
            }
        }
    }
    ui.UpdateLayout();
    ui.BuildBatches();
    for (auto _ : state) {
        ui.UpdateLayout();
        ui.BuildBatches();
        benchmark::DoNotOptimize(ui.BatchVertexCount());
    }
    state.counters["vertices"] = static_cast<double>(ui.BatchVertexCount());
    state.counters["drawCalls"] = static_cast<double>(ui.BatchDrawCallCount());
}
BENCHMARK(BM_UILayout)->Arg(200);

void BM_TextLayout(benchmark::State& state) {
    std::string text;
    const char* words[] = {"Hold ", "to ", "ride, ", "drag ", "to ", "steer! "};
    // Whole words are added until the text is long enough, then resize cuts it to the exact size.
    // For 64, the words reach 63 and then 66 characters, and the last two are dropped.
    for (size_t i = 0; text.size() < static_cast<size_t>(state.range(0)); ++i) {
        text += words[i % 6];
    }
    text.resize(static_cast<size_t>(state.range(0)));
    TextSettings settings;
    settings.fontSize = 64;
    std::vector<GlyphQuad> glyphs;
    const Rect rect{{-500, -200}, {1000, 400}};
    LayoutText(settings, text, rect, glyphs);  // bakes the glyphs
    for (auto _ : state) {
        benchmark::DoNotOptimize(LayoutText(settings, text, rect, glyphs));
    }
    state.counters["glyphs"] = static_cast<double>(glyphs.size());
}
BENCHMARK(BM_TextLayout)->Arg(64);

// Draws the world's screen once per iteration, after a few frames in which the shaders compile
// and the glyphs bake and go up, and counts the draw calls of the last frame.
void DrawEveryIteration(benchmark::State& state, engine::World& world, engine::Window& window) {
    world.GetSystem<UISystem>().SetRenderingEnabled(true);
    engine::Application app(world, &window);
    for (int i = 0; i < 5; ++i) {
        app.Step();
    }
    window.Device().Finish();
    for (auto _ : state) {
        app.Step();
        window.Device().Finish();
    }
    state.counters["draw_calls"] = static_cast<double>(world.GetSystem<UISystem>().LastDrawCalls());
    engine::Log::SetConsoleEnabled(true);
}

// A result screen's labels drawn for real, offscreen at 1280x720 on the machine's GL (Mesa's
// software rasteriser here): large outlined titles, a button with an outlined label, plain
// lines, over an empty world. The wall time of a whole frame, drawing finished.
void BM_UIScreenDrawn(benchmark::State& state) {
    auto window = OffscreenWindowForBench(state);
    if (!window) {
        return;
    }
    engine::World world;
    auto& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    struct Line {
        const char* text;
        float y;
        float size;
        bool outlined;
    };
    const Line lines[] = {{"LEVEL 1 COMPLETE", 280, 60, true}, {"VICTORY!", 160, 150, true},
                          {"1st OF 5", 50, 60, true},          {"1st", -60, 140, true},
                          {"TIME 0:27.2", -180, 40, false},    {"+25", -180, 70, false},
                          {"CONTINUE", -290, 80, true},        {"0:27", 320, 50, false}};
    for (const Line& line : lines) {
        auto& label = world.CreateObject(line.text, &canvas.GetTransform()).AddComponent<Text>();
        label.GetRectTransform().SetSizeBeyondAnchors({1200, line.size * 1.4f});
        label.GetRectTransform().SetPositionFromAnchor({0, line.y});
        label.SetText(line.text);
        label.SetFontSize(line.size);
        label.SetBold(true);
        label.SetAlignment(TextAnchor::MiddleCenter);
        label.SetColor({1.0f, 0.8f, 0.2f, 1.0f});
        if (line.outlined) {
            label.SetOutlineColor({0.2f, 0.1f, 0.0f, 1.0f});
            label.SetOutlineWidth(line.size * 0.08f);
        }
    }
    DrawEveryIteration(state, world, *window);
}
BENCHMARK(BM_UIScreenDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

// The race's heads-up display drawn for real, offscreen at 1280x720, over an empty world: a
// rounded progress track with riders' marks, seat discs ringed in white with their digits, a
// timer and a coin pill, round buttons, and the two large outlined hint lines, as a level
// shows them while the finger is up. Plain shapes and glyphs alternate as they do there.
void BM_RaceHudDrawn(benchmark::State& state) {
    auto window = OffscreenWindowForBench(state);
    if (!window) {
        return;
    }
    engine::World world;
    auto& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
    canvas.referenceResolution = {1280, 720};
    const auto shape = [&](glm::vec2 at, glm::vec2 size, glm::vec4 color, float radius) {
        auto& image = world.CreateObject("Shape", &canvas.GetTransform()).AddComponent<Image>();
        image.GetRectTransform().SetSizeBeyondAnchors(size);
        image.GetRectTransform().SetPositionFromAnchor(at);
        image.SetColor(color);
        image.SetCornerRadius(radius);
    };
    const auto label = [&](glm::vec2 at, const char* text, float size, float outline) {
        auto& label = world.CreateObject(text, &canvas.GetTransform()).AddComponent<Text>();
        label.GetRectTransform().SetSizeBeyondAnchors({900, size * 1.4f});
        label.GetRectTransform().SetPositionFromAnchor(at);
        label.SetText(text);
        label.SetFontSize(size);
        label.SetBold(true);
        label.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        if (outline > 0.0f) {
            label.SetOutlineColor({0.1f, 0.1f, 0.18f, 1.0f});
            label.SetOutlineWidth(outline);
        }
    };
    const glm::vec4 dark{0.2f, 0.3f, 0.2f, 0.6f};
    const glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    shape({0, 245}, {440, 36}, {1.0f, 1.0f, 0.6f, 0.3f}, 18);  // the track's glow
    shape({0, 245}, {420, 26}, dark, 13);
    for (int mark = 0; mark < 5; ++mark) {
        shape({-150.0f + 60.0f * static_cast<float>(mark), 245}, {30, 30}, white, 15);
        shape({-150.0f + 60.0f * static_cast<float>(mark), 245}, {22, 22}, {0.9f, 0.7f, 0, 1}, 11);
    }
    for (const float x : {-255.0f, 255.0f}) {
        shape({x, 245}, {86, 86}, {0.1f, 0.1f, 0.18f, 1.0f}, 43);
        shape({x, 245}, {76, 76}, {1.0f, 0.4f, 0.2f, 1.0f}, 38);
        label({x, 245}, x < 0 ? "1" : "2", 48, 4);
    }
    shape({-530, 150}, {165, 64}, dark, 32);
    label({-530, 150}, "0:09", 44, 4);
    shape({-397, 150}, {74, 74}, dark, 37);
    shape({530, 150}, {165, 64}, dark, 32);
    label({560, 150}, "0", 44, 4);
    label({0, -72}, "HOLD TO RIDE", 72, 8);
    for (const float x : {-225.0f, 225.0f}) {
        shape({x, -200}, {96, 96}, {1.0f, 0.4f, 0.2f, 1.0f}, 48);
        label({x, -200}, x < 0 ? "<" : ">", 48, 0);
    }
    shape({0, -200}, {100, 100}, white, 50);
    shape({0, -200}, {40, 40}, {1.0f, 0.4f, 0.2f, 1.0f}, 20);
    label({0, -312}, "DRAG TO STEER", 60, 6);
    DrawEveryIteration(state, world, *window);
}
BENCHMARK(BM_RaceHudDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
