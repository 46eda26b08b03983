#pragma once
#include "game/generation/GenerationContracts.h"

#include <concepts>
#include <memory>

namespace Devavuzavez::Core {

// An asset that wraps a positioner; the deriving adapter creates it in its Initialize.
template <class TPositioner, class TData, class TGenerator>
class PositionerAdapter : public IPositioner<TData, TGenerator> {
public:
    glm::vec3 Place(const TData& data) final {
        static_assert(std::derived_from<TPositioner, IPositioner<TData, TGenerator>>,
                      "the wrapped positioner places the same data for the same generator");
        return Positioner ? Positioner->Place(data) : glm::vec3(0.0f);
    }
    void Initialize(TGenerator& generator) override {
        if (Positioner) {
            Positioner->Initialize(generator);
        }
    }

    std::unique_ptr<TPositioner> Positioner;
};

}  // namespace Devavuzavez::Core
