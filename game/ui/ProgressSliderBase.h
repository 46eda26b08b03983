#pragma once
#include "engine/core/Component.h"

namespace Devavuzavez::Core {

// Base of the level progress sliders: each resets itself at every level initialisation.
class ProgressSliderBase : public engine::Component {
public:
    virtual void Initialize() {}
    void OnEnable() override;
    void OnDisable() override;

protected:
    ProgressSliderBase() = default;
};

}  // namespace Devavuzavez::Core
