/*
 * Makes the camera, sound, haptic, pop-up, reward and confetti classes known to the engine's data
 * layer, so that data can name them and fill their fields. Two parts work together: three
 * ValueTypeOf specialisations say how an EffectTemplate is read, written and copied, and
 * RegisterEffectsTypes lists the types with their fields. The read function built here checks a
 * template's root before anything is stored. Enums and records are registered ahead of the
 * components that hold them. The strings are the names used in the data, so renaming one breaks
 * data written with the old name.
 */
#include "game/effects/EffectsTypes.h"

#include "engine/data/Data.h"
#include "engine/data/PropertyFields.h"
#include "game/effects/CameraImpulseController.h"
#include "game/effects/CameraImpulseType.h"
#include "game/effects/CameraManager.h"
#include "game/effects/CameraTarget.h"
#include "game/effects/ConfettiEffect.h"
#include "game/effects/EffectTemplate.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/HapticManager.h"
#include "game/effects/LevelWinConfetti.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/PopUpSpace.h"
#include "game/effects/RewardEntityComponents.h"
#include "game/effects/RewardEntitySettings.h"
#include "game/effects/RewardMachine.h"
#include "game/effects/SoundManager.h"
#include "game/effects/TextPopUp.h"
#include "game/effects/TextPopUpSettings.h"

#include <spdlog/fmt/fmt.h>

#include <type_traits>

using Devavuzavez::Core::CameraImpulseController;
using Devavuzavez::Core::CameraManager;
using Devavuzavez::Core::CameraTarget;
using Devavuzavez::Core::CameraUpdateMethod;

// Effect template fields read like a template reference ("templates/effects/coin.json") and
// check on loading that the template's root carries what the effect needs, so that
// --check-assets finds a pop-up template without its TextPopUp (declared in EffectTemplate.h).
namespace {

using Devavuzavez::Effects::EffectTemplate;
using Objects = engine::AssetRef<engine::ObjectTemplate>;

// Answers whether the template's root object carries a T. A node names its components as a run in
// the template's flat list: with firstComponent 4 and componentCount 3 the loop looks at entries
// 4, 5 and 6. Child objects are not searched, so a T further down the template does not count.
template <class T>
bool RootHas(const engine::ObjectTemplate& objects) {
    const engine::ObjectTemplate::Node& root = objects.Root();
    const auto& components = objects.Components();
    for (uint32_t i = 0; i < root.componentCount; ++i) {
        // The cast also accepts a class derived from T. A null prototype simply fails it, so an
        // empty slot is passed over.
        if (dynamic_cast<const T*>(components[root.firstComponent + i].prototype.get())) {
            return true;
        }
    }
    return false;
}

// Builds the ValueType for EffectTemplate<T> by copying the one for a plain template reference and
// replacing what differs. Read, write and assign get raw pointers that must point at an
// EffectTemplate<T>, while the copied versions expect an Objects, so all three have to be replaced
// together. Whatever else the ValueType holds stays as the plain reference has it.
template <class T>
engine::ValueType MakeEffectTemplateType() {
    engine::ValueType type = engine::ValueTypeOf<Objects>();
    type.name = "template";
    type.read = [](void* value, const engine::Json& in, engine::LoadContext& context) {
        // Reading goes into a local first, so a reference that fails to load or lacks its
        // component leaves the caller's value as it was.
        Objects objects;
        // Failure is told by the context's error count. Errors from earlier fields are already in
        // it, so only growth matters: if it was 2 before and is 2 after, this read succeeded.
        const size_t errors = context.ErrorCount();
        engine::ValueTypeOf<Objects>().read(&objects, in, context);
        if (context.ErrorCount() != errors) {
            return;
        }
        // For SceneObject nothing is asked of the root, and the check is not even compiled. An
        // empty reference passes too and is stored as an empty template; for a custom pop-up entry
        // TryGetPopUpTemplate then warns and uses the default.
        if constexpr (!std::is_same_v<T, engine::SceneObject>) {
            if (objects && !RootHas<T>(*objects)) {
                // The lookup can come back null for a type that is not registered, hence the
                // generic wording as a fallback.
                const engine::TypeInfo* wanted = engine::FindType<T>();
                context.Error(fmt::format("'{}': the template's root has no {}", objects.Path(),
                                          wanted ? wanted->Name() : "component it needs"));
                return;
            }
        }
        *static_cast<EffectTemplate<T>*>(value) = EffectTemplate<T>(std::move(objects));
    };
    type.write = [](const void* value, engine::Json& out, engine::SaveContext& context) {
        // Only the wrapped reference is saved, so the output has the form of a plain template
        // field and the read above can take it back.
        const Objects& objects = static_cast<const EffectTemplate<T>*>(value)->Objects();
        engine::ValueTypeOf<Objects>().write(&objects, out, context);
    };
    type.assign = [](void* destination, const void* source) {
        *static_cast<EffectTemplate<T>*>(destination) =
            *static_cast<const EffectTemplate<T>*>(source);
    };
    return type;
}

}  // namespace

// The type is built on the first call and kept for the rest of the program, so callers may hold on
// to the reference. An effect that needs a different component on its root gets its own
// specialisation like this one.
template <>
const engine::ValueType& engine::ValueTypeOf<EffectTemplate<Devavuzavez::Effects::TextPopUp>>() {
    static const ValueType type = MakeEffectTemplateType<Devavuzavez::Effects::TextPopUp>();
    return type;
}

template <>
const engine::ValueType&
engine::ValueTypeOf<EffectTemplate<Devavuzavez::Effects::RewardEntityComponents>>() {
    static const ValueType type =
        MakeEffectTemplateType<Devavuzavez::Effects::RewardEntityComponents>();
    return type;
}

// Used for confetti: with SceneObject the root check drops out, and any template that loads is
// accepted.
template <>
const engine::ValueType& engine::ValueTypeOf<EffectTemplate<engine::SceneObject>>() {
    static const ValueType type = MakeEffectTemplateType<engine::SceneObject>();
    return type;
}

// Registers the types in dependency order: an enum or record comes before the component or record
// with a field of it. Keep to that order when adding a type.
void RegisterEffectsTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work starts, so a call made from within a registration would return at once
    // and not register everything a second time.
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
    // No field builder is passed, so data can name this component but has no fields to set on it
    // here.
    engine::RegisterComponent<HapticManager>("HapticManager");
    engine::RegisterComponent<SoundManager>(
        "SoundManager", [](engine::TypeBuilder<SoundManager>& t) {
            t.Field("effectsVolume", &SoundManager::effectsVolume).Range(0.0f, 1.0f);
            t.Field("musicVolume", &SoundManager::musicVolume).Range(0.0f, 1.0f);
            t.Field("rideVolume", &SoundManager::rideVolume).Range(0.0f, 1.0f);
            t.Field("rideReferenceSpeed", &SoundManager::rideReferenceSpeed)
                .Range(-100000.0f, 100000.0f);
            t.Field("winFanfareDelay", &SoundManager::winFanfareDelay).Range(0.0f, 3600.0f);
            t.Field("musicFadeIn", &SoundManager::musicFadeIn).Range(0.0f, 3600.0f);
        });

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
        t.Field("Min", &RangeFloat::Min).Range(-100000.0f, 100000.0f);
        t.Field("Max", &RangeFloat::Max).Range(-100000.0f, 100000.0f);
    });

    // Both settings assets are registered by name alone, with no fields listed here. They come
    // ahead of TextPopUp and RewardEntityComponents, whose settings fields follow.
    engine::RegisterAsset<TextPopUpSettings>("TextPopUpSettings");
    engine::RegisterAsset<RewardEntitySettings>("RewardEntitySettings");

    // This registration also gives the loading error its class name when a pop-up template's root
    // has no TextPopUp.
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
    engine::RegisterComponent<ConfettiEffect>(
        "ConfettiEffect", [](engine::TypeBuilder<ConfettiEffect>& t) {
            t.Field("followCamera", &ConfettiEffect::followCamera);
            t.Field("maxLifetime", &ConfettiEffect::maxLifetime).Min(0.0f).Max(3600.0f);
        });

    using TextOptions = EffectsManager::TextPopUpOptions;
    using RewardOptions = EffectsManager::RewardMachineOptions;
    // The two template fields are declared in PopUpOptionsBase, so their member pointers are taken
    // from that base. The base is not registered itself: a field added to it has to be listed both
    // here and in RewardMachineOptions.
    engine::RegisterRecord<TextOptions>(
        "TextPopUpOptions", [](engine::TypeBuilder<TextOptions>& t) {
            using Base = EffectsManager::PopUpOptionsBase<TextPopUp>;
            t.Field("defaultTemplate", &Base::defaultTemplate);
            // An entry's place in this list is the index gameplay passes: with two entries, 0 and
            // 1 pick them, while -1 or 2 gives defaultTemplate. Reordering the list in the data
            // therefore changes what existing calls show.
            t.Field("customTemplates", &Base::customTemplates);
            t.Field("fadeOutCurve", &TextOptions::fadeOutCurve);
        });
    engine::RegisterRecord<RewardOptions>(
        "RewardMachineOptions", [](engine::TypeBuilder<RewardOptions>& t) {
            using Base = EffectsManager::PopUpOptionsBase<RewardEntityComponents>;
            t.Field("defaultTemplate", &Base::defaultTemplate);
            t.Field("customTemplates", &Base::customTemplates);
        });
    engine::RegisterRecord<EffectsManager::Confetti>(
        "Confetti", [](engine::TypeBuilder<EffectsManager::Confetti>& t) {
            t.Field("confettiType", &EffectsManager::Confetti::confettiType);
            // The member is called template_ because template is a C++ keyword; the data uses the
            // plain word.
            t.Field("template", &EffectsManager::Confetti::template_);
        });
    // Comes after TextPopUpOptions, RewardMachineOptions and Confetti, since its three fields are
    // made of those records.
    engine::RegisterComponent<EffectsManager>(
        "EffectsManager", [](engine::TypeBuilder<EffectsManager>& t) {
            t.Field("textPopUpOptions", &EffectsManager::textPopUpOptions).Header("Text Popups");
            t.Field("rewardMachineOptions", &EffectsManager::rewardMachineOptions)
                .Header("Reward Machine");
            t.Field("confettis", &EffectsManager::confettis).Header("Confetti");
        });
    engine::RegisterComponent<LevelWinConfetti>(
        "LevelWinConfetti", [](engine::TypeBuilder<LevelWinConfetti>& t) {
            t.Field("confettiType", &LevelWinConfetti::confettiType);
        });
}
