#pragma once
#include <cstdint>
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>

namespace engine {

class SceneObject;
class Transform;
class World;

// A behaviour attached to a scene object. The world calls the life-cycle handlers:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before the first Update after it was enabled
//   FixedStep / Update / AfterUpdate   each fixed step / frame while active and enabled
//   OnDisable  each time it stops being active and enabled (routines stop here)
//   OnDestroy  once, when it is destroyed (after OnDisable)
class Component : public EngineObject {
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that they were reached: a component whose type overrides none of the
    // three leaves the world's per-frame lists after its first frame.
    virtual void FixedStep() { m_idleHooks |= kIdleFixedStep; }
    virtual void Update() { m_idleHooks |= kIdleUpdate; }
    virtual void AfterUpdate() { m_idleHooks |= kIdleAfterUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnGamePause(bool /*paused*/) {}
    virtual void OnGameQuit() {}

    SceneObject& GetSceneObject() const { return *m_object; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsLive() const { return m_live; }
    bool IsDestroyed() const { return m_destroyed; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* FindInChildren(bool includeInactive = false) const;
    template <class T>
    T* FindInParents(bool includeInactive = false) const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

private:
    friend class SceneObject;
    friend class World;

    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_live = false;  // OnEnable ran and OnDisable did not yet
    bool m_awoken = false;
    bool m_started = false;
    bool m_destroyed = false;
    int m_startSlot = -1;  // index in the world's start queue while Start waits
    int m_updateSlot = -1;
    int m_tickSlot = -1;
    static constexpr uint8_t kIdleFixedStep = 1;
    static constexpr uint8_t kIdleUpdate = 2;
    static constexpr uint8_t kIdleAfterUpdate = 4;
    static constexpr uint8_t kIdleAll = 7;
    uint8_t m_idleHooks = 0;  // per-frame hooks found not overridden
};

}  // namespace engine
