#include "game/effects/EffectsTypes.h"

#include "engine/data/Data.h"
#include "engine/data/PropertyFields.h"
#include "game/effects/CameraImpulseController.h"
#include "game/effects/CameraImpulseType.h"
#include "game/effects/CameraManager.h"
#include "game/effects/CameraTarget.h"
#include "game/effects/HapticManager.h"

using Devavuzavez::Core::CameraImpulseController;
using Devavuzavez::Core::CameraManager;
using Devavuzavez::Core::CameraTarget;
using Devavuzavez::Core::CameraUpdateMethod;

void RegisterEffectsTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    engine::RegisterEnum<CameraImpulseType>("CameraImpulseType",
                                            {{"Light", CameraImpulseType::Light},
                                             {"Medium", CameraImpulseType::Medium},
                                             {"Heavy", CameraImpulseType::Heavy}});
    engine::RegisterEnum<CameraUpdateMethod>(
        "CameraUpdateMethod", {{"EveryFrameLate", CameraUpdateMethod::EveryFrameLate},
                               {"EveryPhysicsStep", CameraUpdateMethod::EveryPhysicsStep},
                               {"EveryFrame", CameraUpdateMethod::EveryFrame}});
    engine::RegisterComponent<CameraManager>(
        "CameraManager", [](engine::TypeBuilder<CameraManager>& t) {
            t.Field("ActiveCamera", &CameraManager::ActiveCamera);
        });
    engine::RegisterComponent<CameraTarget>(
        "CameraTarget", [](engine::TypeBuilder<CameraTarget>& t) {
            t.Field("UpdateMethod", &CameraTarget::UpdateMethod);
            t.Field("Target", &CameraTarget::Target);
            t.Field("LockX", &CameraTarget::LockX);
            t.Field("LockY", &CameraTarget::LockY);
            t.Field("LockZ", &CameraTarget::LockZ);
            t.Field("FollowRotation", &CameraTarget::FollowRotation);
        });
    engine::RegisterComponent<CameraImpulseController>(
        "CameraImpulseController", [](engine::TypeBuilder<CameraImpulseController>& t) {
            using C = CameraImpulseController;
            t.Field("impulseSource", &C::impulseSource);
            engine::AddSharedAssetField(t, "lightSignal", &C::lightSignal);
            engine::AddSharedAssetField(t, "mediumSignal", &C::mediumSignal);
            engine::AddSharedAssetField(t, "heavySignal", &C::heavySignal);
        });
    engine::RegisterComponent<HapticManager>("HapticManager");
}
