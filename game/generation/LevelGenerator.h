#pragma once
#include "engine/core/Handle.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DoublePointInterval.h"
#include "game/generation/Generator.h"
#include "game/generation/SceneTemplate.h"

#include <map>
#include <optional>
#include <vector>

namespace Devavuzavez::Core {

class LevelGenerator;
struct LevelPositionerData;

// Puts a level's beginning onto the previous level's ending. The first level since the
// generator was created stays where its template puts it.
class LevelPositioner final : public IPositioner<LevelPositionerData, LevelGenerator> {
public:
    using Data = LevelPositionerData;

    glm::vec3 Place(const Data& data) override;
    void Initialize(LevelGenerator&) override {}
};

struct LevelPositionerData {
    LevelPositionerData(LevelGenerator& levelGenerator, engine::SceneObject& sceneObject,
                        std::optional<DoublePointInterval> previousGeneratedEntity)
        : Generator(levelGenerator),
          SceneObject(sceneObject),
          PreviousGeneratedEntity(std::move(previousGeneratedEntity)) {}

    LevelGenerator& Generator;
    engine::SceneObject& SceneObject;
    const std::optional<DoublePointInterval> PreviousGeneratedEntity;
};

// Instantiates level templates, tags each piece with its level number, places it after the
// previous level and keeps the pieces per level number.
class LevelGenerator final
    : public Generator<LevelGenerator, DefaultCollector, LevelPositioner, LevelPositionerData,
                       engine::SceneObject*, SceneTemplate> {
public:
    using LevelPositioner = Core::LevelPositioner;
    using Pieces = std::vector<engine::Handle<engine::SceneObject>>;

    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("collector", &LevelGenerator::collector);
    }

    // For the current level number.
    engine::SceneObject* Generate(SceneTemplate entity) override;
    engine::SceneObject* Generate(const SceneTemplate& entity, int level);

    // The level's pieces in generation order (live), none when the level has none.
    Pieces* GetLevels(int level);
    Pieces* GetLevels();
    // The level's first piece, none when it has none.
    engine::SceneObject* GetLevel(int level);
    engine::SceneObject* GetLevel();
    template <class T>
    T* GetLevel(int level) {
        engine::SceneObject* first = GetLevel(level);
        return first ? first->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* GetLevel() {
        engine::SceneObject* first = GetLevel();
        return first ? first->GetComponent<T>() : nullptr;
    }

    // Destroys every piece of every level and forgets them; the collector is left as it is.
    void Clear() override;
    using Generator::Clear;
    void Clear(int level);
    bool ClearFirst(int level);
    bool ClearFirst();
    // Level placement cannot be restarted: engine::NotImplemented.
    void ResetPosition() override;
    void Initialize() override;

    const std::optional<DoublePointInterval>& LastGeneratedEntity() const {
        return lastGeneratedEntity;
    }

private:
    friend class Core::LevelPositioner;

    std::map<int, Pieces> level_generatedEntity_relations;
    std::optional<DoublePointInterval> lastGeneratedEntity;
};

}  // namespace Devavuzavez::Core
