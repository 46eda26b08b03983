#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

// Keeps a world-space canvas facing the way the main camera looks.
class LookToTarget : public engine::Component {
public:
    engine::Handle<engine::Transform> target;
    engine::Handle<engine::ui::Canvas> canvas;

    void OnEnable() override;
    void Update() override;
};
