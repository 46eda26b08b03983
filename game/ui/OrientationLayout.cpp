/*
 * Swaps the listed parts of a canvas between two arrangements. Start records each target's
 * position and scale as the portrait one; AfterUpdate then compares the canvas's sides and calls
 * Arrange only when the orientation flips. m_portrait runs parallel to landscape, so entry i of
 * one belongs to entry i of the other.
 */
#include "game/ui/OrientationLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void LandscapePlacement::Describe(engine::TypeBuilder<LandscapePlacement>& type) {
    type.Field("target", &LandscapePlacement::target);
    type.Field("positionFromAnchor", &LandscapePlacement::positionFromAnchor)
        .Range(-100000.0f, 100000.0f);
    type.Field("scale", &LandscapePlacement::scale).Min(0.05f).Max(100000.0f);
}

void OrientationLayout::Start() {
    m_canvas = FindInParents<engine::ui::Canvas>();
    m_portrait.clear();
    m_portrait.reserve(landscape.size());
    for (const LandscapePlacement& placement : landscape) {
        Portrait portrait;
        if (const engine::ui::RectTransform* rect = placement.target.Get()) {
            portrait.positionFromAnchor = rect->PositionFromAnchor();
            portrait.scale = rect->GetTransform().LocalScale();
        }
        // Pushed even when the target is gone, so that the indices of the two lists stay aligned.
        m_portrait.push_back(portrait);
    }
}

void OrientationLayout::AfterUpdate() {
    const engine::ui::Canvas* canvas = m_canvas.Get();
    if (!canvas) {
        return;
    }
    const glm::vec2 size = canvas->Size();
    // A square canvas, or one without a height yet, counts as portrait: 1920 by 1080 is landscape,
    // 1080 by 1080 is not.
    const bool landscapeScreen = size.x > size.y && size.y > 0.0f;
    if (landscapeScreen != m_landscape) {
        Arrange(landscapeScreen);
    }
}

void OrientationLayout::Arrange(bool landscapeScreen) {
    m_landscape = landscapeScreen;
    // The second bound leaves out entries added to landscape after Start, which have no recorded
    // portrait state to go back to.
    for (size_t i = 0; i < landscape.size() && i < m_portrait.size(); ++i) {
        engine::ui::RectTransform* rect = landscape[i].target.Get();
        if (!rect) {
            continue;
        }
        if (landscapeScreen) {
            rect->SetPositionFromAnchor(landscape[i].positionFromAnchor);
            const float s = landscape[i].scale;
            rect->GetTransform().SetLocalScale({s, s, 1.0f});
        } else {
            rect->SetPositionFromAnchor(m_portrait[i].positionFromAnchor);
            rect->GetTransform().SetLocalScale(m_portrait[i].scale);
        }
    }
}
