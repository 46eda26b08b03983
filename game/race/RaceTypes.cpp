#include "game/race/RaceTypes.h"

#include "engine/data/Data.h"
#include "game/race/BreakableObstacle.h"
#include "game/race/FinishComponent.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/LookToTarget.h"
#include "game/race/ObstacleBehaviour.h"
#include "game/race/ObstacleSelector.h"
#include "game/race/RiderSlot.h"
#include "game/race/SimpleRotation.h"
#include "game/race/SpeedUpZoneBehaviour.h"

namespace {

template <class T>
void ObstacleFields(engine::TypeBuilder<T>& t) {
    t.Field("targetParent", &ObstacleBehaviour::targetParent);
    t.Field("hitEffect", &ObstacleBehaviour::hitEffect);
    t.Field("downgradeSpeedEffectDuration", &ObstacleBehaviour::downgradeSpeedEffectDuration)
        .Min(0.0f);
    t.Field("reboundDistancePerStep", &ObstacleBehaviour::reboundDistancePerStep);
}

}  // namespace

void RegisterRaceTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    engine::RegisterEnum<engine::Space>(
        "Space", {{"World", engine::Space::World}, {"Self", engine::Space::Self}});
    engine::RegisterEnum<RiderSlot::Kind>(
        "RiderSlotKind", {{"Player", RiderSlot::Kind::Player}, {"Bot", RiderSlot::Kind::Bot}});
    engine::RegisterComponent<RiderSlot>("RiderSlot", [](engine::TypeBuilder<RiderSlot>& t) {
        t.Field("kind", &RiderSlot::kind);
        t.Field("botIndex", &RiderSlot::botIndex).Min(0);
    });
    engine::RegisterComponent<ObstacleBehaviour>(
        "ObstacleBehaviour", [](engine::TypeBuilder<ObstacleBehaviour>& t) { ObstacleFields(t); });
    engine::RegisterComponent<BreakableObstacle>(
        "BreakableObstacle", [](engine::TypeBuilder<BreakableObstacle>& t) {
            ObstacleFields(t);
            t.Field("crashedGo", &BreakableObstacle::crashedGo);
            t.Field("disableDuration", &BreakableObstacle::disableDuration).Min(0.0f);
            t.Field("disablingParent", &BreakableObstacle::disablingParent);
        });
    engine::RegisterComponent<SpeedUpZoneBehaviour>(
        "SpeedUpZoneBehaviour", [](engine::TypeBuilder<SpeedUpZoneBehaviour>& t) {
            t.Field("effectDuration", &SpeedUpZoneBehaviour::effectDuration).Min(0.0f);
            t.Field("maxSpeedMultiplier", &SpeedUpZoneBehaviour::maxSpeedMultiplier).Min(0.0f);
        });
    engine::RegisterComponent<FinishComponent>(
        "FinishComponent", [](engine::TypeBuilder<FinishComponent>& t) {
            t.Field("finishController", &FinishComponent::finishController);
            t.Field("offset", &FinishComponent::offset);
        });
    engine::RegisterComponent<ObstacleSelector>(
        "ObstacleSelector", [](engine::TypeBuilder<ObstacleSelector>& t) {
            t.Field("obstacles", &ObstacleSelector::obstacles);
            t.Field("isRandomActivate", &ObstacleSelector::isRandomActivate);
        });
    engine::RegisterComponent<LookToTarget>(
        "LookToTarget",
        [](engine::TypeBuilder<LookToTarget>& t) { t.Field("canvas", &LookToTarget::canvas); });
    engine::RegisterComponent<SimpleRotation>(
        "SimpleRotation", [](engine::TypeBuilder<SimpleRotation>& t) {
            t.Field("rotationOverTime", &SimpleRotation::rotationOverTime)
                .Tooltip("Euler degrees per frame");
            t.Field("rotationSpace", &SimpleRotation::rotationSpace);
            t.Field("rotateOnEnable", &SimpleRotation::rotateOnEnable);
        });
    engine::RegisterComponent<LevelBehaviour>(
        "LevelBehaviour", [](engine::TypeBuilder<LevelBehaviour>& t) {
            t.Field("finishCamera", &LevelBehaviour::finishCamera);
        });
}
