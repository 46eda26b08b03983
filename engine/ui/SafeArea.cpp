/*
 * Stretches its rectangle over the whole parent and pulls the edges in by the screen's insets,
 * recomputed in AfterUpdate. It does nothing without a rectangle or an overlay canvas above it.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void SafeArea::AfterUpdate() {
    auto* rect = GetComponent<RectTransform>();
    const auto* canvas = FindInParents<Canvas>();
    if (!rect || !canvas || canvas->renderMode != RenderMode::Overlay) {
        return;
    }
    // Screen pixels to canvas units, at the canvas's last layout.
    const float scale = canvas->ScaleFactor() > 0.0f ? canvas->ScaleFactor() : 1.0f;
    const glm::vec4 insets = Screen::Of(GetWorld()).SafeAreaInsets() / scale;
    const glm::vec2 offsetMin(insets.x, insets.y);
    const glm::vec2 offsetMax(-insets.z, -insets.w);
    const glm::vec2 size = offsetMax - offsetMin;
    const glm::vec2 pivot = rect->Pivot();
    // Inverts the rectangle's offset formulas. With insets of 30 below and 60 above, the height
    // beyond the anchors is -90; at pivot 0.5 the position is 30 - 45 = -15.
    const glm::vec2 position = offsetMin + pivot * size;
    if (rect->AnchorMin() != glm::vec2(0.0f) || rect->AnchorMax() != glm::vec2(1.0f)) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    }
    if (rect->SizeBeyondAnchors() != size) {
        rect->SetSizeBeyondAnchors(size);
    }
    if (rect->PositionFromAnchor() != position) {
        rect->SetPositionFromAnchor(position);
    }
}

}  // namespace engine::ui
