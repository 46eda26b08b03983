#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/vec2.hpp>

// Brings a hint back (the tutorial's hand and labels) when the player has lifted the finger
// and not touched the screen again for a while during a level, and keeps it hidden while a
// finger is down: a player already holding and steering needs no "hold to ride" (also at the
// level's start, when the first touch is still held while the screen fades in).
// Sits on the hint's own group, which is active while a level is played.
class IdleHint : public engine::Component {
public:
    float idleSeconds = 3.0f;   // without a finger on the screen, in real time
    float fadeDuration = 0.3f;  // of the hint's fade in and out
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;

    bool Shown() const { return m_shown; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // After the screen's fades of the frame: a finger on the screen keeps the group hidden.
    void AfterUpdate() override;

private:
    void OnInputStart(glm::vec2 position);
    void OnInputEnd(glm::vec2 position);
    void Fade(float alpha);

    engine::Tween m_fade;
    float m_idle = 0.0f;
    bool m_pressed = false;
    bool m_shown = false;
};
