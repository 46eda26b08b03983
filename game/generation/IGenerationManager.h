#pragma once
#include "engine/core/Event.h"
#include "game/generation/SceneTemplate.h"

namespace engine {
class EngineObject;
class SceneObject;
class Transform;
}  // namespace engine

namespace Devavuzavez::Core {

class Collector;

// What modifiers see of a generation manager, whatever its provider and generator.
class IGenerationManager {
public:
    virtual ~IGenerationManager() = default;

    // Raised before every generation.
    engine::Event<> OnBeforeGenerate;

    virtual void Generate() = 0;
    virtual void Generate(int quantity) = 0;
    // Generates from the given template instead of asking the provider.
    virtual engine::SceneObject* Generate(const SceneTemplate& object) = 0;
    virtual Collector* BaseCollector() const = 0;
    virtual void Clear() = 0;
    // Clears after `seconds` of game time.
    virtual void Clear(float seconds) = 0;
    virtual void Clear(engine::EngineObject* object) = 0;
    virtual engine::SceneObject& Self() = 0;
    // The point after which the next object would be placed.
    virtual engine::Transform& EndPoint() = 0;
};

}  // namespace Devavuzavez::Core
