#pragma once
#include "engine/data/DataError.h"

#include <memory>
#include <string_view>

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

}  // namespace engine
