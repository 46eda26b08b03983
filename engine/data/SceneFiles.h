#pragma once
#include "engine/data/DataError.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetDatabase;
class ObjectTemplate;
class World;

// Registers a loaded scene with the world as a SceneDefinition: loading it builds all of its
// root objects into the new scene (see Instantiate).
void RegisterScene(World& world, std::shared_ptr<const ObjectTemplate> scene);

// Loads every scene file under `folder` of the assets and registers each. False when a file
// fails to load or two scenes share a build index (the later one is then not registered).
bool RegisterScenes(World& world, AssetDatabase& assets, DataReport& report,
                    std::string_view folder = "scenes");

// A scene registered before its file was read.
struct DeferredScene {
    std::string path;
    int buildIndex = -1;
};

// The same, reading only each scene's name and build index now; the rest of a scene (and the
// files it refers to) loads when the scene is first built or with LoadDeferredScenes, which a
// game calls once its first frame is shown, so that only the first scene is read before it.
// `deferred` gets the files not loaded yet. A file whose name and build index cannot be read
// that way is loaded whole at once and reported as RegisterScenes does.
bool RegisterScenesWhenBuilt(World& world, AssetDatabase& assets, DataReport& report,
                             std::vector<DeferredScene>& deferred,
                             std::string_view folder = "scenes");
// Loads the files RegisterScenesWhenBuilt left; false, with every fault in the report, when one
// does not load (its scene then builds no objects).
bool LoadDeferredScenes(AssetDatabase& assets, const std::vector<DeferredScene>& deferred,
                        DataReport& report);

}  // namespace engine
