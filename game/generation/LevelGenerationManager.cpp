/*
 * Manages level pieces through a single shared instance that listens to the level manager's
 * events. Initialisation builds the current level and completion clears it, both through the
 * shared level flow functions. The other methods give direct access by level number or to the
 * whole set. Lookups and removals tolerate a missing generator, while fetching a template or
 * generating a level throws when a needed part is missing.
 */
#include "game/generation/LevelGenerationManager.h"

#include "engine/core/Errors.h"
#include "game/generation/LevelFlow.h"
#include "game/level/LevelManager.h"

namespace Devavuzavez::Core {

LevelGenerationManager* LevelGenerationManager::Instance() {
    return s_singleton ? s_singleton->_Instance() : nullptr;
}

void LevelGenerationManager::Awake() {
    // Finds the generator, so it has to run before the generator is initialised below.
    Base::Awake();
    // A later duplicate has its object destroyed here (at the end of the frame).
    s_singleton.emplace(this);
    // Both parts are initialised at once here, not on the first generation as in the default
    // manager.
    if (LevelProvider* source = provider.Get()) {
        source->Initialize();
    }
    if (LevelGenerator* target = generator.Get()) {
        target->Initialize();
    }
}

void LevelGenerationManager::OnEnable() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        return;
    }
    // Remembers the setting as it was when subscribing. OnDisable checks this copy, so changing
    // HandleGenerationAndCleanUp in between cannot leave the handler attached.
    subscribedInit = HandleGenerationAndCleanUp;
    if (subscribedInit) {
        manager->OnLevelInit.Add(this, &LevelGenerationManager::OnLevelInit);
    }
    manager->OnLevelComplete.Add(this, &LevelGenerationManager::OnLevelComplete);
}

void LevelGenerationManager::OnDisable() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        return;
    }
    if (subscribedInit) {
        manager->OnLevelInit.Remove(this, &LevelGenerationManager::OnLevelInit);
        subscribedInit = false;
    }
    manager->OnLevelComplete.Remove(this, &LevelGenerationManager::OnLevelComplete);
}

void LevelGenerationManager::OnLevelInit() {
    BuildCurrentLevel(this);
}

void LevelGenerationManager::OnLevelComplete() {
    ClearBuiltLevels(this);
}

LevelGenerator::Pieces* LevelGenerationManager::GetLevels() {
    LevelGenerator* target = generator.Get();
    return target ? target->GetLevels() : nullptr;
}

LevelGenerator::Pieces* LevelGenerationManager::GetLevels(int level) {
    LevelGenerator* target = generator.Get();
    return target ? target->GetLevels(level) : nullptr;
}

engine::SceneObject* LevelGenerationManager::GetLevel() {
    LevelGenerator* target = generator.Get();
    return target ? target->GetLevel() : nullptr;
}

engine::SceneObject* LevelGenerationManager::GetLevel(int level) {
    LevelGenerator* target = generator.Get();
    return target ? target->GetLevel(level) : nullptr;
}

SceneTemplate LevelGenerationManager::GetTemplate() {
    LevelProvider* source = provider.Get();
    if (!source) {
        throw engine::Argument("level generation manager has no provider");
    }
    return source->Provide();
}

SceneTemplate LevelGenerationManager::GetTemplate(int level) {
    LevelProvider* source = provider.Get();
    if (!source) {
        throw engine::Argument("level generation manager has no provider");
    }
    return source->Provide(level);
}

// Calls the generator directly, so neither OnBeforeGenerate nor OnGenerate is raised. The
// generator is checked before the provider is asked.
engine::SceneObject* LevelGenerationManager::GenerateLevel() {
    return RequireGenerator().Generate(GetTemplate());
}

engine::SceneObject* LevelGenerationManager::GenerateLevel(int level) {
    // The number goes to both calls: it picks the template and is handed to the generator with it.
    return RequireGenerator().Generate(GetTemplate(level), level);
}

void LevelGenerationManager::Clear(int level) {
    if (LevelGenerator* target = generator.Get()) {
        target->Clear(level);
    }
}

void LevelGenerationManager::Clear(float seconds, int level) {
    // The level is captured by value, but the generator is looked up only when the delay ends.
    StartRoutine(
        RoutineProcessorsCollection::InvokeAfter(seconds, [this, level] { Clear(level); }));
}

void LevelGenerationManager::ClearFirst(int level) {
    if (LevelGenerator* target = generator.Get()) {
        target->ClearFirst(level);
    }
}

void LevelGenerationManager::ClearFirst() {
    if (LevelGenerator* target = generator.Get()) {
        target->ClearFirst();
    }
}

// The argument type picks the overload: ClearFirst(2) acts on level 2 at once, while
// ClearFirst(2.0f) waits two seconds.
void LevelGenerationManager::ClearFirst(float seconds) {
    StartRoutine(RoutineProcessorsCollection::InvokeAfter(seconds, [this] { ClearFirst(); }));
}

void LevelGenerationManager::ClearFirst(float seconds, int level) {
    StartRoutine(
        RoutineProcessorsCollection::InvokeAfter(seconds, [this, level] { ClearFirst(level); }));
}

// Uses the transform of the last collected piece itself, or the manager's own when there is no
// collector or no last piece. The reference belongs to that piece, so read it again after
// generating or clearing.
engine::Transform& LevelGenerationManager::EndPoint() {
    if (const Collector* collector = BaseCollector()) {
        if (engine::SceneObject* last = collector->LastCollectedEntity()) {
            return last->GetTransform();
        }
    }
    return GetTransform();
}

void LevelGenerationManager::ResetGeneration() {
    if (LevelProvider* source = provider.Get()) {
        source->ResetState();
    }
    if (LevelGenerator* target = generator.Get()) {
        target->ResetPosition();
    }
}

}  // namespace Devavuzavez::Core
