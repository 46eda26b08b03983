/*
 * Describes the race components to the engine's type registry. Each type is registered under a
 * string name, with a function that ties field names to member pointers and attaches limits,
 * headings and tooltips. RegisterRaceTypes is the way in: it does its work on the first call
 * alone, with the animation types first, then the riders, then the rest of the track. Two
 * templates hold the fields that several types share, one for obstacles and one for riders. The
 * strings are separate from the C++ identifiers, so renaming a member does not rename its field.
 */
#include "game/race/RaceTypes.h"

#include "engine/anim/AnimationClip.h"
#include "engine/data/Data.h"
#include "engine/data/PropertyFields.h"
#include "game/race/AnimationController.h"
#include "game/race/BotBehaviour.h"
#include "game/race/BreakableObstacle.h"
#include "game/race/CollisionDetector.h"
#include "game/race/EffectsController.h"
#include "game/race/FinishCameraAim.h"
#include "game/race/FinishComponent.h"
#include "game/race/IKCharUpdater.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/LevelDifficulty.h"
#include "game/race/LookToTarget.h"
#include "game/race/ObstacleBehaviour.h"
#include "game/race/ObstacleSelector.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RiderColors.h"
#include "game/race/RiderSlot.h"
#include "game/race/SimpleRotation.h"
#include "game/race/SpeedUpZoneBehaviour.h"
#include "game/race/WheelSpeedSync.h"

namespace {

// The longest distance a level's bots may be told to look at (catching up, easing off ahead,
// stopping short), in world units: far beyond any track, yet a value typed with a few zeros too
// many is still refused.
constexpr float kFarthestBotDistance = 10000.0f;

// Run for both ObstacleBehaviour and BreakableObstacle, with T taken from the builder passed in.
// The pointers name ObstacleBehaviour's members, so a field added here appears on both types with
// the same limits.
template <class T>
void ObstacleFields(engine::TypeBuilder<T>& t) {
    t.Field("targetParent", &ObstacleBehaviour::targetParent);
    t.Field("hitEffect", &ObstacleBehaviour::hitEffect);
    // A hit slows the rider for a moment and knocks it back a few metres (at most 2 s and
    // 0.5 m a frame), never for good.
    t.Field("downgradeSpeedEffectDuration", &ObstacleBehaviour::downgradeSpeedEffectDuration)
        .Range(0.0f, 2.0f);
    t.Field("reboundDistancePerStep", &ObstacleBehaviour::reboundDistancePerStep).Range(0.0f, 0.5f);
}

// What every rider shares, by the editor's groups.
template <class T>
void RiderFields(engine::TypeBuilder<T>& t) {
    using B = BaseCharacterBehaviour;
    // A heading is given on the first field of a group, and the fields after it carry none until
    // the next heading. A field inserted above this one would therefore stand outside "Move", and
    // moving this line moves the heading with it.
    t.Field("splineFollower", &B::splineFollower).Header("Move");
    engine::AddSharedAssetField(t, "transportSettings", &B::transportSettings)
        .Tooltip("none: the default top speed and acceleration");
    t.Field("applyLocalXOffset", &B::applyLocalXOffset).Min(0.0f).Max(100000.0f);
    t.Field("rotationSpeed", &B::rotationSpeed).Min(0.0f).Max(100000.0f);
    t.Field("xRotationBySpeedDivider", &B::xRotationBySpeedDivider).Range(-100000.0f, 100000.0f);
    t.Field("lookRotationYTransform", &B::lookRotationYTransform);
    t.Field("sphereCastRadius", &B::sphereCastRadius)
        .Min(0.0f)
        .Header("Move raycast")
        .Max(100000.0f);
    t.Field("raycastObjectParent", &B::raycastObjectParent);
    // The numbers in the names do not follow the letters of the probes: raycastCube is B,
    // raycastCube1 is A and raycastCube2 is C. Keep each name with its own member and tooltip,
    // since swapping two would exchange where the casts start and where they aim.
    t.Field("raycastCube", &B::raycastCube).Tooltip("probe B, below the rider");
    t.Field("raycastCube1", &B::raycastCube1).Tooltip("probe A, where the casts start");
    t.Field("raycastCube2", &B::raycastCube2).Tooltip("probe C, where the lean ray aims");
    // Despite its name, the tooltip describes a mask of the layers the cast hits, not of those it
    // passes over.
    t.Field("ignoreLayer", &B::ignoreLayer).Tooltip("layer mask the ground cast hits");
    t.Field("TrampolineTag", &B::TrampolineTag).Header("Tags");
    t.Field("DontRotationGO", &B::DontRotationGO);
    t.Field("effectsController", &B::effectsController).Header("Components");
    t.Field("animationController", &B::animationController);
    t.Field("levelBehaviour", &B::levelBehaviour).Header("Other");
    // The field name repeats the member's spelling letter for letter. Correcting the string alone
    // would change the name by which the field is known, so anything that looks it up by name has
    // to change with it.
    t.Field("rotatationTranform", &B::rotatationTranform);
}

// Has no guard of its own and relies on the one in RegisterRaceTypes, its caller. A second direct
// call would register the same names again.
void RegisterRiderTypes() {
    using Devavuzavez::GameplayComponents::IKCharUpdater;
    using Devavuzavez::GameplayComponents::IKGoalToObjectMap;
    using Devavuzavez::GameplayComponents::IKUpdaterSettingsBlock;
    engine::RegisterComponent<PlayerBehaviour>(
        "PlayerBehaviour", [](engine::TypeBuilder<PlayerBehaviour>& t) {
            // The shared fields go in before the player's own two, so both kinds of rider begin
            // with the same groups in the same order.
            RiderFields(t);
            // RaceAutopilot divides by this value to turn a sideways gap into a drag: at the
            // default 0.1, a target 0.5 units away takes a drag of 5. The limits admit zero and
            // negative values, for which the autopilot sends a drag of nothing and leaves the
            // target where it is.
            t.Field("turnMiltiplier", &PlayerBehaviour::turnMiltiplier)
                .Range(-100000.0f, 100000.0f);
            t.Field("turnSpeed", &PlayerBehaviour::turnSpeed).Range(-100000.0f, 100000.0f);
        });
    engine::RegisterComponent<BotBehaviour>(
        "BotBehaviour", [](engine::TypeBuilder<BotBehaviour>& t) {
            RiderFields(t);
            // The first field after the shared ones opens a heading of its own. Without it, the
            // bot's settings would follow on under "Other", the last heading RiderFields sets.
            t.Field("changeDirectionDelay", &BotBehaviour::changeDirectionDelay)
                .Min(0.0f)
                .Header("BotMoveSettings")
                .Max(3600.0f);
            t.Field("turnSpeed", &BotBehaviour::turnSpeed).Range(-100000.0f, 100000.0f);
            t.Field("minDistanceToStop", &BotBehaviour::minDistanceToStop)
                .Range(-100000.0f, 100000.0f);
            t.Field("speedUpSpeed", &BotBehaviour::speedUpSpeed).Range(-100000.0f, 100000.0f);
            t.Field("player", &BotBehaviour::player);
            t.Field("catchUpDistance", &BotBehaviour::catchUpDistance).Min(0.0f).Max(100000.0f);
            // Capped at 1, so as a factor it can lower a speed or leave it alone, but not raise
            // it.
            t.Field("aheadSpeedFactor", &BotBehaviour::aheadSpeedFactor).Range(0.0f, 1.0f);
            t.Field("aheadEaseDistance", &BotBehaviour::aheadEaseDistance).Min(0.0f).Max(100000.0f);
            t.Field("followsPlayerPace", &BotBehaviour::followsPlayerPace);
            t.Field("catchUpPaceMargin", &BotBehaviour::catchUpPaceMargin).Range(0.0f, 100.0f);
            // At least one choice is required. The two matching fields of LevelDifficulty use the
            // same 1 to 64, so a change to either limit belongs in all three places.
            t.Field("lookAheadChoices", &BotBehaviour::lookAheadChoices).Min(1).Max(64);
            t.Field("lookAheadDistance", &BotBehaviour::lookAheadDistance).Min(0.0f).Max(100000.0f);
            t.Field("lookAgainDistance", &BotBehaviour::lookAgainDistance).Min(0.0f).Max(100000.0f);
        });
    engine::RegisterComponent<EffectsController>(
        "EffectsController", [](engine::TypeBuilder<EffectsController>& t) {
            using E = EffectsController;
            t.Field("targetXPosition", &E::targetXPosition)
                .Header("Level complete effect")
                .Range(-100000.0f, 100000.0f);
            t.Field("absoltuePositionOffset", &E::absoltuePositionOffset)
                .Range(-100000.0f, 100000.0f);
            t.Field("crown", &E::crown);
            t.Field("marker", &E::marker);
            t.Field("isWindEffect", &E::isWindEffect).Header("Wind effect");
            t.Field("windPartilce", &E::windPartilce);
            t.Field("splineFollower", &E::splineFollower);
            t.Field("playerCamera", &E::playerCamera).Header("FOV effect");
            t.Field("smoke", &E::smoke).Header("Smoke effect");
            t.Field("trail", &E::trail).Header("Trail");
            t.Field("wheelAnimation", &E::wheelAnimation).Header("WheelAnimation");
        });
    engine::RegisterComponent<AnimationController>(
        "AnimationController", [](engine::TypeBuilder<AnimationController>& t) {
            t.Field("_animator", &AnimationController::_animator);
            t.Field("iKAnimator", &AnimationController::iKAnimator);
            t.Field("bipedIK", &AnimationController::bipedIK);
        });
    engine::RegisterComponent<CollisionDetector>(
        "CollisionDetector", [](engine::TypeBuilder<CollisionDetector>& t) {
            t.Field("parent", &CollisionDetector::parent);
            // Zero is inside the limits on purpose, as the value that switches the checks off;
            // raising the minimum would take that setting away.
            t.Field("checkCharactersDelay", &CollisionDetector::checkCharactersDelay)
                .Min(0.0f)
                .Tooltip("seconds between neighbour checks; 0 turns them off")
                .Max(3600.0f);
        });
    engine::RegisterComponent<WheelSpeedSync>(
        "WheelSpeedSync", [](engine::TypeBuilder<WheelSpeedSync>& t) {
            t.Field("follower", &WheelSpeedSync::follower);
            t.Field("wheel", &WheelSpeedSync::wheel);
            t.Field("body", &WheelSpeedSync::body);
            // The lower limit is above zero because a wheel rolling a distance turns by distance
            // over radius, which has no value at 0. At 0.01, one unit of travel is already 100
            // radians.
            t.Field("wheelRadius", &WheelSpeedSync::wheelRadius).Min(0.01f).Max(100000.0f);
        });
    // Both records are registered ahead of IKCharUpdater, as RiderPalette is ahead of RiderColors.
    // Keeping records first means that a component built from them is described when their names
    // are already known.
    engine::RegisterRecord<IKGoalToObjectMap>(
        "IKGoalToObjectMap", [](engine::TypeBuilder<IKGoalToObjectMap>& t) {
            t.Field("UpdateGoal", &IKGoalToObjectMap::UpdateGoal);
            t.Field("IKGoalType", &IKGoalToObjectMap::IKGoalType);
            t.Field("GoalObjectTransform", &IKGoalToObjectMap::GoalObjectTransform);
            t.Field("PositionWeight", &IKGoalToObjectMap::PositionWeight).Range(0.0f, 1.0f);
            t.Field("RotationWeight", &IKGoalToObjectMap::RotationWeight).Range(0.0f, 1.0f);
        });
    engine::RegisterRecord<IKUpdaterSettingsBlock>(
        "IKUpdaterSettingsBlock", [](engine::TypeBuilder<IKUpdaterSettingsBlock>& t) {
            t.Field("IsActiveOnEnable", &IKUpdaterSettingsBlock::IsActiveOnEnable);
            t.Field("SmoothTransitions", &IKUpdaterSettingsBlock::SmoothTransitions);
            t.Field("SmoothSpeedMultiplier", &IKUpdaterSettingsBlock::SmoothSpeedMultiplier)
                .Min(0.0f)
                .Max(100000.0f);
        });
    engine::RegisterComponent<IKCharUpdater>(
        "IKCharUpdater", [](engine::TypeBuilder<IKCharUpdater>& t) {
            t.Field("animator", &IKCharUpdater::animator).Header("General");
            t.Field("IKGoalsSettings", &IKCharUpdater::IKGoalsSettings).Header("IKGoals");
            t.Field("leftFoot", &IKCharUpdater::leftFoot);
            t.Field("rightFoot", &IKCharUpdater::rightFoot);
            t.Field("leftHand", &IKCharUpdater::leftHand);
            t.Field("rightHand", &IKCharUpdater::rightHand);
            t.Field("LookAtSettings", &IKCharUpdater::LookAtSettings).Header("LookAt");
            t.Field("LookAtWeight", &IKCharUpdater::LookAtWeight).Range(0.0f, 1.0f);
            t.Field("LookObj", &IKCharUpdater::LookObj);
        });
    // Registered by name alone, with no field list passed, so a member added to the palette gets
    // no name or limits from this call.
    engine::RegisterRecord<RiderPalette>("RiderPalette");
    engine::RegisterComponent<RiderColors>("RiderColors", [](engine::TypeBuilder<RiderColors>& t) {
        t.Field("palettes", &RiderColors::palettes);
        t.Field("paintRenderers", &RiderColors::paintRenderers);
        t.Field("wheelRenderers", &RiderColors::wheelRenderers);
        t.Field("trail", &RiderColors::trail);
        t.Field("trailAlpha", &RiderColors::trailAlpha).Range(0.0f, 1.0f);
        t.Field("glow", &RiderColors::glow).Range(0.0f, 1.0f);
    });
}

}  // namespace

// May be called from several places, since calls after the first return at once. The flag is a
// plain bool that is tested and then set, so the calls should come from one thread.
void RegisterRaceTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work rather than after it, so that a call made from within one of the
    // registrations below returns instead of starting over.
    registered = true;
    // The riders' bodies are animation components.
    engine::RegisterAnimationTypes();
    RegisterRiderTypes();
    engine::RegisterEnum<engine::Space>(
        "Space", {{"World", engine::Space::World}, {"Self", engine::Space::Self}});
    // The nested C++ type gets a flat name. The strings are paired with the enumerators
    // explicitly, so reordering the enumerators does not change which name means which kind, while
    // a new kind needs a pair added here.
    engine::RegisterEnum<RiderSlot::Kind>(
        "RiderSlotKind", {{"Player", RiderSlot::Kind::Player}, {"Bot", RiderSlot::Kind::Bot}});
    engine::RegisterComponent<RiderSlot>("RiderSlot", [](engine::TypeBuilder<RiderSlot>& t) {
        t.Field("kind", &RiderSlot::kind);
        t.Field("botIndex", &RiderSlot::botIndex).Min(0).Max(64);
        t.Field("playerTemplate", &RiderSlot::playerTemplate);
        t.Field("botTemplate", &RiderSlot::botTemplate);
    });
    engine::RegisterComponent<LevelDifficulty>(
        "LevelDifficulty", [](engine::TypeBuilder<LevelDifficulty>& t) {
            t.Field("easiestLevel", &LevelDifficulty::easiestLevel).Min(1).Max(1000000);
            t.Field("hardestLevel", &LevelDifficulty::hardestLevel).Min(1).Max(1000000);
            t.Field("botMaxSpeedGain", &LevelDifficulty::botMaxSpeedGain).Range(0.0f, 50.0f);
            // This field and its "Hardest" partner share one range, as do the other two such pairs
            // below. Any value blended between two ends that keep to the limits then keeps to them
            // too: halfway between 20 and 60 is 40, still under 100.
            t.Field("botSpeedUpSpeed", &LevelDifficulty::botSpeedUpSpeed).Range(0.0f, 100.0f);
            t.Field("botSpeedUpSpeedHardest", &LevelDifficulty::botSpeedUpSpeedHardest)
                .Range(0.0f, 100.0f);
            t.Field("botChangeDirectionDelay", &LevelDifficulty::botChangeDirectionDelay)
                .Range(0.0f, 60.0f);
            t.Field("botChangeDirectionDelayHardest",
                    &LevelDifficulty::botChangeDirectionDelayHardest)
                .Range(0.0f, 60.0f);
            // Tighter than BotBehaviour's own field, which admits up to 100000, ten times as far.
            t.Field("botCatchUpDistance", &LevelDifficulty::botCatchUpDistance)
                .Range(0.0f, kFarthestBotDistance);
            t.Field("botAheadSpeedFactor", &LevelDifficulty::botAheadSpeedFactor).Range(0.0f, 1.0f);
            t.Field("botAheadEaseDistance", &LevelDifficulty::botAheadEaseDistance)
                .Range(0.0f, kFarthestBotDistance);
            // Starts at zero, whereas minDistanceToStop on the bot itself also accepts negative
            // distances.
            t.Field("botMinDistanceToStop", &LevelDifficulty::botMinDistanceToStop)
                .Range(0.0f, kFarthestBotDistance);
            t.Field("botFollowsPlayerPace", &LevelDifficulty::botFollowsPlayerPace);
            t.Field("botCatchUpPaceMargin", &LevelDifficulty::botCatchUpPaceMargin)
                .Range(0.0f, 100.0f);
            t.Field("botSpread", &LevelDifficulty::botSpread).Range(0.0f, 0.2f);
            // The one range in this component that goes below zero: a shift may slow the bots as
            // well as speed them up, while botMaxSpeedGain can only be zero or more.
            t.Field("botMaxSpeedShift", &LevelDifficulty::botMaxSpeedShift).Range(-50.0f, 50.0f);
            t.Field("botLookAheadChoices", &LevelDifficulty::botLookAheadChoices).Range(1, 64);
            t.Field("botLookAheadChoicesHardest", &LevelDifficulty::botLookAheadChoicesHardest)
                .Range(1, 64);
            t.Field("botLookAheadDistance", &LevelDifficulty::botLookAheadDistance)
                .Range(0.0f, 1000.0f);
            t.Field("botLookAgainDistance", &LevelDifficulty::botLookAgainDistance)
                .Range(0.0f, 1000.0f);
            t.Field("botTurnSpeed", &LevelDifficulty::botTurnSpeed).Range(0.0f, 100.0f);
        });
    engine::RegisterComponent<DifficultyGate>(
        "DifficultyGate", [](engine::TypeBuilder<DifficultyGate>& t) {
            // Starts at 0, one below the lowest level that LevelDifficulty accepts for its own two
            // level fields.
            t.Field("fromLevel", &DifficultyGate::fromLevel).Range(0, 1000000);
        });
    engine::RegisterComponent<ObstacleBehaviour>(
        "ObstacleBehaviour", [](engine::TypeBuilder<ObstacleBehaviour>& t) { ObstacleFields(t); });
    engine::RegisterComponent<BreakableObstacle>(
        "BreakableObstacle", [](engine::TypeBuilder<BreakableObstacle>& t) {
            // Adds the common obstacle fields first; the three below are what only the breakable
            // kind has.
            ObstacleFields(t);
            t.Field("crashedGo", &BreakableObstacle::crashedGo);
            t.Field("disableDuration", &BreakableObstacle::disableDuration).Min(0.0f).Max(3600.0f);
            t.Field("disablingParent", &BreakableObstacle::disablingParent);
        });
    engine::RegisterComponent<SpeedUpZoneBehaviour>(
        "SpeedUpZoneBehaviour", [](engine::TypeBuilder<SpeedUpZoneBehaviour>& t) {
            // A speed-up: at least the rider's own top speed, at most three times it (faster
            // would carry a rider through a trigger within one frame).
            t.Field("effectDuration", &SpeedUpZoneBehaviour::effectDuration).Range(0.0f, 30.0f);
            t.Field("maxSpeedMultiplier", &SpeedUpZoneBehaviour::maxSpeedMultiplier)
                .Range(1.0f, 3.0f);
        });
    engine::RegisterComponent<FinishComponent>(
        "FinishComponent", [](engine::TypeBuilder<FinishComponent>& t) {
            t.Field("finishController", &FinishComponent::finishController);
            t.Field("offset", &FinishComponent::offset).Range(0.0f, 1000.0f);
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
            // The unit is degrees per frame, so the visible speed depends on the frame rate: 3
            // degrees a frame is 180 a second at 60 frames but 90 at 30. The limit of 3600 is ten
            // full turns in one frame.
            t.Field("rotationOverTime", &SimpleRotation::rotationOverTime)
                .Tooltip("Euler degrees per frame")
                .Range(-3600.0f, 3600.0f);
            t.Field("rotationSpace", &SimpleRotation::rotationSpace);
            t.Field("rotateOnEnable", &SimpleRotation::rotateOnEnable);
        });
    engine::RegisterComponent<FinishCameraAim>(
        "FinishCameraAim", [](engine::TypeBuilder<FinishCameraAim>& t) {
            t.Field("finishCamera", &FinishCameraAim::finishCamera);
            t.Field("target", &FinishCameraAim::target);
            // Measured along world axes, so the camera's place relative to the rider does not
            // swing round when the rider turns.
            t.Field("offset", &FinishCameraAim::offset)
                .Tooltip("where the camera stands from the rider, world axes")
                .Range(-100000.0f, 100000.0f);
            t.Field("lookOffset", &FinishCameraAim::lookOffset)
                .Tooltip("the point it looks at, from the rider")
                .Range(-100000.0f, 100000.0f);
        });
    engine::RegisterComponent<LevelBehaviour>(
        "LevelBehaviour", [](engine::TypeBuilder<LevelBehaviour>& t) {
            // FinishCameraAim has a field of the same name. Each belongs to its own type, so
            // setting one does not set the other.
            t.Field("finishCamera", &LevelBehaviour::finishCamera);
        });
}
