#pragma once
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/input/InputPanel.h"

// An input panel as the game has it: on a transparent image that covers a screen canvas, so
// that pointers reach it through the UI event system. The screen is 1080 × 1920 pixels
// unless the world's screen was given a size already.
inline InputPanel& MakeInputArea(engine::World& world, const char* name = "Input area") {
    engine::Screen& screen = engine::Screen::Of(world);
    if (screen.Size().x <= 0 || screen.Size().y <= 0) {
        screen.SetSize({1080, 1920});
    }
    world.GetSystem<engine::ui::UISystem>().SetRenderingEnabled(false);
    engine::ui::Canvas* canvas = world.FindObjectOfType<engine::ui::Canvas>();
    if (!canvas) {
        canvas = &world.CreateObject("Input canvas").AddComponent<engine::ui::Canvas>();
    }
    engine::SceneObject& area = world.CreateObject(name, &canvas->GetTransform());
    auto& image = area.AddComponent<engine::ui::Image>();
    image.SetAlpha(0.0f);
    auto& rect = image.GetRectTransform();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeBeyondAnchors({0.0f, 0.0f});
    return area.AddComponent<InputPanel>();
}
