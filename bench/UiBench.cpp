#include "engine/core/Core.h"
#include "engine/ui/Ui.h"

#include <benchmark/benchmark.h>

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

}  // namespace
