#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/generation/Collector.h"
#include "game/generation/GenerationContracts.h"
#include "game/generation/SelfType.h"

#include <concepts>
#include <memory>

namespace Devavuzavez::Core {

// A component that turns what a provider handed out into a scene object, has its positioner
// place it and its collector keep it. TSelf is the deriving class: Initialize hands the
// generator to its positioner as a TSelf. The five-parameter form has TInValue = TOutValue.
template <class TSelf, class TCollector, class TPositioner, class TPositionerData, class TOutValue,
          class TInValue = TOutValue>
class Generator : public engine::Component, public ICollectingGenerator<TOutValue, TInValue> {
public:
    TCollector* Collector() const { return collector.Get(); }
    Core::Collector* BaseCollector() const final { return collector.Get(); }
    TPositioner* Positioner() const { return positioner.get(); }

    void SetCollector(TCollector* value) { collector = value; }
    void SetPositioner(std::shared_ptr<TPositioner> value) { positioner = std::move(value); }

    void Clear() override {
        if (TCollector* target = collector.Get()) {
            target->Clear();
        }
    }
    void Clear(engine::EngineObject* object) override {
        if (TCollector* target = collector.Get()) {
            target->Clear(object);
        }
    }
    void ResetPosition() override = 0;
    virtual void Initialize() {
        static_assert(std::derived_from<TCollector, Core::Collector>,
                      "a generator's collector derives from Collector");
        static_assert(std::derived_from<TPositioner, IPositioner<TPositionerData, TSelf>>,
                      "the positioner places this generator's data");
        if (positioner) {
            positioner->Initialize(SelfAs<TSelf>(this));
        }
    }
    TOutValue Generate(TInValue inValue) override = 0;

protected:
    engine::Handle<TCollector> collector;
    std::shared_ptr<TPositioner> positioner;
};

}  // namespace Devavuzavez::Core
