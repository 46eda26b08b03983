/*
 * Keeps generated objects in a vector, appending at the back and removing from either end or by
 * identity. Each removal drops the list entry and asks the object's own world to destroy the
 * object. An entry whose object is already gone is simply dropped.
 */
#include "game/generation/DefaultCollector.h"

#include "engine/core/Errors.h"
#include "engine/core/World.h"

namespace Devavuzavez::Core {

namespace {

void DestroyIfAlive(const engine::Handle<engine::SceneObject>& entity) {
    if (engine::SceneObject* object = entity.Get()) {
        object->GetWorld().Destroy(*object);
    }
}

}  // namespace

void DefaultCollector::Collect(engine::SceneObject& sceneObject) {
    collection.emplace_back(&sceneObject);
}

void DefaultCollector::Clear() {
    for (const auto& entity : collection) {
        DestroyIfAlive(entity);
    }
    collection.clear();
}

void DefaultCollector::Clear(engine::EngineObject* object) {
    if (!object) {
        return;
    }
    auto* sceneObject = dynamic_cast<engine::SceneObject*>(object);
    // Null has already returned above, so a failed cast here means an object of the wrong type.
    if (!sceneObject) {
        throw engine::InvalidCast("a collector clears scene objects only");
    }
    for (auto it = collection.begin(); it != collection.end(); ++it) {
        // Only a listed object is destroyed; one that was never collected is left alone. Erasing
        // invalidates the iterator, hence the immediate return.
        if (it->Get() == sceneObject) {
            collection.erase(it);
            sceneObject->GetWorld().Destroy(*sceneObject);
            return;
        }
    }
}

void DefaultCollector::ClearFirst() {
    if (collection.empty()) {
        return;
    }
    DestroyIfAlive(collection.front());
    // The entry goes even if its object was already dead, so a caller looping on the list's size
    // makes progress.
    collection.erase(collection.begin());
}

void DefaultCollector::ClearLast() {
    if (collection.empty()) {
        return;
    }
    DestroyIfAlive(collection.back());
    collection.pop_back();
}

engine::SceneObject* DefaultCollector::FirstCollectedEntity() const {
    // Null means either an empty list or a first entry whose object is gone.
    return collection.empty() ? nullptr : collection.front().Get();
}

engine::SceneObject* DefaultCollector::LastCollectedEntity() const {
    return collection.empty() ? nullptr : collection.back().Get();
}

}  // namespace Devavuzavez::Core
