#pragma once
#include "engine/core/Component.h"
#include "game/generation/DoublePointInterval.h"

namespace Devavuzavez::Core {

// Carries an interval set by hand in the scene; the positioners use it unchanged instead of
// looking the points up by name.
class DoublePointIntervalComponent final : public engine::Component {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("interval", &DoublePointIntervalComponent::interval);
    }

    const DoublePointInterval& Interval() const { return interval; }
    // A hand-set interval counts once its pivot is given.
    bool HasInterval() const { return static_cast<bool>(interval.Pivot); }
    void SetInterval(const DoublePointInterval& value) { interval = value; }

private:
    DoublePointInterval interval;
};

}  // namespace Devavuzavez::Core
