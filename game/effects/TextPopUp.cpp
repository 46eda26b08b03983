/*
 * Launches a pop-up's animations and leaves them running side by side: Show applies the offset,
 * then starts the move, the scale, the fade routine and a delayed destroy, none of which waits for
 * another. The offset has to come first, because the move reads its start position right after it.
 * All their numbers come from Settings.
 */
#include "game/effects/TextPopUp.h"

#include "engine/core/Coroutine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/UiPlacement.h"

#include <string>

namespace Devavuzavez::Effects {

namespace {

// Opacity at the fraction of the fade that is left (1 at its start, 0 at its end). Without
// an effects manager the text fades linearly, so that a stray pop-up still goes away.
float FadeOpacity(float remaining) {
    if (EffectsManager* manager = EffectsManager::Instance()) {
        // The fraction falls from 1 to 0 during the fade, so the curve is read backwards: its
        // value at 1 is the opacity the text starts with.
        return manager->GetTextPopUpOptions().FadeOutCurve().Evaluate(remaining);
    }
    return remaining;
}

}  // namespace

void TextPopUp::Awake() {
    textField = GetComponent<engine::ui::Text>();
}

const TextPopUpSettings& TextPopUp::Settings() const {
    static const TextPopUpSettings defaults;
    return settings ? *settings : defaults;
}

void TextPopUp::Show(std::string_view text, const glm::vec4& color) {
    // The colour carries an alpha of its own, so it is set before Show(text) starts the fade that
    // drives the alpha.
    if (engine::ui::Text* label = textField.Get()) {
        label->SetColor(color);
    }
    Show(text);
}

void TextPopUp::Show(std::string_view text) {
    const TextPopUpSettings& s = Settings();
    engine::ui::Text* label = textField.Get();
    if (label) {
        label->SetText(text);
    }

    engine::Transform& transform = GetTransform();
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (rect) {
        ShiftLocalPosition(*rect, s._localOffset);
    } else {
        transform.SetLocalPosition(transform.LocalPosition() + s._localOffset);
    }

    if (s.applyMoveUp) {
        if (rect) {
            // Up in the parent's space, through the anchored position the canvas lays out.
            engine::Handle<engine::ui::RectTransform> target(rect);
            // The goal is fixed here, offset included: from y 100 with the default UpDistance of
            // 500 the text heads for 600.
            const glm::vec2 start = rect->PositionFromAnchor();
            engine::TweenTo(
                [target] { return target ? target->PositionFromAnchor() : glm::vec2(0.0f); },
                [target](const glm::vec2& value) {
                    // A move set to last longer than the pop-up outlives its rectangle; the
                    // emptied handle turns the remaining steps into no-ops.
                    if (target) {
                        target->SetPositionFromAnchor(value);
                    }
                },
                glm::vec2(start.x, start.y + s.UpDistance), s.MoveUpDuration)
                .SetSnapping(false)
                .SetTarget(*rect);
        } else {
            const glm::vec3 start = transform.LocalPosition();
            engine::TweenLocalPosition(transform, {start.x, start.y + s.UpDistance, start.z},
                                       s.MoveUpDuration)
                .SetSnapping(false);
        }
    }

    engine::Transform& textTransform = label ? label->GetTransform() : transform;
    switch (s.scaleType) {
        case TextPopUpSettings::ScaleType::Linear:
            engine::TweenLocalScale(textTransform, s.LinearScaleFactor, s.ScaleDuration);
            break;
        case TextPopUpSettings::ScaleType::Punch:
            engine::PunchScale(textTransform, glm::vec3(1.0f) * s.PunchScaleFactor, s.ScaleDuration,
                               s.PunchVibrationsCount, 1.0f);
            break;
        case TextPopUpSettings::ScaleType::None:
            break;
    }

    if (s.applyFade) {
        StartRoutine(FadeRoutine());
    }

    // The delay counts from Show, not from the end of the animations: by default the fade ends at
    // 2.25 seconds and the object goes at 2.5. A shorter delay cuts them off.
    engine::Handle<engine::SceneObject> self(GetSceneObject());
    engine::DelayedCall(s.DestroyAfterSeconds, [self] {
        if (engine::SceneObject* object = self.Get()) {
            object->GetWorld().Destroy(*object);
        }
    });
}

// Counts t down from the duration by each frame's time: with 2.25 seconds, 1.125 left gives
// FadeOpacity(0.5). A zero duration never reaches the division and hides the text at once.
engine::Routine TextPopUp::FadeRoutine() {
    const float duration = Settings().FadeDuration;
    float t = duration;
    while (true) {
        engine::ui::Text* label = textField.Get();
        if (t > 0.0f) {
            if (label) {
                label->SetAlpha(FadeOpacity(t / duration));
            }
            t -= engine::Time::DeltaTime();
            co_await engine::NextFrame{};
        } else {
            if (label) {
                label->SetAlpha(0.0f);
            }
            co_return;
        }
    }
}

}  // namespace Devavuzavez::Effects
