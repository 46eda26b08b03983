#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/generation/Collector.h"

namespace Devavuzavez::Core {

// Removes the oldest objects of the collector on the same object while they are farther than
// _distance from the camera target. It stops at the first object within reach, and at an
// entry whose object was destroyed elsewhere.
class DistanceBasedCollectorModifier : public engine::Component {
public:
    static constexpr float _MAX_REASONABLE_DISTANCE = 10000.0f;

    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("_distance", &DistanceBasedCollectorModifier::_distance)
            .Range(-100000.0f, 100000.0f);
    }

    void Awake() override { _collector = GetComponent<Collector>(); }
    void Update() override;

    float Distance() const { return _distance; }
    // Clamped to 0 .. _MAX_REASONABLE_DISTANCE.
    void SetDistance(float value);

    float _distance = 40.0f;

private:
    engine::Handle<Collector> _collector;
};

}  // namespace Devavuzavez::Core
