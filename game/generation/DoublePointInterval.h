#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace Devavuzavez::Core {

// Where a generated object begins and ends: the next object's beginning is put onto this
// object's ending. Points not given are looked up among the pivot's children by name
// ("Beginning"/"Start", "Ending"/"End", trimmed, any case) and fall back to the pivot itself.
class DoublePointInterval {
public:
    static constexpr std::string_view DEFAULT_BEGINNING_POINT_NAME = "Beginning";
    static constexpr std::string_view DEFAULT_ENDING_POINT_NAME = "Ending";

    DoublePointInterval() = default;
    // Stores the pivot and looks its points up at once.
    explicit DoublePointInterval(engine::Transform* pivot);
    // Stores the three points as given; nothing is looked up.
    DoublePointInterval(engine::Transform* pivot, engine::Transform* beginning,
                        engine::Transform* ending);

    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("Pivot", &DoublePointInterval::Pivot);
        type.Field("Beginning", &DoublePointInterval::Beginning);
        type.Field("Ending", &DoublePointInterval::Ending);
    }

    // Fills in missing points from the pivot's children; does nothing without a pivot or when
    // both points are already set.
    void Initialize();

    // Points that read as none count as the world origin.
    glm::vec3 VectorFromBeginningToPivot() const;
    glm::vec3 VectorFromPivotToEnding() const;
    float Distance() const;

    engine::Handle<engine::Transform> Pivot;
    engine::Handle<engine::Transform> Beginning;
    engine::Handle<engine::Transform> Ending;

private:
    static constexpr std::string_view DEFAULT_BEGINNING_POINT_NAME_LOWERCASE = "beginning";
    static constexpr std::string_view DEFAULT_BEGINNING_POINT_NAME_LOWERCASE_ALTERNATIVE = "start";
    static constexpr std::string_view DEFAULT_ENDING_POINT_NAME_LOWERCASE = "ending";
    static constexpr std::string_view DEFAULT_ENDING_POINT_NAME_LOWERCASE_ALTERNATIVE = "end";
};

}  // namespace Devavuzavez::Core
