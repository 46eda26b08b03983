#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/generation/Collector.h"

namespace Devavuzavez::Core {

// Keeps the collector on the same object to at most _maxCount objects, removing the oldest.
class CountBasedCollectorModifier : public engine::Component {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("_maxCount", &CountBasedCollectorModifier::_maxCount).Range(0, 10000);
    }

    void Awake() override { _collector = GetComponent<Collector>(); }
    void Update() override {
        Collector* collector = _collector.Get();
        if (!collector) {
            return;
        }
        while (static_cast<int>(collector->Collection().size()) > _maxCount) {
            collector->ClearFirst();
        }
    }

    int _maxCount = 30;

private:
    engine::Handle<Collector> _collector;
};

}  // namespace Devavuzavez::Core
