/*
 * Registers the example components with the engine under their class names, together with the
 * fields and methods that can be reached by name. The effects types go first, because a
 * ShakyPlaneBehaviour field uses one of them.
 */
#include "game/examples/ExampleTypes.h"

#include "engine/data/Data.h"
#include "game/effects/EffectsTypes.h"
#include "game/examples/CubeBumpLevelBehaviour.h"
#include "game/examples/ExampleChildPanel.h"
#include "game/examples/ShakyPlaneBehaviour.h"

using Devavuzavez::Examples::CubeBumpLevelBehaviour;
using Devavuzavez::Examples::ShakyPlaneBehaviour;

void RegisterExampleTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the registrations, so that a nested call made during them returns at once instead
    // of registering twice.
    registered = true;
    RegisterEffectsTypes();  // the camera impulse types
    engine::RegisterComponent<CubeBumpLevelBehaviour>(
        "CubeBumpLevelBehaviour", [](engine::TypeBuilder<CubeBumpLevelBehaviour>& t) {
            // distanceToFinishOnStart is not listed, since OnEnable works it out from the two
            // transforms.
            t.Field("MoveSpeed", &CubeBumpLevelBehaviour::MoveSpeed).Range(-100000.0f, 100000.0f);
            t.Field("cube", &CubeBumpLevelBehaviour::cube);
            t.Field("finishTransform", &CubeBumpLevelBehaviour::finishTransform);
            t.Method("OnTap", &CubeBumpLevelBehaviour::OnTap);
            t.Method("OnInputStart", &CubeBumpLevelBehaviour::OnInputStart);
            t.Method("OnInputEnd", &CubeBumpLevelBehaviour::OnInputEnd);
            t.Method("OnInputMove", &CubeBumpLevelBehaviour::OnInputMove);
            t.Method("OnInputMovePosition", &CubeBumpLevelBehaviour::OnInputMovePosition);
        });
    engine::RegisterComponent<ShakyPlaneBehaviour>(
        "ShakyPlaneBehaviour", [](engine::TypeBuilder<ShakyPlaneBehaviour>& t) {
            t.Field("ImpulseType", &ShakyPlaneBehaviour::ImpulseType);
            t.Field("meshRenderer", &ShakyPlaneBehaviour::meshRenderer);
            t.Field("popUpText", &ShakyPlaneBehaviour::popUpText);
            // The lower limit of 0 means that a plane set up within this range can add to the
            // score but not take from it.
            t.Field("scoreToAdd", &ShakyPlaneBehaviour::scoreToAdd).Range(0, 1000000);
            t.Field("isFinish", &ShakyPlaneBehaviour::isFinish);
            t.Field("win", &ShakyPlaneBehaviour::win);
            t.Field("rewardCount", &ShakyPlaneBehaviour::rewardCount).Min(0).Max(1000);
        });
    // The panel adds no fields of its own, so the builder has nothing to describe; the
    // registration only makes the type known by name.
    engine::RegisterComponent<Devavuzavez::Examples::ExampleChildPanel>(
        "ExampleChildPanel", [](engine::TypeBuilder<Devavuzavez::Examples::ExampleChildPanel>&) {});
}
