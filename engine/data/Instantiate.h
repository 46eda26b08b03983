#pragma once
#include "engine/core/SceneObject.h"
#include "engine/data/AssetRef.h"
#include "engine/data/DataError.h"
#include "engine/data/Json.h"
#include "engine/data/ObjectTemplate.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <concepts>
#include <string_view>
#include <vector>

namespace engine {

class World;

// Builds a copy of a template (or of a live object tree) through the reflected fields of its
// components. References between objects of the copied tree point at the copies; references
// to objects outside it, and asset references, are kept. Awake and OnEnable run once the
// whole tree exists with its references set. The copy keeps the template's local placement
// under `parent` (the root of the active scene when none); the overloads with a position and
// a rotation place it in world space instead. World: the parent's, else World::Current().
SceneObject& Instantiate(const ObjectTemplate& original, Transform* parent = nullptr);
SceneObject& Instantiate(const ObjectTemplate& original, const glm::vec3& position,
                         const glm::quat& rotation, Transform* parent = nullptr);
// Throws Argument when the reference is empty.
SceneObject& Instantiate(const AssetRef<ObjectTemplate>& original, Transform* parent = nullptr);
SceneObject& Instantiate(const AssetRef<ObjectTemplate>& original, const glm::vec3& position,
                         const glm::quat& rotation, Transform* parent = nullptr);
// Every root of a template or scene, into `world`'s active scene (or under `parent`).
std::vector<SceneObject*> InstantiateRoots(const ObjectTemplate& original, World& world,
                                           Transform* parent = nullptr);

// A copy of a live object and its descendants. Every component on them must be of a
// registered type (throws Argument before building anything otherwise).
SceneObject& Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position,
                         const glm::quat& rotation, Transform* parent = nullptr);
// The copy of a component's object; returns the copy of that component.
template <class T>
requires std::derived_from<T, Component> T& Instantiate(const T& original,
                                                        Transform* parent = nullptr);

// The object tree under `root` as a template document ({"type": "Template", "root": ...}).
// References are written as paths inside the tree; those that cannot be (to objects outside
// the tree, or to an object that shares its name with an earlier sibling) are written as null
// and reported. Nested templates are written out in full.
Json SaveTemplate(const SceneObject& root, DataReport& report, std::string_view file = "template");

namespace detail {
Component& CopyOfComponent(const Component& original, Transform* parent);
}

template <class T>
requires std::derived_from<T, Component> T& Instantiate(const T& original, Transform* parent) {
    return static_cast<T&>(detail::CopyOfComponent(original, parent));
}

}  // namespace engine
