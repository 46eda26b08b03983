#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks an object (and the colliders on it and below it) as a moving body. Bodies are moved
// by their transforms, never by forces; contacts are only reported for pairs in which at
// least one collider belongs to an enabled body.
class Rigidbody : public Component {
public:
    bool movedByCode = true;  // the only kind the engine simulates

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
