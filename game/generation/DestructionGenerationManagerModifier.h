/*
 * Ties generated content to this component's lifetime: on destruction it looks up the manager and
 * asks it to clear, unless _clear is off. A manager that can no longer be found is skipped.
 */
#pragma once
#include "game/generation/GenerationManagerModifier.h"

namespace Devavuzavez::Core {

// Clears the manager when this modifier is destroyed.
class DestructionGenerationManagerModifier : public GenerationManagerModifier {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("_clear", &DestructionGenerationManagerModifier::_clear);
    }

    void OnDestroy() override {
        if (_clear) {
            if (IGenerationManager* manager = Manager()) {
                manager->Clear();
            }
        }
    }

    bool _clear = true;
};

}  // namespace Devavuzavez::Core
