/*
 * Counts the time without a touch while a level is being played and fades a hint in once
 * idleSeconds is reached. Input events set m_pressed and restart the count, Update advances it,
 * and AfterUpdate has the last word on the group's alpha while a finger is down.
 */
#include "game/ui/IdleHint.h"

#include "engine/core/Time.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"

using Devavuzavez::Core::LevelManager;

void IdleHint::OnEnable() {
    m_idle = 0.0f;
    m_shown = false;
    m_pressed = false;
    if (InputManager* input = InputManager::Instance()) {
        // A finger already down raises no new start event, so its state is read here.
        m_pressed = input->HasInputStarted();
        input->OnInputStart.Add(this, &IdleHint::OnInputStart);
        input->OnInputEnd.Add(this, &IdleHint::OnInputEnd);
    }
}

void IdleHint::OnDisable() {
    m_fade.Kill();
    if (InputManager* input = InputManager::Instance()) {
        input->OnInputStart.Remove(this, &IdleHint::OnInputStart);
        input->OnInputEnd.Remove(this, &IdleHint::OnInputEnd);
    }
}

void IdleHint::Update() {
    const LevelManager* manager = LevelManager::Instance();
    if (m_pressed || m_shown || !manager ||
        manager->LevelState() != LevelManager::LevelStateType::Playing) {
        return;
    }
    // Unscaled, so slowed or frozen game time does not delay the hint.
    m_idle += engine::Time::UnscaledDeltaTime();
    if (m_idle >= idleSeconds) {
        m_shown = true;
        Fade(1.0f);
    }
}

void IdleHint::AfterUpdate() {
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (m_pressed && group && group->alpha > 0.0f) {
        m_fade.Kill();
        group->alpha = 0.0f;
    }
}

void IdleHint::OnInputStart(glm::vec2 /*position*/) {
    m_pressed = true;
    m_idle = 0.0f;
    if (m_shown) {
        m_shown = false;
        Fade(0.0f);
    }
}

void IdleHint::OnInputEnd(glm::vec2 /*position*/) {
    m_pressed = false;
    m_idle = 0.0f;
}

void IdleHint::Fade(float alpha) {
    // Ends the running fade first, or two tweens would write the same alpha.
    m_fade.Kill();
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        return;
    }
    m_fade = engine::TweenTo([group] { return group->alpha; },
                             [group](float value) { group->alpha = value; }, alpha, fadeDuration)
                 .SetTarget(*group);
}
