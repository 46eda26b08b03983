/*
 * Instantiates level templates and keeps the resulting pieces in a map from level number to list,
 * on which lookups and clearing work. Generate takes a new piece through the positioner, then into
 * the map, then to the collector. Generator and positioner share lastGeneratedEntity, through
 * which one level's ending becomes the place where the next begins. Generate, GetLevels, GetLevel
 * and ClearFirst without a level ask CurrentLevelNumber at the time of the call.
 */
#include "game/generation/LevelGenerator.h"

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/LevelNumber.h"
#include "game/level/LevelInfo.h"

namespace Devavuzavez::Core {

namespace {

void DestroyPieces(const LevelGenerator::Pieces& pieces) {
    for (const auto& piece : pieces) {
        if (engine::SceneObject* object = piece.Get()) {
            object->GetWorld().Destroy(*object);
        }
    }
}

}  // namespace

glm::vec3 LevelPositioner::Place(const Data& data) {
    const DoublePointInterval interval = IntervalOf(data.SceneObject);
    // Overwriting the generator's record does not disturb the placement below, since data carries
    // its own copy of the previous interval. It happens before the early return so that a level
    // left where it was made still becomes the predecessor of the next one.
    data.Generator.lastGeneratedEntity = interval;
    // The first level, or one whose predecessor is already gone, stays where it was made.
    if (!data.PreviousGeneratedEntity || !data.PreviousGeneratedEntity->Ending) {
        return glm::vec3(0.0f);
    }
    engine::Transform& transform = data.SceneObject.GetTransform();
    // With the previous ending at z = 10 and this piece's pivot 2 beyond its beginning, the pivot
    // goes to z = 12 and the beginning meets that ending.
    transform.SetPosition(data.PreviousGeneratedEntity->Ending->Position() +
                          interval.VectorFromBeginningToPivot());
    return transform.Position();
}

engine::SceneObject* LevelGenerator::Generate(SceneTemplate entity) {
    return Generate(entity, CurrentLevelNumber());
}

engine::SceneObject* LevelGenerator::Generate(const SceneTemplate& entity, int level) {
    engine::SceneObject& piece = InstantiateTemplate(entity, GetWorld());
    piece.AddComponent<LevelInfo>().SetLevel(level);
    if (positioner) {
        positioner->Place(LevelPositionerData(*this, piece, lastGeneratedEntity));
    }
    level_generatedEntity_relations[level].emplace_back(&piece);
    if (collector) {
        collector->Collect(piece);
    }
    return &piece;
}

LevelGenerator::Pieces* LevelGenerator::GetLevels(int level) {
    auto found = level_generatedEntity_relations.find(level);
    return found == level_generatedEntity_relations.end() ? nullptr : &found->second;
}

LevelGenerator::Pieces* LevelGenerator::GetLevels() {
    return GetLevels(CurrentLevelNumber());
}

engine::SceneObject* LevelGenerator::GetLevel(int level) {
    const Pieces* pieces = GetLevels(level);
    return pieces && !pieces->empty() ? pieces->front().Get() : nullptr;
}

engine::SceneObject* LevelGenerator::GetLevel() {
    return GetLevel(CurrentLevelNumber());
}

void LevelGenerator::Clear() {
    for (const auto& [level, pieces] : level_generatedEntity_relations) {
        DestroyPieces(pieces);
    }
    level_generatedEntity_relations.clear();
}

void LevelGenerator::Clear(int level) {
    auto found = level_generatedEntity_relations.find(level);
    if (found == level_generatedEntity_relations.end()) {
        return;
    }
    DestroyPieces(found->second);
    level_generatedEntity_relations.erase(found);
}

bool LevelGenerator::ClearFirst(int level) {
    Pieces* pieces = GetLevels(level);
    if (!pieces || pieces->empty()) {
        return false;
    }
    // A piece that is already gone is still erased from the list and counts as a success. Erasing
    // the last one leaves an empty list under the level, which is why GetLevel checks for
    // emptiness.
    if (engine::SceneObject* first = pieces->front().Get()) {
        first->GetWorld().Destroy(*first);
    }
    pieces->erase(pieces->begin());
    return true;
}

bool LevelGenerator::ClearFirst() {
    return ClearFirst(CurrentLevelNumber());
}

void LevelGenerator::ResetPosition() {
    throw engine::NotImplemented("level placement cannot be restarted");
}

void LevelGenerator::Initialize() {
    positioner = std::make_shared<LevelPositioner>();
    Generator::Initialize();
}

}  // namespace Devavuzavez::Core
