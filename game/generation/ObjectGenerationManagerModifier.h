#pragma once
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/generation/GenerationContracts.h"
#include "game/generation/GenerationManagerModifier.h"
#include "game/generation/SceneTemplate.h"

namespace Devavuzavez::Core {

// Generates one given object through the manager (and clears it again), on request.
class ObjectGenerationManagerModifier : public GenerationManagerModifier, public IGenerator<> {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("_template", &ObjectGenerationManagerModifier::_template);
    }

    void Generate() override;
    virtual void Clear();

    void SetTemplate(SceneTemplate value) { _template = std::move(value); }
    engine::SceneObject* GeneratedObject() const { return _generatedObject.Get(); }

protected:
    SceneTemplate _template;

private:
    engine::Handle<engine::SceneObject> _generatedObject;
};

// Generates its object once, inside the manager's first generation and before the object that
// generation was asked for, so that it becomes the first object of the chain.
class StartObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("_template", &StartObjectGenerationManagerModifier::_template);
        type.Field("_generateAutomatically",
                   &StartObjectGenerationManagerModifier::_generateAutomatically);
    }

    void Awake() override;
    void OnDestroy() override;
    void Generate() override;

    bool _generateAutomatically = true;

private:
    bool subscribed = false;
};

// Generates its object on request (the end of a chain) and then stops endless generation on
// the same object.
class FinishObjectGenerationManagerModifier : public ObjectGenerationManagerModifier {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("_template", &FinishObjectGenerationManagerModifier::_template);
        type.Field("_stopEndlessGeneration",
                   &FinishObjectGenerationManagerModifier::_stopEndlessGeneration);
    }

    void Generate() override;

    bool _stopEndlessGeneration = true;
};

}  // namespace Devavuzavez::Core
