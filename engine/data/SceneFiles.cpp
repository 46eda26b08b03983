/*
 * Loads scene files and registers each usable one with the world, carrying on past bad files so
 * that one run reports them all.
 */
#include "engine/data/SceneFiles.h"

#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ObjectTemplate.h"

#include <spdlog/fmt/fmt.h>

#include <map>
#include <string>

namespace engine {

void RegisterScene(World& world, std::shared_ptr<const ObjectTemplate> scene) {
    SceneDefinition definition;
    definition.name = scene->SceneName();
    definition.buildIndex = scene->BuildIndex();
    // The capture shares ownership of the template, keeping it alive for as long as the definition
    // can still build from it.
    definition.build = [scene](World& target, Scene&) { InstantiateRoots(*scene, target); };
    world.RegisterScene(std::move(definition));
}

bool RegisterScenes(World& world, AssetDatabase& assets, DataReport& report,
                    std::string_view folder) {
    bool ok = true;
    std::map<int, std::string> used;
    for (const std::string& path : assets.ListFiles(folder, ".json")) {
        std::shared_ptr<const ObjectTemplate> scene = assets.LoadScene(path, report);
        if (!scene) {
            ok = false;
            continue;
        }
        // emplace keeps an existing entry: if two files both have index 2, the earlier path stays
        // in the map, is named in the message and remains registered.
        auto [place, fresh] = used.emplace(scene->BuildIndex(), path);
        if (!fresh) {
            report.Add(assets.DisplayName(path), "/buildIndex",
                       fmt::format("build index {} is already used by {}", scene->BuildIndex(),
                                   place->second));
            ok = false;
            continue;
        }
        RegisterScene(world, std::move(scene));
    }
    return ok;
}

}  // namespace engine
