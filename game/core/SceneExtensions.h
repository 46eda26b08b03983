#pragma once
#include "engine/core/Core.h"

#include <vector>

namespace Devavuzavez::Core {

// Lookups inside one scene.
class SceneExtensions {
public:
    // The first component of T in the scene: root by root in the scene's order, each root's
    // active objects depth-first (the root first). None when no root yields one.
    template <class T>
    static T* FindObjectOfType(const engine::Scene& scene) {
        for (engine::SceneObject* root : scene.RootObjects()) {
            if (T* found = root->FindInChildren<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    // The scene's root objects, followed root by root by each root's active subtree (the
    // root itself first, then its descendants depth-first). Roots therefore appear twice.
    static void GetAllSceneObjects(const engine::Scene& scene,
                                   std::vector<engine::SceneObject*>& objects);
    static std::vector<engine::SceneObject*> GetAllSceneObjects(const engine::Scene& scene);
};

}  // namespace Devavuzavez::Core
