#include "game/effects/EffectsTypes.h"

#include "engine/data/Data.h"
#include "engine/data/PropertyFields.h"
#include "game/effects/CameraImpulseController.h"
#include "game/effects/CameraImpulseType.h"
#include "game/effects/CameraManager.h"
#include "game/effects/CameraTarget.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HapticManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/PopUpSpace.h"
#include "game/effects/RewardEntityComponents.h"
#include "game/effects/RewardEntitySettings.h"
#include "game/effects/RewardMachine.h"
#include "game/effects/TextPopUp.h"
#include "game/effects/TextPopUpSettings.h"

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

    using namespace Devavuzavez::Effects;
    engine::RegisterEnum<EffectsManager::ConfettiType>(
        "ConfettiType", {{"Confetti_1", EffectsManager::ConfettiType::Confetti_1},
                         {"Confetti_2", EffectsManager::ConfettiType::Confetti_2},
                         {"Confetti_3", EffectsManager::ConfettiType::Confetti_3},
                         {"Confetti_4", EffectsManager::ConfettiType::Confetti_4}});
    engine::RegisterEnum<PopUpSpace>(
        "PopUpSpace", {{"World", PopUpSpace::World}, {"Screen", PopUpSpace::Screen}});
    engine::RegisterEnum<TextPopUpSettings::ScaleType>(
        "ScaleType", {{"None", TextPopUpSettings::ScaleType::None},
                      {"Linear", TextPopUpSettings::ScaleType::Linear},
                      {"Punch", TextPopUpSettings::ScaleType::Punch}});
    engine::RegisterRecord<RangeFloat>("RangeFloat", [](engine::TypeBuilder<RangeFloat>& t) {
        t.Field("Min", &RangeFloat::Min);
        t.Field("Max", &RangeFloat::Max);
    });

    engine::RegisterAsset<TextPopUpSettings>("TextPopUpSettings");
    engine::RegisterAsset<RewardEntitySettings>("RewardEntitySettings");

    engine::RegisterComponent<TextPopUp>("TextPopUp", [](engine::TypeBuilder<TextPopUp>& t) {
        t.Field("settings", &TextPopUp::settings);
    });
    engine::RegisterComponent<RewardEntityComponents>(
        "RewardEntityComponents", [](engine::TypeBuilder<RewardEntityComponents>& t) {
            t.Field("_rectTransform", &RewardEntityComponents::_rectTransform);
            t.Field("_settings", &RewardEntityComponents::_settings);
        });
    engine::RegisterComponent<PopUpManager>("PopUpManager",
                                            [](engine::TypeBuilder<PopUpManager>& t) {
                                                t.Field("container", &PopUpManager::container);
                                            });
    engine::RegisterComponent<RewardMachine>(
        "RewardMachine", [](engine::TypeBuilder<RewardMachine>& t) {
            t.Field("defaultTargetRect", &RewardMachine::defaultTargetRect);
            t.Field("container", &RewardMachine::container);
        });
}
