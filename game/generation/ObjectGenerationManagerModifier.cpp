/*
 * Generates one template through the generation manager and keeps a handle to the result, which
 * Clear later passes back to the manager. The start variant hooks its generation to
 * OnBeforeGenerate and drops the hook on the first run, while the finish variant can disable the
 * endless modifier afterwards. Without a manager the stored handle stays as it is.
 */
#include "game/generation/ObjectGenerationManagerModifier.h"

#include "game/generation/EndlessGenerationManagerModifier.h"

namespace Devavuzavez::Core {

void ObjectGenerationManagerModifier::Generate() {
    if (IGenerationManager* manager = Manager()) {
        // A repeated call replaces the handle, so Clear reaches only the latest object.
        _generatedObject = manager->Generate(_template);
    }
}

void ObjectGenerationManagerModifier::Clear() {
    if (IGenerationManager* manager = Manager()) {
        manager->Clear(_generatedObject.Get());
    }
}

void StartObjectGenerationManagerModifier::Awake() {
    ObjectGenerationManagerModifier::Awake();
    if (_generateAutomatically && generationManager) {
        generationManager->OnBeforeGenerate.Add(this,
                                                &StartObjectGenerationManagerModifier::Generate);
        subscribed = true;
    }
}

void StartObjectGenerationManagerModifier::OnDestroy() {
    if (subscribed) {
        if (IGenerationManager* manager = Manager()) {
            manager->OnBeforeGenerate.Remove(this, &StartObjectGenerationManagerModifier::Generate);
        }
        subscribed = false;
    }
}

void StartObjectGenerationManagerModifier::Generate() {
    // The hook is removed before generating, so that this handler is not entered again if the
    // generation below raises OnBeforeGenerate itself.
    if (_generateAutomatically && subscribed) {
        if (IGenerationManager* manager = Manager()) {
            manager->OnBeforeGenerate.Remove(this, &StartObjectGenerationManagerModifier::Generate);
        }
        subscribed = false;
    }
    ObjectGenerationManagerModifier::Generate();
}

void FinishObjectGenerationManagerModifier::Generate() {
    ObjectGenerationManagerModifier::Generate();
    if (_stopEndlessGeneration) {
        if (auto* endless = GetComponent<EndlessGenerationManagerModifier>()) {
            endless->SetEnabled(false);
        }
    }
}

}  // namespace Devavuzavez::Core
