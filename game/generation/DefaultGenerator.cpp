/*
 * Builds a chain of pieces, each placed so that its beginning meets the end of the one before.
 * Generate instantiates a piece, has the adapter or the plain positioner place it, hands it to the
 * collector and then records the new end. The positioner writes lastGeneratedEntity on the
 * generator, and Generate reads it back to update the end point. Initialize has to run before
 * Generate for either positioner to be set up here.
 */
#include "game/generation/DefaultGenerator.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/generation/DoublePointIntervalComponent.h"

#include <typeinfo>

namespace Devavuzavez::Core {

// Prefers the interval the piece carries; a piece without the component, or whose component has
// none set, gets one built from its own transform.
DoublePointInterval IntervalOf(engine::SceneObject& piece) {
    if (const auto* carrier = piece.GetComponent<DoublePointIntervalComponent>()) {
        if (carrier->HasInterval()) {
            return carrier->Interval();
        }
    }
    return DoublePointInterval(&piece.GetTransform());
}

glm::vec3 DefaultPositioner::Place(const Data& data) {
    DefaultGenerator& generator = data.Generator;
    const DoublePointInterval interval = IntervalOf(data.SceneObject);
    generator.lastGeneratedEntity = interval;

    glm::vec3 anchor;
    if (!data.PreviousGeneratedEntity) {
        // The first piece, or the first after ResetPosition, starts where the generator stands.
        anchor = generator.GetTransform().Position();
    } else if (!data.PreviousGeneratedEntity->Pivot) {
        // The previous piece is gone; the end point still holds where it ended.
        anchor = generator.EndPoint().Position();
    } else if (const engine::Transform* ending = data.PreviousGeneratedEntity->Ending.Get()) {
        anchor = ending->Position();
    } else {
        anchor = generator.EndPoint().Position();
    }

    engine::Transform& transform = data.SceneObject.GetTransform();
    // The position set is the pivot's, so the way from beginning to pivot is added: with the
    // anchor at z 10 and 2 units between them, the pivot goes to 12 and the beginning lands on 10.
    transform.SetPosition(anchor + interval.VectorFromBeginningToPivot());
    return transform.Position();
}

void DefaultGenerator::Awake() {
    engine::World& world = GetWorld();
    const std::string& name = GetSceneObject().Name();
    if (!_root) {
        engine::SceneObject& root = world.CreateObject("[Root] " + name);
        root.GetTransform().SetPosition(GetTransform().Position());
        _root = &root.GetTransform();
    }
    _temporaryEndPoint = &world.CreateObject("[End Point] " + name).GetTransform();
}

engine::SceneObject* DefaultGenerator::Generate(SceneTemplate entity) {
    engine::SceneObject& piece = InstantiateTemplate(entity, GetWorld());
    piece.GetTransform().SetParent(_root.Get(), true);
    if (m_adapter) {
        m_adapter->Place(DefaultPositionerData(*this, piece, lastGeneratedEntity));
    } else if (positioner) {
        positioner->Place(DefaultPositionerData(*this, piece, lastGeneratedEntity));
    }
    if (collector) {
        collector->Collect(piece);
    }
    if (lastGeneratedEntity) {
        _endPoint = lastGeneratedEntity->Ending;
        // Copies the end's position to an object outside the piece. When the piece is destroyed,
        // _endPoint empties and EndPoint falls back to this copy, so the chain goes on from the
        // same place.
        if (_temporaryEndPoint && _endPoint) {
            _temporaryEndPoint->SetPosition(_endPoint->Position());
        }
    }
    return &piece;
}

engine::Transform& DefaultGenerator::EndPoint() {
    if (engine::Transform* endPoint = _endPoint.Get()) {
        return *endPoint;
    }
    if (!_temporaryEndPoint) {
        // Someone destroyed it; the chain's memory of its end restarts at the origin.
        _temporaryEndPoint =
            &GetWorld().CreateObject("[End Point] " + GetSceneObject().Name()).GetTransform();
    }
    _endPoint = _temporaryEndPoint;
    return *_temporaryEndPoint;
}

void DefaultGenerator::ResetPosition() {
    lastGeneratedEntity.reset();
    EndPoint().SetPosition(glm::vec3(0.0f));
    // EndPoint may have returned the last piece's ending, so the fallback object is moved as well.
    if (_temporaryEndPoint) {
        _temporaryEndPoint->SetPosition(glm::vec3(0.0f));
    }
}

void DefaultGenerator::Initialize() {
    positioner = std::make_shared<DefaultPositioner>();
    Generator::Initialize();
    m_adapter.reset();
    if (positionerAdapter) {
        const DefaultPositionerAdapter& named = *positionerAdapter;
        // The generator works on its own copy because Initialize below writes a positioner into
        // the adapter, which would otherwise change the asset itself.
        m_adapter = named.Copy();
        const DefaultPositionerAdapter* made = m_adapter.get();
        // Compares the exact kinds: a derived adapter that inherits Copy yields a plain
        // DefaultPositionerAdapter and is rejected.
        if (!made || typeid(*made) != typeid(named)) {
            // A kind that does not copy itself would quietly place as the base does.
            m_adapter.reset();
            throw engine::InvalidCast("the positioner " + positionerAdapter.Path() +
                                      " does not copy itself as its own kind");
        }
        m_adapter->Initialize(*this);
    }
}

// Returns a fresh adapter and carries nothing over, so a derived kind must override this and copy
// its own fields.
std::shared_ptr<DefaultPositionerAdapter> DefaultPositionerAdapter::Copy() const {
    return std::make_shared<DefaultPositionerAdapter>();
}

void DefaultPositionerAdapter::Initialize(DefaultGenerator& generator) {
    Positioner = std::make_unique<DefaultPositioner>();
    PositionerAdapter::Initialize(generator);
}

}  // namespace Devavuzavez::Core
