#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

void Scene::AddRoot(SceneObject& object) {
    if (std::find(m_roots.begin(), m_roots.end(), &object) == m_roots.end()) {
        m_roots.push_back(&object);
    }
    // The scene pointer is written by the caller, which knows the object type.
}

void Scene::RemoveRoot(SceneObject& object) {
    auto it = std::find(m_roots.begin(), m_roots.end(), &object);
    if (it != m_roots.end()) {
        m_roots.erase(it);
    }
}

}  // namespace engine
