#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/ContactListener.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/CameraImpulseType.h"

#include <string>

namespace Devavuzavez::Examples {

// A sample trigger plane: whatever enters it shakes the camera, shows a text pop-up over the
// plane in its renderer's colour and adds score; a finish plane also bursts rewardCount reward
// icons from whatever entered it and ends the level two seconds later (won or lost by win).
class ShakyPlaneBehaviour : public engine::Component, public engine::ContactListener {
public:
    CameraImpulseType ImpulseType = CameraImpulseType::Light;
    engine::Handle<engine::MeshRenderer> meshRenderer;
    std::string popUpText;
    int scoreToAdd = 10;
    bool isFinish = false;
    bool win = false;
    int rewardCount = 0;

    void OnTouchTrigger(engine::Collider& other) override;

private:
    engine::Routine FinishLevel();
};

}  // namespace Devavuzavez::Examples
