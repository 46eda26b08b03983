#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <vector>

// Shows one of several alternative obstacles, drawn at random each time it is enabled.
class ObstacleSelector : public engine::Component {
public:
    std::vector<engine::Handle<engine::SceneObject>> obstacles;
    bool isRandomActivate = true;

    void OnEnable() override;
};
