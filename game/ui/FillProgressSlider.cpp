/*
 * Clamps and stores the fill, then updates the slider before onFilled, so listeners find a full
 * bar.
 */
#include "game/ui/FillProgressSlider.h"

#include <algorithm>

namespace Devavuzavez::Core {

void FillProgressSlider::SetFill(float value) {
    fill = std::clamp(value, 0.0f, 1.0f);
    if (slider) {
        slider->SetValue(fill);
    }
    if (fill >= 1.0f) {
        onFilled.Invoke();
    }
}

}  // namespace Devavuzavez::Core
