#pragma once
#include "engine/core/Core.h"
#include "game/core/EmbeddedSingleton.h"
#include "game/core/SingletonState.h"

namespace Devavuzavez::Core {

// Base of every manager: class LevelManager : public SceneSingleton<LevelManager>.
// LevelManager::Instance() finds the single instance on first use (the first active one in
// the loaded scenes) and makes it a root object that survives scene loads.
//
// A manager that overrides Awake calls SceneSingleton<T>::Awake() first. Once a holder
// exists it is never replaced: when its instance is destroyed, Instance() reads none.
template <class T>
class SceneSingleton : public engine::Component {
public:
    // A file holds at most one of each manager: a second would only be destroyed again.
    static constexpr bool kOnePerFile = true;

    static T* Instance() {
        detail::SingletonSlot* slot = detail::SingletonState::Current<T>();
        if (!slot) {
            return nullptr;
        }
        if (!slot->holderCreated && !slot->shuttingDown) {
            if (T* found = engine::World::Current()->FindObjectOfType<T>()) {
                MakeHolder(*slot, found);
            }
        }
        return slot->holderCreated ? EmbeddedSingleton<T>::S_Instance_() : nullptr;
    }

protected:
    SceneSingleton() = default;

    // Creation: the first component of T to get here (unless Instance() found one first)
    // becomes the instance. Later ones stay where they are and are left alone.
    void Awake() override {
        detail::SingletonSlot& slot = detail::SingletonState::In<T>(GetWorld());
        if (slot.holderCreated) {
            return;
        }
        MakeHolder(slot, static_cast<T*>(this));
    }
    void OnGameQuit() override { MarkShuttingDown(); }
    void OnDestroy() override { MarkShuttingDown(); }

private:
    static void MakeHolder(detail::SingletonSlot& slot, T* creator) {
        slot.holderCreated = true;
        EmbeddedSingleton<T> holder(creator);
    }
    void MarkShuttingDown() { detail::SingletonState::In<T>(GetWorld()).shuttingDown = true; }
};

}  // namespace Devavuzavez::Core
