#pragma once
#include "game/generation/Collector.h"

namespace Devavuzavez::Core {

// The collector of the game: a plain list, oldest first. Its clears destroy what they remove
// (at the end of the frame, as every destruction).
class DefaultCollector : public Collector {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("collection", &DefaultCollector::collection).HideInInspector();
    }

    const Entities& Collection() const override { return collection; }
    void Collect(engine::SceneObject& sceneObject) override;
    void Clear() override;
    void Clear(engine::EngineObject* object) override;
    void ClearFirst() override;
    void ClearLast() override;
    engine::SceneObject* FirstCollectedEntity() const override;
    engine::SceneObject* LastCollectedEntity() const override;

protected:
    Entities collection;
};

}  // namespace Devavuzavez::Core
