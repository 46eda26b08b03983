/*
 * Builds scene objects from a loaded template and derives a short name from the template's path.
 * The two functions treat an empty template differently: building throws, while naming gives an
 * empty string.
 */
#include "game/generation/SceneTemplate.h"

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"

namespace Devavuzavez::Core {

engine::SceneObject& InstantiateTemplate(const SceneTemplate& sceneTemplate, engine::World& world) {
    if (!sceneTemplate) {
        throw engine::Argument("cannot instantiate an empty template");
    }
    const std::vector<engine::SceneObject*> roots = engine::InstantiateRoots(*sceneTemplate, world);
    if (roots.empty()) {
        throw engine::Argument("template '" + sceneTemplate.Path() + "' has no root object");
    }
    // Only the first root is handed back, so the caller gets no reference to further roots.
    return *roots.front();
}

std::string TemplateName(const SceneTemplate& sceneTemplate) {
    if (!sceneTemplate) {
        return {};
    }
    const std::string& path = sceneTemplate.Path();
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // Only the last extension goes: "a/forest.v2.json" gives "forest.v2". A dot in first place is
    // kept, so ".json" does not become an empty name.
    if (dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    return name;
}

}  // namespace Devavuzavez::Core
