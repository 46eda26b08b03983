#pragma once
#include "engine/core/Event.h"

#include <cstdint>

// The strength of a camera shake.
enum class CameraImpulseType : int32_t { Light = 0, Medium = 1, Heavy = 2 };

// The class-level camera-shake event of the effects manager. It lives here so that the
// camera side can listen without the effects manager's header; the effects manager raises
// this same event as its _cameraShake.
inline engine::Event<CameraImpulseType>& CameraShakeEvent() {
    static engine::Event<CameraImpulseType> shake;
    return shake;
}
