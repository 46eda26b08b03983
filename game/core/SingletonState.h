#pragma once
#include "engine/core/Core.h"

#include <typeindex>
#include <vector>

namespace Devavuzavez::Core::detail {

// What the singletons of one type remember: the recorded instance, whether a scene
// singleton's holder exists and whether one of them was torn down. It lives with the world,
// so a new world (a restart, the next test) starts with none.
struct SingletonSlot {
    engine::Handle<engine::Component> instance;
    bool holderCreated = false;
    bool shuttingDown = false;
};

class SingletonState : public engine::WorldSystem {
public:
    explicit SingletonState(engine::World& /*world*/) {}

    SingletonSlot& Slot(std::type_index type);

    // The slot of T in the current world; null when no world runs.
    template <class T>
    static SingletonSlot* Current() {
        engine::World* world = engine::World::Current();
        return world ? &world->GetSystem<SingletonState>().Slot(typeid(T)) : nullptr;
    }
    template <class T>
    static SingletonSlot& In(engine::World& world) {
        return world.GetSystem<SingletonState>().Slot(typeid(T));
    }

private:
    struct Entry {
        std::type_index type;
        SingletonSlot slot;
    };
    std::vector<Entry> m_entries;
};

}  // namespace Devavuzavez::Core::detail
