#pragma once
// The physics module: colliders on scene objects, bodies, contact callbacks and queries.
//   auto& box = object.AddComponent<engine::BoxCollider>();  box.size = {2, 1, 2};
//   rider.AddComponent<engine::Rigidbody>();                 // contacts need a body on one side
//   class Detector : public engine::Component, public engine::ContactListener {
//       void OnTouchTrigger(engine::Collider& other) override { ... }
//   };
//   engine::RaycastHit hit;  engine::Physics::Raycast(origin, {0, -1, 0}, hit);
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriangleMesh.h"
