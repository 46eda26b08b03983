#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A module that plugs into the frame loop (physics, tweens, cameras, rendering, input).
// Each hook runs at its place in the frame; see World::Step.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void PollInput() {}
    virtual void AfterFixedStep() {}  // colliders sync and contacts are delivered here
    virtual void UpdateTweens() {}
    virtual void UpdateCamera() {}
    virtual void Render() {}       // the world
    virtual void RenderUI() {}     // the UI canvas, over the world
    virtual void RenderDebug() {}  // the debug console, over everything
    virtual void EndFrame() {}
};

enum class LoadSceneMode { Single, Additive };

// Progress of a scene load or unload that runs over several frames.
class SceneLoading {
public:
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    Event<> OnCompleted;

private:
    friend class World;
    float m_progress = 0.0f;
    bool m_done = false;
};

// What a scene is made of: a builder that creates its objects into the scene being loaded.
struct SceneDefinition {
    std::string name;
    int buildIndex = -1;
    std::function<void(World&, Scene&)> build;
};

// The running game: objects, scenes, time, routines and the frame loop.
//   World world;  world.CreateObject("Manager").AddComponent<LevelManager>();
//   while (!world.QuitRequested()) world.Step(frameSeconds);
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this process (the most recently created one that still lives).
    static World* Current();

    // One frame of unscaledDeltaTime real seconds, in the engine's frame order.
    void Step(double unscaledDeltaTime);
    // One frame of the fixed frame time (headless runs and tests).
    void Step() { Step(m_time.FixedFrameTime()); }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
        }
    }

    TimeState& GetTime() { return m_time; }
    const TimeState& GetTime() const { return m_time; }
    RoutineScheduler& Routines() { return m_routines; }

    // Objects are created in the active scene (or under a parent, in its scene).
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Destroyed at the end of the frame; the object reads as none from then on.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyAtOnce(SceneObject& object);
    // Moves a root object (or the root of its hierarchy) into the scene that survives loads.
    void KeepAcrossScenes(SceneObject& object);

    // Scenes.
    void RegisterScene(SceneDefinition definition);
    bool HasScene(int buildIndex) const;
    // The build index of the registered scene with this name, or -1.
    int SceneBuildIndex(std::string_view name) const;
    Scene& LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoading> LoadSceneInSteps(int buildIndex,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoading> UnloadSceneInSteps(Scene& scene);
    void UnloadScene(Scene& scene);
    // A scene made in code, loaded at once (tests, tools).
    Scene& CreateScene(std::string name, int buildIndex = -1);
    Scene* GetActiveScene() const { return m_activeScene; }
    bool SetActiveScene(Scene& scene);
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    Scene* GetSceneByName(const std::string& name) const;
    Scene& PersistentScene();
    size_t LoadedSceneCount() const;
    std::vector<Scene*> LoadedScenes() const;

    // Finds in the loaded scenes, scene by scene, roots in order, depth-first.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitComponents(includeInactive, [&](Component& c) {
            found = dynamic_cast<T*>(&c);
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        VisitComponents(includeInactive, [&](Component& c) {
            if (T* typed = dynamic_cast<T*>(&c)) {
                out.push_back(typed);
            }
            return false;
        });
    }
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    size_t ObjectCount() const { return m_objects.size(); }

    // Systems: one instance per type, created on first use.
    template <class T>
    T& GetSystem() {
        for (auto& entry : m_systems) {
            if (entry.type == SystemTypeId<T>()) {
                return static_cast<T&>(*entry.system);
            }
        }
        auto system = std::make_unique<T>(*this);
        T& ref = *system;
        m_systems.push_back(SystemEntry{SystemTypeId<T>(), std::move(system)});
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& entry : m_systems) {
            if (entry.type == SystemTypeId<T>()) {
                return static_cast<T*>(entry.system.get());
            }
        }
        return nullptr;
    }

    // Application life.
    void Quit();
    bool QuitRequested() const { return m_quitRequested; }
    void SetGamePaused(bool paused);

    Event<Scene&> OnSceneLoaded;
    Event<Scene&> OnSceneUnloaded;
    Event<SceneObject&> OnObjectDestroying;  // systems drop what they hold for it

private:
    friend class SceneObject;
    friend class Component;
    friend class Transform;

    // A number per system type, handed out on first use: comparing type_info objects costs a
    // string compare per system on every lookup, and lookups happen in every query.
    static size_t NextSystemTypeId();
    template <class T>
    static size_t SystemTypeId() {
        static const size_t id = NextSystemTypeId();
        return id;
    }
    struct SystemEntry {
        size_t type;
        std::unique_ptr<WorldSystem> system;
    };
    struct PendingLoad {
        std::shared_ptr<SceneLoading> operation;
        int buildIndex;
        LoadSceneMode mode;
        Scene* unload = nullptr;
        int framesLeft;
    };

    // Component life cycle, driven by SceneObject.
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void AwakeComponent(Component& component);
    void ActivateHierarchy(SceneObject& object);
    void DeactivateHierarchy(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ForgetStart(Component& component);  // a queued Start must not outlive its component

    void RunStarts();
    void RunFixedSteps();
    void ProcessSceneOperations();
    void FlushDestroyed();
    void Compact();
    void RetireIfIdle(size_t tickIndex, Component* component);
    void VisitComponents(bool includeInactive, const std::function<bool(Component&)>& visit) const;
    Scene& BuildScene(int buildIndex, LoadSceneMode mode);
    void UnloadNow(Scene& scene);
    const SceneDefinition* Definition(int buildIndex) const;

    TimeState m_time;
    RoutineScheduler m_routines;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<std::unique_ptr<Scene>> m_scenes;  // loaded, in load order
    Scene* m_activeScene = nullptr;
    Scene* m_persistentScene = nullptr;
    std::vector<SceneDefinition> m_definitions;
    std::vector<PendingLoad> m_pendingLoads;

    std::vector<Component*> m_updateOrder;  // live components in enabling order
    size_t m_updateHoles = 0;
    // The live components that may do something every frame (FixedStep, Update or
    // AfterUpdate), in enabling order; the others leave it after their first frame.
    std::vector<Component*> m_tickOrder;
    size_t m_tickHoles = 0;
    std::vector<Component*> m_startQueue;  // each queued component knows its slot
    std::vector<SceneObject*> m_destroyQueue;
    std::vector<Component*> m_componentDestroyQueue;
    std::vector<SystemEntry> m_systems;

    bool m_quitRequested = false;
    bool m_inFrame = false;
    World* m_previousWorld = nullptr;
};

// Shortcuts on the current world.
inline SceneObject& CreateObject(std::string name, Transform* parent = nullptr) {
    return World::Current()->CreateObject(std::move(name), parent);
}
inline void Destroy(SceneObject& object) {
    World::Current()->Destroy(object);
}
inline void Destroy(Component& component) {
    World::Current()->Destroy(component);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    World* world = World::Current();
    return world ? world->FindObjectOfType<T>(includeInactive) : nullptr;
}

}  // namespace engine
