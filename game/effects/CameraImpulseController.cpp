/*
 * Listens to the shared camera-shake event while enabled and turns each request into one impulse:
 * the requested strength picks the raw signal, which is stored in the source before it fires.
 * Without a source, requests are dropped.
 */
#include "game/effects/CameraImpulseController.h"

namespace Devavuzavez::Core {

void CameraImpulseController::GenerateImpulse(CameraImpulseType impulseType) {
    engine::ImpulseSource* source = impulseSource.Get();
    if (!source) {
        return;
    }
    switch (impulseType) {
        case CameraImpulseType::Light:
            source->impulseDefinition.rawSignal = lightSignal;
            break;
        case CameraImpulseType::Medium:
            source->impulseDefinition.rawSignal = mediumSignal;
            break;
        case CameraImpulseType::Heavy:
            source->impulseDefinition.rawSignal = heavySignal;
            break;
        default:
            break;
    }
    // The signal must be in place by now. Heavy after Light fires with heavySignal, since the
    // switch overwrote the source's previous one.
    source->GenerateImpulse();
}

void CameraImpulseController::OnEnable() {
    CameraShakeEvent().Add(this, &CameraImpulseController::GenerateImpulse);
}

void CameraImpulseController::OnDisable() {
    CameraShakeEvent().Remove(this, &CameraImpulseController::GenerateImpulse);
}

}  // namespace Devavuzavez::Core
