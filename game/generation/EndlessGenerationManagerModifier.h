#pragma once
#include "game/generation/GenerationManagerModifier.h"

namespace Devavuzavez::Core {

// Keeps generating while the manager's end point is closer to the camera target than the
// look-ahead distance. One frame generates as many objects as the look-ahead needs, but never
// more than _MAX_GENERATIONS_PER_FRAME, and it stops for the frame as soon as a generation
// leaves the end point where it was (objects whose beginning and ending coincide), so that a
// frame always ends.
class EndlessGenerationManagerModifier : public GenerationManagerModifier {
public:
    static constexpr float _MAX_REASONABLE_DISTANCE = 10000.0f;
    static constexpr int _MAX_GENERATIONS_PER_FRAME = 64;

    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("_distance", &EndlessGenerationManagerModifier::_distance)
            .Range(-100000.0f, 100000.0f);
    }

    void Update() override;

    float Distance() const { return _distance; }
    // Clamped to 0 .. _MAX_REASONABLE_DISTANCE.
    void SetDistance(float value);

    // Values set in the scene are not clamped.
    float _distance = 100.0f;

private:
    bool warnedStalled = false;
};

}  // namespace Devavuzavez::Core
