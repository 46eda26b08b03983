#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/spline/SplinePath.h"

#include <glm/vec3.hpp>

namespace engine {

// Places its object on a spline path once, when it wakes: at `distance` along the path,
// shifted by `offset` in the path's frame there (x to the right, y up, z along the path) and
// turned with the path (its own rotation kept on top). Track pieces are laid out by distance
// and lane this way, so they sit on the track whatever shape its curve takes.
class SplineSnap : public Component {
public:
    Handle<SplinePath> path;
    float distance = 0.0f;
    glm::vec3 offset{0.0f};
    bool alignToPath = true;

    void Awake() override { Snap(); }
    void Snap();
};

}  // namespace engine
