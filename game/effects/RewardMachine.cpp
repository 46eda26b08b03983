/*
 * Takes each reward entity through a chain of callbacks: a scatter tween, a flight tween, then the
 * arrival effects and a delayed destroy. ShowRewardBurst sets up the whole burst in one call, and
 * the later steps run from completion callbacks that carry what they need as captures. An entity
 * may vanish between two steps, so the callbacks hold handles and test them; a lost entity ends
 * its own chain, with no coin sound and no onArrive.
 */
#include "game/effects/RewardMachine.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/effects/SoundManager.h"
#include "game/effects/UiPlacement.h"

namespace Devavuzavez::Effects {

namespace {

engine::Tween TweenPositionFromAnchor(engine::ui::RectTransform& rect, glm::vec2 end,
                                      float duration) {
    // The lambdas hold a handle because the rectangle can be destroyed while the tween runs; the
    // getter then yields zero and the setter does nothing.
    engine::Handle<engine::ui::RectTransform> target(rect);
    return engine::TweenTo(
               [target] { return target ? target->PositionFromAnchor() : glm::vec2(0.0f); },
               [target](const glm::vec2& value) {
                   if (target) {
                       target->SetPositionFromAnchor(value);
                   }
               },
               end, duration)
        .SetSnapping(false)
        .SetTarget(rect);
}

void DestroyAfter(engine::ui::RectTransform& rect, float delay) {
    // The handle is to the scene object, so the whole entity goes, and one already destroyed is
    // skipped.
    engine::Handle<engine::SceneObject> object(rect.GetSceneObject());
    engine::DelayedCall(delay, [object] {
        if (engine::SceneObject* alive = object.Get()) {
            alive->GetWorld().Destroy(*alive);
        }
    });
}

}  // namespace

void RewardMachine::ShowRewardBurst(PopUpSpace space,
                                    const EffectTemplate<RewardEntityComponents>& entity,
                                    glm::vec2 spawnPoint, int count,
                                    std::optional<glm::vec2> destinationPoint, void (*onArrive)()) {
    if (count <= 0 || !entity) {
        return;
    }
    // Settled once per burst, so a target that moves later is not followed; with neither a point
    // nor a default target, entities fly to (0, 0).
    glm::vec2 destination(0.0f);
    if (destinationPoint) {
        destination = *destinationPoint;
    } else if (engine::ui::RectTransform* target = defaultTargetRect.Get()) {
        destination = target->PositionFromAnchor();
    }
    engine::ui::RectTransform* parent = container.Get();

    for (int i = 0; i < count; ++i) {
        RewardEntityComponents* created =
            entity.Instantiate(parent ? &parent->GetTransform() : nullptr);
        // One failed copy ends the burst, leaving the remaining ones untried.
        if (!created) {
            return;
        }
        RewardEntityComponents& copy = *created;
        engine::ui::RectTransform* rect = copy._rectTransform.Get();
        if (!rect) {
            rect = &engine::ui::EnsureRectTransform(copy.GetSceneObject());
            copy._rectTransform = rect;
        }
        if (space == PopUpSpace::Screen) {
            rect->SetPositionFromAnchor(spawnPoint);
        } else {
            SetWorldPosition(*rect, {spawnPoint.x, spawnPoint.y, 0.0f});
        }

        const RewardEntitySettings* settings = &copy.Settings();
        const glm::vec2 direction = engine::Random::InsideUnitCircle();
        // Measured from the position set just above, so placement must come first: from (100, 50),
        // a direction of (0.5, 0) and a draw of 200 give (200, 50).
        const glm::vec2 scatterPoint =
            rect->PositionFromAnchor() + direction * settings->BurstRadiusMultiplier.GetRandom();
        engine::Handle<engine::ui::RectTransform> moved(rect);
        // The flight time is drawn when the scatter ends, so each entity draws in its own turn.
        TweenPositionFromAnchor(*rect, scatterPoint, settings->TimeToScatterPoint.GetRandom())
            .OnComplete([moved, destination, settings, onArrive] {
                if (!moved) {
                    return;
                }
                TweenPositionFromAnchor(*moved, destination, settings->TimeToFinalPoint.GetRandom())
                    .OnComplete([moved, settings, onArrive] {
                        if (moved) {
                            DestroyAfter(*moved, settings->DisableAfterSeconds);
                            // The sound is optional: without a SoundManager, onArrive still runs.
                            if (SoundManager* sound = SoundManager::Instance()) {
                                sound->PlayCoin(*moved);
                            }
                            if (onArrive) {
                                onArrive();
                            }
                        }
                    });
            });
    }
}

}  // namespace Devavuzavez::Effects
