#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Opacity and interaction of a UI subtree. Groups nest: opacities multiply, and a group that
// is not interactable (or does not catch pointers) turns that off for everything below it,
// unless a group below ignores its parents.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool catchesPointers = true;  // whether graphics below catch pointers
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
