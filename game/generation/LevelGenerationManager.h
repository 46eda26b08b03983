#pragma once
#include "game/core/EmbeddedSingleton.h"
#include "game/generation/GenerationManager.h"
#include "game/generation/LevelGenerator.h"
#include "game/generation/LevelProvider.h"

#include <optional>

namespace Devavuzavez::Core {

// Binds the level provider and the level generator. With HandleGenerationAndCleanUp it builds
// the level of the current number on each level initialisation; on each completion it always
// clears what was built (and after a lost level resets the score first).
//
// Its own Generate operations return the piece and raise no callbacks; they are called
// GenerateLevel here so that the manager's Generate() of IGenerationManager stays as it is.
class LevelGenerationManager final
    : public GenerationManager<LevelGenerationManager, LevelProvider, LevelGenerator, SceneTemplate,
                               engine::SceneObject*> {
public:
    using Base = GenerationManager<LevelGenerationManager, LevelProvider, LevelGenerator,
                                   SceneTemplate, engine::SceneObject*>;

    bool HandleGenerationAndCleanUp = true;

    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("provider", &LevelGenerationManager::provider);
        type.Field("HandleGenerationAndCleanUp",
                   &LevelGenerationManager::HandleGenerationAndCleanUp);
    }

    // The holder of the single instance; empty until the first manager is created.
    static const std::optional<EmbeddedSingleton<LevelGenerationManager>>& S_Singleton_() {
        return s_singleton;
    }
    static LevelGenerationManager* Instance();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    LevelGenerator::Pieces* GetLevels();
    LevelGenerator::Pieces* GetLevels(int level);
    engine::SceneObject* GetLevel();
    engine::SceneObject* GetLevel(int level);
    template <class T>
    T* GetLevel() {
        LevelGenerator* target = generator.Get();
        return target ? target->GetLevel<T>() : nullptr;
    }
    template <class T>
    T* GetLevel(int level) {
        LevelGenerator* target = generator.Get();
        return target ? target->GetLevel<T>(level) : nullptr;
    }

    SceneTemplate GetTemplate();
    SceneTemplate GetTemplate(int level);
    engine::SceneObject* GenerateLevel();
    engine::SceneObject* GenerateLevel(int level);

    using Base::Clear;
    void Clear(int level);
    void Clear(float seconds, int level);
    void ClearFirst(int level);
    void ClearFirst();
    // After `seconds`, the first piece of the level current at that moment.
    void ClearFirst(float seconds);
    void ClearFirst(float seconds, int level);

    // The last collected piece, or the manager itself when there is none.
    engine::Transform& EndPoint() override;
    // Unsupported by the level provider: engine::NotImplemented, nothing is reset.
    void ResetGeneration();

private:
    void OnLevelInit();
    void OnLevelComplete();

    static inline std::optional<EmbeddedSingleton<LevelGenerationManager>> s_singleton;
    bool subscribedInit = false;
};

}  // namespace Devavuzavez::Core
