#pragma once

namespace engine {

// The shape of one camera shake, as data (an asset shared by the sources that use it): a
// wobble at `frequency` whose size starts at `amplitude` (world units per unit of impulse
// velocity) and dies away over `duration`.
struct ImpulseSignal {
    float amplitude = 0.1f;
    float frequency = 12.0f;  // Hz
    float duration = 0.3f;    // seconds
};

}  // namespace engine
