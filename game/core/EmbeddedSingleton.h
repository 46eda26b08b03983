#pragma once
#include "engine/core/Core.h"
#include "game/core/SingletonState.h"
#include "game/core/SingletonUtility.h"

namespace Devavuzavez::Core {

// Holds the one instance of the component type T. The first creator becomes the instance: its
// object is made a root that survives scene loads. A later creator of the same type has its
// object destroyed. Every holder of one T reports the same instance.
//
//   static EmbeddedSingleton<LevelGenerationManager>* holder = ...;
//   EmbeddedSingleton<LevelGenerationManager> holder(this);   // in the creation handler
//   LevelGenerationManager* instance = holder._Instance();
template <class T>
class EmbeddedSingleton {
public:
    explicit EmbeddedSingleton(T* creator) {
        SingletonUtility::WarningMessage<T>(creator);
        if (!creator) {
            return;
        }
        engine::SceneObject& object = creator->GetSceneObject();
        detail::SingletonSlot& slot = detail::SingletonState::In<T>(object.GetWorld());
        T* recorded = Recorded(slot);
        if (!recorded) {
            slot.instance = creator;
            object.GetTransform().SetParent(nullptr);
            object.GetWorld().KeepAcrossScenes(object);
        } else if (creator != recorded) {
            object.GetWorld().Destroy(object);
        }
    }

    // The recorded instance, or none (never recorded, or destroyed since).
    static T* S_Instance_() {
        detail::SingletonSlot* slot = detail::SingletonState::Current<T>();
        return slot ? Recorded(*slot) : nullptr;
    }
    T* _Instance() const { return S_Instance_(); }

private:
    static T* Recorded(const detail::SingletonSlot& slot) {
        engine::Component* component = slot.instance.Get();
        if (!component || component->IsDestroyed()) {
            return nullptr;
        }
        return static_cast<T*>(component);
    }
};

}  // namespace Devavuzavez::Core
