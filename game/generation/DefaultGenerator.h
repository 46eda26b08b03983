#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DoublePointInterval.h"
#include "game/generation/Generator.h"
#include "game/generation/PositionerAdapter.h"
#include "game/generation/SceneTemplate.h"

#include <optional>

namespace Devavuzavez::Core {

class DefaultGenerator;
struct DefaultPositionerData;

// Puts each new piece's beginning onto the previous piece's ending, or onto the generator's
// position for the first piece of a chain. When the previous piece is gone (trimmed), the
// generator's end point still remembers where the chain ended.
class DefaultPositioner final : public IPositioner<DefaultPositionerData, DefaultGenerator> {
public:
    using Data = DefaultPositionerData;

    glm::vec3 Place(const Data& data) override;
    void Initialize(DefaultGenerator&) override {}
};

struct DefaultPositionerData {
    DefaultPositionerData(DefaultGenerator& defaultGenerator, engine::SceneObject& sceneObject,
                          std::optional<DoublePointInterval> previousGeneratedEntity)
        : Generator(defaultGenerator),
          SceneObject(sceneObject),
          PreviousGeneratedEntity(std::move(previousGeneratedEntity)) {}

    DefaultGenerator& Generator;
    engine::SceneObject& SceneObject;
    const std::optional<DoublePointInterval> PreviousGeneratedEntity;
};

// Builds a chain of pieces under a common root, each placed after the previous one.
class DefaultPositionerAdapter;

class DefaultGenerator final
    : public Generator<DefaultGenerator, DefaultCollector, DefaultPositioner, DefaultPositionerData,
                       engine::SceneObject*, SceneTemplate> {
public:
    using DefaultPositioner = Core::DefaultPositioner;

    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("collector", &DefaultGenerator::collector);
        type.Field("_root", &DefaultGenerator::_root);
        type.Field("positionerAdapter", &DefaultGenerator::positionerAdapter)
            .Tooltip(
                "a DefaultPositionerAdapter asset that places the pieces; each generator "
                "works on its own copy");
    }

    void Awake() override;

    engine::SceneObject* Generate(SceneTemplate entity) override;
    // The last piece's ending point, or the free-standing point that keeps its position.
    engine::Transform& EndPoint();
    engine::Transform* Root() const { return _root.Get(); }
    void SetRoot(engine::Transform* root) { _root = root; }
    // Forgets the last piece and moves the end point to the world origin.
    void ResetPosition() override;
    void Initialize() override;

    const std::optional<DoublePointInterval>& LastGeneratedEntity() const {
        return lastGeneratedEntity;
    }

private:
    friend class Core::DefaultPositioner;

    std::optional<DoublePointInterval> lastGeneratedEntity;
    engine::AssetRef<DefaultPositionerAdapter> positionerAdapter;
    // The copy of positionerAdapter that places the pieces, once initialised.
    std::shared_ptr<DefaultPositionerAdapter> m_adapter;
    engine::Handle<engine::Transform> _temporaryEndPoint;
    engine::Handle<engine::Transform> _endPoint;
    engine::Handle<engine::Transform> _root;
};

// The positioner as an asset, for scenes that refer to one (a generator's positionerAdapter).
// A kind of adapter of its own (registered with this one as its base) may place differently.
class DefaultPositionerAdapter
    : public PositionerAdapter<DefaultPositioner, DefaultPositionerData, DefaultGenerator> {
public:
    void Initialize(DefaultGenerator& generator) override;
    // A fresh adapter of the same kind with the same settings: what a generator places with.
    virtual std::shared_ptr<DefaultPositionerAdapter> Copy() const;
};

// The interval a positioner places a piece by: a hand-set one when the piece carries it,
// otherwise one looked up from the piece's children.
DoublePointInterval IntervalOf(engine::SceneObject& piece);

}  // namespace Devavuzavez::Core
