#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"
#include "game/ui/IProgressSlider.h"
#include "game/ui/ProgressSliderBase.h"

namespace Devavuzavez::Core {

// A plain bar from 0 to 1.
class FillProgressSlider final : public ProgressSliderBase, public IProgressSlider {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("slider", &FillProgressSlider::slider);
        type.Field("fill", &FillProgressSlider::fill).Range(0.0f, 1.0f);
    }

    engine::Handle<engine::ui::Slider> slider;
    // Raised by every write that leaves the fill at 1.
    engine::Event<> onFilled;

    float Fill() const override { return fill; }
    // Held to [0, 1] and shown on the slider.
    void SetFill(float value) override;

private:
    float fill = 0.75f;
};

}  // namespace Devavuzavez::Core
