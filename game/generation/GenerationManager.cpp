/*
 * Runs the default manager by hooking its own initialisation onto OnBeforeGenerate, which the base
 * raises ahead of both template and provider generations. The remaining methods forward to the
 * provider, generator or collector and do nothing, or return null, when that part is absent.
 * EndPoint has to return a reference, so it falls back to the manager's own transform.
 */
#include "game/generation/GenerationManager.h"

namespace Devavuzavez::Core {

void GenerationManager<>::Awake() {
    GenerationManager<GenerationManager<>, ObjectProvider, DefaultGenerator, SceneTemplate,
                      engine::SceneObject*>::Awake();
    OnBeforeGenerate.Add(this, &GenerationManager<>::InitializeIfNeeded);
}

void GenerationManager<>::OnDestroy() {
    OnBeforeGenerate.Remove(this, &GenerationManager<>::InitializeIfNeeded);
}

void GenerationManager<>::InitializeIfNeeded() {
    if (isInitialized) {
        return;
    }
    // Set first, so a generation started from inside either Initialize would not initialise again.
    // A provider must be assigned before this point to be initialised here.
    isInitialized = true;
    if (ObjectProvider* source = provider.Get()) {
        source->Initialize();
    }
    if (DefaultGenerator* target = generator.Get()) {
        target->Initialize();
    }
}

engine::Transform& GenerationManager<>::EndPoint() {
    DefaultGenerator* target = generator.Get();
    return target ? target->EndPoint() : GetTransform();
}

engine::Transform* GenerationManager<>::Root() const {
    const DefaultGenerator* target = generator.Get();
    return target ? target->Root() : nullptr;
}

const Collector::Entities* GenerationManager<>::GetGeneratedObjects() const {
    const Collector* collector = BaseCollector();
    return collector ? &collector->Collection() : nullptr;
}

void GenerationManager<>::ClearFirst() {
    if (Collector* collector = BaseCollector()) {
        collector->ClearFirst();
    }
}

void GenerationManager<>::ClearLast() {
    if (Collector* collector = BaseCollector()) {
        collector->ClearLast();
    }
}

engine::SceneObject* GenerationManager<>::GenerateFinish() {
    // Goes through the base overload, so initialisation and OnGenerate still happen, but the
    // provider is not asked.
    return Generate(_finishTemplate);
}

void GenerationManager<>::ResetGeneration() {
    if (ObjectProvider* source = provider.Get()) {
        source->ResetState();
    }
    if (DefaultGenerator* target = generator.Get()) {
        target->ResetPosition();
    }
}

}  // namespace Devavuzavez::Core
