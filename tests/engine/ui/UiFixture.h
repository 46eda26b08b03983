#pragma once
#include "engine/core/Screen.h"
#include "engine/ui/Ui.h"
#include "support/TestWorld.h"

// A screen canvas at the reference resolution (one canvas unit per pixel).
class UiTest : public TestWorld {
protected:
    UiTest() {
        engine::Screen::Of(world).SetSize({1080, 1920});  // the UI follows the screen
        ui().SetRenderingEnabled(false);
        canvas = &Make("Canvas").AddComponent<engine::ui::Canvas>();
    }

    engine::ui::UISystem& ui() { return world.GetSystem<engine::ui::UISystem>(); }

    // A child rectangle with an image, placed by its centre in screen pixels.
    engine::ui::Image& Box(const char* name, glm::vec2 center, glm::vec2 size,
                           engine::Transform* parent = nullptr) {
        auto& object = Make(name, parent ? parent : &canvas->GetTransform());
        auto& image = object.AddComponent<engine::ui::Image>();
        auto& rect = image.GetRectTransform();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPositionFromAnchor(center);
        rect.SetSizeBeyondAnchors(size);
        return image;
    }

    engine::ui::Canvas* canvas = nullptr;
};
