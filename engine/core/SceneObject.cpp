/*
 * Keeps an object's active state and component list in step with its world: a switch, a new parent
 * or an attached component ends in a call to the world when the effective state asks for it.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : m_world(&world), m_name(std::move(name)), m_transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    // A layer outside 0 to 31 is ignored and the previous one stays.
    if (layer >= 0 && layer < 32) {
        m_layer = layer;
    }
}

// Only roots carry m_scene, so this climbs to the root; null when that root is in no scene.
Scene* SceneObject::GetScene() const {
    const Transform* t = &m_transform;
    while (t->Parent()) {
        t = t->Parent();
    }
    return t->GetSceneObject().m_scene;
}

void SceneObject::SetActive(bool active) {
    if (m_activeItself == active) {
        return;
    }
    m_activeItself = active;
    RefreshActiveWithParents();
}

// Combines the own flag with the parent's cached result, so the parent's must be current.
// Switching on a child under an inactive parent still gives false, and the world is not called.
void SceneObject::RefreshActiveWithParents() {
    const Transform* parent = m_transform.Parent();
    const bool now = m_activeItself && (!parent || parent->GetSceneObject().m_activeWithParents);
    if (now == m_activeWithParents) {
        return;
    }
    if (now) {
        m_world->ActivateHierarchy(*this);
    } else {
        m_world->DeactivateHierarchy(*this);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // Owner and storage come before waking, so code run by AwakeComponent can already find sibling
    // components.
    component->m_object = this;
    Component& ref = *component;
    m_components.push_back(std::move(component));
    if (m_activeWithParents && !m_destroyed) {
        m_world->AwakeComponent(ref);
    }
}

}  // namespace engine
