#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its rectangle to the content of the graphic on the same object (a label's text, an
// image's sprite) along each fitted axis. The layout calls OnRectTransformDimensionsChange
// whenever the rectangle or the content changed size; a subclass may adjust after the base.
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetDirty() { m_dirty = true; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnRectTransformDimensionsChange();

protected:
    RectTransform& Rect();
    glm::vec2 ContentSize() const;

private:
    friend class UISystem;
    Handle<RectTransform> m_rect;
    glm::vec2 m_lastRectSize{-1.0f};
    glm::vec2 m_lastContent{-1.0f};
    bool m_dirty = true;
};

}  // namespace engine::ui
