#pragma once
#include "game/generation/GenerationManagerModifier.h"

namespace Devavuzavez::Core {

// Generates a fixed number of objects (and the finish object) for each level, beside the
// default GenerationManager: the first level before the modifier's first frame, every later
// one on the level initialisation that follows a completion.
class AmountGenerationModifier : public GenerationManagerModifier {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("NumberOfTemplates", &AmountGenerationModifier::NumberOfTemplates)
            .Range(0, 10000);
        type.Field("GenerateFinish", &AmountGenerationModifier::GenerateFinish);
    }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    int NumberOfTemplates = 1;
    bool GenerateFinish = true;

private:
    void OnLevelInit();
    void OnLevelComplete();
    void GenerationStep();

    bool shouldGenerateOnStart = true;
};

}  // namespace Devavuzavez::Core
