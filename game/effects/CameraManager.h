#pragma once
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "game/core/SceneSingleton.h"

namespace Devavuzavez::Core {

// Names the camera through which world positions are projected to the screen.
class CameraManager : public SceneSingleton<CameraManager> {
public:
    engine::Handle<engine::Camera> ActiveCamera;
};

}  // namespace Devavuzavez::Core
