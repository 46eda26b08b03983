/*
 * Flattens a scene into a list of objects; the returning overload fills a fresh vector through the
 * other one.
 */
#include "game/core/SceneExtensions.h"

namespace Devavuzavez::Core {

namespace {

void AppendActiveSubtree(engine::SceneObject& object, std::vector<engine::SceneObject*>& out) {
    // An inactive object ends the walk here, descendants included.
    if (!object.ActiveWithParents()) {
        return;
    }
    out.push_back(&object);
    for (engine::Transform* child : object.GetTransform().Children()) {
        AppendActiveSubtree(child->GetSceneObject(), out);
    }
}

}  // namespace

void SceneExtensions::GetAllSceneObjects(const engine::Scene& scene,
                                         std::vector<engine::SceneObject*>& objects) {
    objects.clear();
    const auto& roots = scene.RootObjects();
    // Inactive roots are listed too, but once: active A with child B and inactive C give A, C, A,
    // B.
    objects.insert(objects.end(), roots.begin(), roots.end());
    for (engine::SceneObject* root : roots) {
        AppendActiveSubtree(*root, objects);
    }
}

std::vector<engine::SceneObject*> SceneExtensions::GetAllSceneObjects(const engine::Scene& scene) {
    std::vector<engine::SceneObject*> objects;
    GetAllSceneObjects(scene, objects);
    return objects;
}

}  // namespace Devavuzavez::Core
