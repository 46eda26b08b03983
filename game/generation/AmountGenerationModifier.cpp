/*
 * Drives generation from the level manager's events. Start generates the first level; a completion
 * clears the manager and lowers shouldGenerateOnStart, and from then on each level initialisation
 * generates. Until that completion the flag keeps an initialisation event from generating the
 * first level twice.
 */
#include "game/generation/AmountGenerationModifier.h"

#include "game/generation/GenerationManager.h"
#include "game/level/LevelManager.h"

namespace Devavuzavez::Core {

void AmountGenerationModifier::OnEnable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Add(this, &AmountGenerationModifier::OnLevelInit);
        manager->OnLevelComplete.Add(this, &AmountGenerationModifier::OnLevelComplete);
    }
}

void AmountGenerationModifier::OnDisable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Remove(this, &AmountGenerationModifier::OnLevelInit);
        manager->OnLevelComplete.Remove(this, &AmountGenerationModifier::OnLevelComplete);
    }
}

void AmountGenerationModifier::Start() {
    GenerationStep();
}

void AmountGenerationModifier::OnLevelInit() {
    // For the sequence init, Start, complete, init, generation runs twice: in Start and at the
    // second init.
    if (!shouldGenerateOnStart) {
        GenerationStep();
    }
}

void AmountGenerationModifier::OnLevelComplete() {
    shouldGenerateOnStart = false;
    IGenerationManager* manager = Manager();
    if (!manager) {
        return;
    }
    manager->Clear();
    // ResetGeneration is reached through the default manager type, so another kind of manager is
    // cleared but not reset.
    if (auto* defaultManager = dynamic_cast<GenerationManager<>*>(manager)) {
        defaultManager->ResetGeneration();
    }
}

void AmountGenerationModifier::GenerationStep() {
    IGenerationManager* manager = Manager();
    if (!manager) {
        return;
    }
    manager->Generate(NumberOfTemplates);
    // Requested after the numbered objects, so the finish follows them.
    if (GenerateFinish) {
        if (auto* defaultManager = dynamic_cast<GenerationManager<>*>(manager)) {
            defaultManager->GenerateFinish();
        }
    }
}

}  // namespace Devavuzavez::Core
