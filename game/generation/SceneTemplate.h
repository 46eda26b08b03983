#pragma once
// What generation instantiates: a template of a scene object tree from assets/, shared
// read-only, with the path it came from.
#include "engine/data/AssetRef.h"
#include "engine/data/ObjectTemplate.h"

#include <string>

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace Devavuzavez::Core {

using SceneTemplate = engine::AssetRef<engine::ObjectTemplate>;

// A new root object built from the template, at the template's own position and rotation,
// in the world's active scene. An empty template fails with engine::Argument.
engine::SceneObject& InstantiateTemplate(const SceneTemplate& sceneTemplate, engine::World& world);

// The template's name: its file name without folder and extension ("forest_sprint").
std::string TemplateName(const SceneTemplate& sceneTemplate);

}  // namespace Devavuzavez::Core
