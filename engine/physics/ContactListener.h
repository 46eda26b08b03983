#pragma once
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// Components that want contact callbacks inherit this next to Component:
//   class Detector : public engine::Component, public engine::ContactListener { ... };
// The physics world calls them during the fixed step, once when a pair starts touching,
// for active and enabled components on the collider's object (and on the object carrying
// its Rigidbody, when that is another one).
class ContactListener {
public:
    virtual ~ContactListener() = default;
    // Both colliders are solid.
    virtual void OnTouchSolid(const Collision& /*collision*/) {}
    // One of the two is a trigger; other is the collider on the far side.
    virtual void OnTouchTrigger(Collider& /*other*/) {}
};

}  // namespace engine
