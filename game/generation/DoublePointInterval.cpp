/*
 * Resolves where a piece begins and ends, and measures between those points. Initialize settles
 * the handles once, by child name or by falling back to the pivot. The measuring methods read
 * world positions when called, so their results follow the transforms as they move.
 */
#include "game/generation/DoublePointInterval.h"

#include "engine/core/SceneObject.h"

#include <glm/geometric.hpp>

#include <cctype>
#include <string>

namespace Devavuzavez::Core {

namespace {

// Turns "  Start " into "start"; a name made only of spaces becomes empty. The casts to unsigned
// char are needed because isspace and tolower are undefined for negative char values.
std::string TrimmedLowerCase(std::string_view name) {
    size_t first = 0;
    size_t last = name.size();
    while (first < last && std::isspace(static_cast<unsigned char>(name[first]))) {
        ++first;
    }
    while (last > first && std::isspace(static_cast<unsigned char>(name[last - 1]))) {
        --last;
    }
    std::string result(name.substr(first, last - first));
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

glm::vec3 WorldPosition(const engine::Handle<engine::Transform>& point) {
    const engine::Transform* transform = point.Get();
    return transform ? transform->Position() : glm::vec3(0.0f);
}

}  // namespace

DoublePointInterval::DoublePointInterval(engine::Transform* pivot) : Pivot(pivot) {
    Initialize();
}

DoublePointInterval::DoublePointInterval(engine::Transform* pivot, engine::Transform* beginning,
                                         engine::Transform* ending)
    : Pivot(pivot), Beginning(beginning), Ending(ending) {}

void DoublePointInterval::Initialize() {
    engine::Transform* pivot = Pivot.Get();
    if (!pivot || (Beginning && Ending)) {
        return;
    }
    // The loop runs through all the children, so when several carry a matching name the last one
    // wins.
    for (engine::Transform* child : pivot->Children()) {
        const std::string name = TrimmedLowerCase(child->GetSceneObject().Name());
        if (name == DEFAULT_BEGINNING_POINT_NAME_LOWERCASE ||
            name == DEFAULT_BEGINNING_POINT_NAME_LOWERCASE_ALTERNATIVE) {
            Beginning = child;
        } else if (name == DEFAULT_ENDING_POINT_NAME_LOWERCASE ||
                   name == DEFAULT_ENDING_POINT_NAME_LOWERCASE_ALTERNATIVE) {
            Ending = child;
        }
    }
    // With the pivot as its own beginning the offset is zero, so the piece is placed with its
    // pivot right on the anchor.
    if (!Beginning) {
        Beginning = pivot;
    }
    if (!Ending) {
        Ending = pivot;
    }
}

glm::vec3 DoublePointInterval::VectorFromBeginningToPivot() const {
    // Directed from the beginning to the pivot: a pivot at x 5 and a beginning at x 3 give +2.
    return WorldPosition(Pivot) - WorldPosition(Beginning);
}

glm::vec3 DoublePointInterval::VectorFromPivotToEnding() const {
    return WorldPosition(Ending) - WorldPosition(Pivot);
}

float DoublePointInterval::Distance() const {
    // Measured straight between the two points, whatever the pivot's position: -2 and 6 on one
    // axis give 8.
    return glm::length(WorldPosition(Ending) - WorldPosition(Beginning));
}

}  // namespace Devavuzavez::Core
