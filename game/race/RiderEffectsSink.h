#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/effects/CameraImpulseType.h"

#include <string>

// What the rider effects ask of the scene's shared effects: camera shakes, reward bursts and
// floating texts in screen space, each with the default template. The effects manager's
// adapter derives from this; the rider effects find the first one in the world. Without one,
// camera shakes still reach the camera through the camera-shake event and rewards show nothing.
class RiderEffectsSink : public engine::Component {
public:
    virtual void ShakeCamera(CameraImpulseType type) = 0;
    virtual void ShowRewardBurstScreenSpace(int count) = 0;
    virtual void ShowTextScreenSpace(const std::string& text, const engine::Color& color) = 0;
};
