#pragma once
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "game/generation/DefaultGenerator.h"
#include "game/generation/IGenerationManager.h"
#include "game/generation/ObjectProvider.h"
#include "game/level/RoutineProcessorsCollection.h"

#include <functional>
#include <type_traits>

namespace Devavuzavez::Core {

// Binds one provider and one generator and runs them in a fixed order, with a callback before
// and after each generation. The family has two members:
//   GenerationManager<TSelf, TProvider, TGenerator, TGenerationData, TGenerationResult>
//       the generic base
//   GenerationManager<>   the default manager of scene objects (ObjectProvider,
//                         DefaultGenerator)
template <class... T>
class GenerationManager;

template <class TSelf, class TProvider, class TGenerator, class TGenerationData,
          class TGenerationResult>
class GenerationManager<TSelf, TProvider, TGenerator, TGenerationData, TGenerationResult>
    : public engine::Component, public IGenerationManager {
public:
    // Raised after every generation with what was generated.
    engine::Event<TGenerationResult> OnGenerate;

    TProvider* Provider() const { return provider.Get(); }
    void SetProvider(TProvider* value) { provider = value; }
    TGenerator* Generator() const { return generator.Get(); }

    // Finds the generator on this object or an active descendant.
    void Awake() override { generator = FindInChildren<TGenerator>(); }

    void Generate() final {
        OnBeforeGenerate.Invoke();
        TGenerationResult result = InlineGenerate();
        OnGenerate.Invoke(result);
    }
    virtual void Generate(int quantity) override {
        for (int i = 0; i < quantity; ++i) {
            Generate();
        }
    }
    engine::SceneObject* Generate(const SceneTemplate& object) override {
        OnBeforeGenerate.Invoke();
        engine::SceneObject* result = InlineGenerate(object);
        OnGenerate.Invoke(result);
        return result;
    }
    Collector* BaseCollector() const final {
        const TGenerator* target = generator.Get();
        return target ? target->BaseCollector() : nullptr;
    }
    void Clear() final {
        if (TGenerator* target = generator.Get()) {
            target->Clear();
        }
    }
    void Clear(float seconds) final {
        StartRoutine(RoutineProcessorsCollection::InvokeAfter(seconds, [this] { Clear(); }));
    }
    void Clear(engine::EngineObject* object) final {
        if (TGenerator* target = generator.Get()) {
            target->Clear(object);
        }
    }
    engine::SceneObject& Self() final { return GetSceneObject(); }
    engine::Transform& EndPoint() override = 0;

protected:
    virtual TGenerationResult InlineGenerate() {
        TProvider* source = provider.Get();
        if (!source) {
            throw engine::Argument("generation manager has no provider");
        }
        return RequireGenerator().Generate(source->Provide());
    }
    virtual engine::SceneObject* InlineGenerate(const SceneTemplate& object) {
        if constexpr (std::is_same_v<TGenerationData, SceneTemplate>) {
            return RequireGenerator().Generate(object);
        } else {
            (void)object;
            throw engine::InvalidCast("this manager does not generate from scene templates");
        }
    }

    TGenerator& RequireGenerator() const {
        TGenerator* target = generator.Get();
        if (!target) {
            throw engine::Argument("generation manager has no generator");
        }
        return *target;
    }

    engine::Handle<TProvider> provider;
    engine::Handle<TGenerator> generator;
};

// The default manager: chains pieces from an ObjectProvider through a DefaultGenerator. The
// provider and generator are initialised lazily, inside the first generation of any kind.
template <>
class GenerationManager<> final
    : public GenerationManager<GenerationManager<>, ObjectProvider, DefaultGenerator, SceneTemplate,
                               engine::SceneObject*> {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("provider", &GenerationManager::provider);
        type.Field("_finishTemplate", &GenerationManager::_finishTemplate);
    }

    void Awake() override;
    void OnDestroy() override;

    engine::Transform& EndPoint() override;
    engine::Transform* Root() const;
    // The collector's live list.
    const Collector::Entities* GetGeneratedObjects() const;
    void ClearFirst();
    void ClearLast();
    engine::SceneObject* GenerateFinish();
    void ResetGeneration();

    void SetFinishTemplate(SceneTemplate value) { _finishTemplate = std::move(value); }
    bool IsInitialized() const { return isInitialized; }

private:
    void InitializeIfNeeded();

    bool isInitialized = false;
    SceneTemplate _finishTemplate;
};

}  // namespace Devavuzavez::Core
