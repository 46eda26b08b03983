#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <vector>

namespace Devavuzavez::Core {

// Keeps generated scene objects in generation order and removes them on demand. The list holds
// handles: an object destroyed elsewhere stays listed and reads as none.
class Collector : public engine::Component {
public:
    using Entities = std::vector<engine::Handle<engine::SceneObject>>;

    virtual const Entities& Collection() const = 0;
    virtual void Collect(engine::SceneObject& sceneObject) = 0;
    virtual void Clear() = 0;
    // The object must be a scene object (engine::InvalidCast otherwise).
    virtual void Clear(engine::EngineObject* object) = 0;
    virtual void ClearFirst() = 0;
    virtual void ClearLast() = 0;
    virtual engine::SceneObject* FirstCollectedEntity() const = 0;
    virtual engine::SceneObject* LastCollectedEntity() const = 0;
};

}  // namespace Devavuzavez::Core
