/*
 * Describes the camera components, and the enums, records and asset type they are built from, to
 * the engine's data layer. Each entry ties a name to a member pointer, mostly with limits on the
 * value. Types that serve as fields are registered ahead of the components that hold them:
 * LensSettings before VirtualCamera, CameraBlendDefinition before CameraBrain, ImpulseDefinition
 * before ImpulseSource. A static flag makes every later call return at once.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraWidthFit.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/Data.h"
#include "engine/data/PropertyFields.h"

namespace engine {

void RegisterCameraTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the first registration, so a call arriving while this one still runs returns too.
    registered = true;
    RegisterEnum<FollowSpace>("FollowSpace",
                              {{"World", FollowSpace::World}, {"Target", FollowSpace::Target}});
    RegisterEnum<BlendStyle>("BlendStyle", {{"Cut", BlendStyle::Cut},
                                            {"EaseInOut", BlendStyle::EaseInOut},
                                            {"Linear", BlendStyle::Linear}});
    // Registered as an asset, not a record, because several sources can share one signal through a
    // shared_ptr.
    RegisterAsset<ImpulseSignal>("ImpulseSignal", [](TypeBuilder<ImpulseSignal>& t) {
        t.Field("amplitude", &ImpulseSignal::amplitude).Min(0.0f).Max(100000.0f);
        t.Field("frequency", &ImpulseSignal::frequency).Min(0.0f).Max(100000.0f);
        t.Field("duration", &ImpulseSignal::duration).Min(0.0f).Max(3600.0f);
    });
    RegisterRecord<LensSettings>("LensSettings", [](TypeBuilder<LensSettings>& t) {
        // Inside 1 to 179 degrees the tangent of the half angle stays positive and finite;
        // CameraWidthFit::Stretch clamps to the same range.
        t.Field("fieldOfView", &LensSettings::fieldOfView).Range(1.0f, 179.0f);
        // A perspective projection needs a near plane above zero, hence a small minimum instead of
        // 0.
        t.Field("nearClipPlane", &LensSettings::nearClipPlane).Min(0.001f).Max(100000.0f);
        t.Field("farClipPlane", &LensSettings::farClipPlane).Min(0.01f).Max(100000.0f);
    });
    RegisterRecord<CameraBlendDefinition>(
        "CameraBlendDefinition", [](TypeBuilder<CameraBlendDefinition>& t) {
            t.Field("style", &CameraBlendDefinition::style);
            t.Field("time", &CameraBlendDefinition::time).Min(0.0f).Max(3600.0f);
        });
    RegisterRecord<ImpulseDefinition>("ImpulseDefinition", [](TypeBuilder<ImpulseDefinition>& t) {
        // The member is a shared_ptr to a const signal, so it goes through its own helper instead
        // of a plain Field.
        AddSharedAssetField(t, "rawSignal", &ImpulseDefinition::rawSignal);
        t.Field("amplitudeGain", &ImpulseDefinition::amplitudeGain).Range(-100000.0f, 100000.0f);
        t.Field("frequencyGain", &ImpulseDefinition::frequencyGain).Range(-100000.0f, 100000.0f);
        t.Field("timeGain", &ImpulseDefinition::timeGain).Range(-100000.0f, 100000.0f);
    });
    RegisterComponent<VirtualCamera>("VirtualCamera", [](TypeBuilder<VirtualCamera>& t) {
        t.Field("priority", &VirtualCamera::priority).Range(-1000, 1000);
        t.Field("follow", &VirtualCamera::follow);
        t.Field("followOffset", &VirtualCamera::followOffset).Range(-100000.0f, 100000.0f);
        t.Field("followSpace", &VirtualCamera::followSpace);
        // Damping is a time constant, so it starts at 0, which follows rigidly.
        t.Field("followDamping", &VirtualCamera::followDamping).Range(0.0f, 100000.0f);
        t.Field("lookAt", &VirtualCamera::lookAt);
        t.Field("lookAtDamping", &VirtualCamera::lookAtDamping).Min(0.0f).Max(100000.0f);
        t.Field("lens", &VirtualCamera::lens);
    });
    RegisterComponent<CameraWidthFit>("CameraWidthFit", [](TypeBuilder<CameraWidthFit>& t) {
        // 0 is a valid setting: Stretch then gives 1 and the follow offset stays as set.
        t.Field("halfWidth", &CameraWidthFit::halfWidth).Min(0.0f).Max(100000.0f);
    });
    RegisterComponent<CameraBrain>("CameraBrain", [](TypeBuilder<CameraBrain>& t) {
        t.Field("defaultBlend", &CameraBrain::defaultBlend);
        t.Field("ignoreTimeScale", &CameraBrain::ignoreTimeScale);
    });
    RegisterComponent<ImpulseSource>("ImpulseSource", [](TypeBuilder<ImpulseSource>& t) {
        t.Field("impulseDefinition", &ImpulseSource::impulseDefinition);
        t.Field("defaultVelocity", &ImpulseSource::defaultVelocity).Range(-100000.0f, 100000.0f);
    });
    RegisterComponent<ImpulseListener>("ImpulseListener", [](TypeBuilder<ImpulseListener>& t) {
        // ApplyShake multiplies the impulse by this, so 0 mutes the shake and a negative gain
        // mirrors it.
        t.Field("gain", &ImpulseListener::gain).Range(-100000.0f, 100000.0f);
    });
}

}  // namespace engine
