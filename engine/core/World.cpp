/*
 * Runs a game world: it advances time, calls component and system hooks in a fixed order each
 * frame, and owns the objects and scenes. Step is the spine; scene operations, fixed steps, Start
 * calls, updates, rendering and delayed destruction happen inside it in that order. Activation
 * puts a component into slot lists, and deactivation empties its slots instead of erasing them, so
 * handlers may change the lists while loops walk them by index. Compact closes the gaps late in
 * the frame, after the loops over those lists have finished. Scenes list root objects only; deeper
 * objects are reached through transforms.
 */
#include "engine/core/World.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Together with m_previousWorld this forms a stack: creating world B while A is current makes B
// current, and destroying B brings A back.
World* g_current = nullptr;
// Counts passes of ProcessSceneOperations, one per Step. A load queued with 3 reports progress
// 0.3, then 0.6, and is built on the third pass.
constexpr int kAsyncLoadFrames = 3;
}  // namespace

// The counter is shared by all worlds in the process, so a type keeps its number in each of them.
size_t World::NextSystemTypeId() {
    static size_t next = 0;
    return next++;
}

World::World() : m_previousWorld(g_current) {
    g_current = this;
}

World::~World() {
    m_routines.StopAll();
    // Everyone is disabled before anyone is destroyed, so OnDisable may still reach others.
    for (auto& object : m_objects) {
        for (auto& component : object->m_components) {
            DeactivateComponent(*component);
        }
    }
    for (auto& object : m_objects) {
        for (auto& component : object->m_components) {
            // OnDestroy pairs with Awake: a component that never awoke gets neither. The flag is
            // set before the call so that the handler cannot trigger a second one.
            if (component->m_awoken && !component->m_destroyed) {
                component->m_destroyed = true;
                component->OnDestroy();
            }
        }
    }
    // OnDisable and OnDestroy handlers may have started routines again, so they are stopped once
    // more before the objects go.
    m_routines.StopAll();
    m_objects.clear();
    // Systems go last-created first. GetSystem adds a system only after its constructor returns,
    // so one requested by that constructor sits earlier in the list and outlives its user.
    while (!m_systems.empty()) {
        m_systems.pop_back();
    }
    m_scenes.clear();
    // If a newer world is current, it stays current.
    if (g_current == this) {
        g_current = m_previousWorld;
    }
}

World* World::Current() {
    return g_current;
}

void World::Step(double unscaledDeltaTime) {
    TimeState& t = m_time;
    const double unscaled = std::max(0.0, unscaledDeltaTime);
    t.m_unscaledDeltaTime = static_cast<float>(unscaled);
    // The cap applies before the scale, and only to game time. With a cap of 0.1 and a scale of
    // 0.5, a 0.25 s frame gives a delta of 0.05, while unscaled time still grows by 0.25.
    t.m_deltaTime =
        static_cast<float>(std::min<double>(unscaled, t.m_maximumDeltaTime) * t.m_timeScale);
    t.m_gameTime += t.m_deltaTime;
    t.m_unscaledTime += unscaled;
    t.m_realTime += unscaled;
    ++t.m_frameCount;
    m_inFrame = true;
    m_routines.BeginFrame(t.m_frameCount);

    // By index: an input listener may create a system, which grows the list.
    for (size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i].system->PollInput();
    }
    // Runs ahead of RunStarts, so components enabled by a scene built here get Start and their
    // first Update in this same frame.
    ProcessSceneOperations();
    RunFixedSteps();
    // Comes after the fixed steps, so a component that has not started yet gets no FixedStep in
    // this frame.
    RunStarts();
    // The size is read again on each turn because Update may enable components. A new one lands at
    // the end but is skipped until RunStarts has started it; one that started earlier and is
    // enabled again is still reached in this pass.
    for (size_t i = 0; i < m_tickOrder.size(); ++i) {
        Component* component = m_tickOrder[i];
        if (component && component->m_started &&
            !(component->m_idleHooks & Component::kIdleUpdate)) {
            component->Update();
            RetireIfIdle(i, component);
        }
    }
    m_routines.ResumeFrameWaits(t.m_frameCount, t.m_gameTime, t.m_realTime);
    for (size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i].system->UpdateTweens();
    }
    for (size_t i = 0; i < m_tickOrder.size(); ++i) {
        Component* component = m_tickOrder[i];
        if (component && component->m_started &&
            !(component->m_idleHooks & Component::kIdleAfterUpdate)) {
            component->AfterUpdate();
            RetireIfIdle(i, component);
        }
    }
    for (size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i].system->UpdateCamera();
    }
    for (size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i].system->Render();
    }
    for (size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i].system->RenderUI();
    }
    for (size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i].system->RenderDebug();
    }
    m_routines.ResumeEndOfFrame(t.m_frameCount);
    // Destruction leaves empty slots in the order lists, so it comes before Compact, which then
    // removes them in the same frame.
    FlushDestroyed();
    Compact();
    for (size_t i = 0; i < m_systems.size(); ++i) {
        m_systems[i].system->EndFrame();
    }
    m_inFrame = false;
}

// Turns variable frame time into whole steps and carries the rest over. With 1/60 s frames and a
// 0.02 s step, the first frame runs no step, the next five run one each, and about nothing is left
// after six.
void World::RunFixedSteps() {
    TimeState& t = m_time;
    t.m_fixedAccumulator += t.m_deltaTime;
    const double step = t.m_fixedDeltaTime;
    // A tiny slack keeps 1/60 s frames from skipping a 0.02 s step through rounding.
    int budget = static_cast<int>(std::ceil(t.m_maximumDeltaTime / step)) + 1;
    while (t.m_fixedAccumulator + 1e-9 >= step && budget-- > 0) {
        // Because of the slack this may fall a hair below zero, which the next frame's time makes
        // up.
        t.m_fixedAccumulator -= step;
        t.m_fixedTime += step;
        t.m_inFixedStep = true;
        for (size_t i = 0; i < m_tickOrder.size(); ++i) {
            Component* component = m_tickOrder[i];
            if (component && component->m_started &&
                !(component->m_idleHooks & Component::kIdleFixedStep)) {
                component->FixedStep();
                RetireIfIdle(i, component);
            }
        }
        // Systems run after the components have finished the step, and once per step rather than
        // once per frame.
        for (size_t i = 0; i < m_systems.size(); ++i) {
            m_systems[i].system->AfterFixedStep();
        }
        t.m_inFixedStep = false;
    }
    // Once the whole budget is spent, leftover time is dropped, so a backlog does not carry into
    // later frames.
    if (budget <= 0) {
        t.m_fixedAccumulator = 0.0;
    }
}

void World::RunStarts() {
    // Start may enable more components; they start in this same pass.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* component = m_startQueue[i];
        if (!component) {
            continue;  // destroyed before its first frame
        }
        // Cleared before Start runs, so ForgetStart has nothing to do if the component is
        // destroyed inside its own Start. It also lets a component that is disabled at this moment
        // queue again when it is next enabled.
        component->m_startSlot = -1;
        if (component->m_live && !component->m_started) {
            // Set before the call: a component that disables and enables itself inside Start must
            // not be queued a second time.
            component->m_started = true;
            component->Start();
        }
    }
    m_startQueue.clear();
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    // m_poolIndex is the object's position in m_objects. DestroyNow relies on it to remove an
    // object without a search and must keep it correct.
    ref.m_poolIndex = m_objects.size();
    m_objects.push_back(std::move(object));
    if (parent) {
        ref.m_transform.m_parent = parent;
        parent->m_children.push_back(&ref.m_transform);
        // A child made under an inactive parent begins inactive. It gets no m_scene of its own;
        // only roots are entered in a scene.
        ref.m_activeWithParents = parent->GetSceneObject().m_activeWithParents;
    } else {
        // CreateScene also makes the new scene active, so further objects without a parent join it
        // instead of each making another.
        Scene* scene = m_activeScene ? m_activeScene : &CreateScene("Untitled");
        ref.m_scene = scene;
        scene->AddRoot(ref);
    }
    return ref;
}

// Awake runs once however often this is called, which ActivateHierarchy relies on. The conditions
// for enabling are read after Awake, since that handler may change them.
void World::AwakeComponent(Component& component) {
    if (!component.m_awoken) {
        component.m_awoken = true;
        component.Awake();
    }
    const SceneObject& object = *component.m_object;
    if (component.m_enabled && !component.m_destroyed && object.m_activeWithParents &&
        !object.m_destroyed) {
        ActivateComponent(component);
    }
}

void World::ActivateComponent(Component& component) {
    if (component.m_live) {
        return;
    }
    // Flag and slots are all in place before OnEnable, so a handler that disables the component at
    // once finds complete bookkeeping to undo.
    component.m_live = true;
    component.m_updateSlot = static_cast<int>(m_updateOrder.size());
    m_updateOrder.push_back(&component);
    if (component.m_idleHooks != Component::kIdleAll) {
        component.m_tickSlot = static_cast<int>(m_tickOrder.size());
        m_tickOrder.push_back(&component);
    }
    // Deactivation leaves the start slot alone, so a component switched off and on before its
    // first Start keeps its place and is not queued twice.
    if (!component.m_started && component.m_startSlot < 0) {
        component.m_startSlot = static_cast<int>(m_startQueue.size());
        m_startQueue.push_back(&component);
    }
    component.OnEnable();
}

void World::DeactivateComponent(Component& component) {
    if (!component.m_live) {
        return;
    }
    // Cleared first, so a handler that disables the component again returns at the guard above.
    component.m_live = false;
    if (component.m_updateSlot >= 0) {
        // The slot is emptied, not erased: erasing would shift later components away from their
        // recorded slots and make a running index loop skip one.
        m_updateOrder[static_cast<size_t>(component.m_updateSlot)] = nullptr;
        component.m_updateSlot = -1;
        ++m_updateHoles;
    }
    if (component.m_tickSlot >= 0) {
        m_tickOrder[static_cast<size_t>(component.m_tickSlot)] = nullptr;
        component.m_tickSlot = -1;
        ++m_tickHoles;
    }
    // Stops routines before OnDisable, so any that OnDisable starts are still running afterwards.
    // The destroy paths therefore stop them a second time.
    m_routines.StopAllOwnedBy(&component);
    component.OnDisable();
}

void World::ActivateHierarchy(SceneObject& object) {
    object.m_activeWithParents = true;
    // Index loops: handlers may add components or children.
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        AwakeComponent(*object.m_components[i]);
    }
    const auto& children = object.m_transform.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->GetSceneObject();
        // A child switched off itself keeps its whole subtree off. One that is already active was
        // handled by an earlier handler and is not walked again.
        if (child.m_activeItself && !child.m_activeWithParents) {
            ActivateHierarchy(child);
        }
    }
}

void World::DeactivateHierarchy(SceneObject& object) {
    object.m_activeWithParents = false;
    for (size_t i = 0; i < object.m_components.size(); ++i) {
        DeactivateComponent(*object.m_components[i]);
    }
    const auto& children = object.m_transform.Children();
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->GetSceneObject();
        // An inactive child has its subtree off already, so the walk stops there.
        if (child.m_activeWithParents) {
            DeactivateHierarchy(child);
        }
    }
}

void World::Destroy(SceneObject& object) {
    if (object.m_destroyed) {
        return;
    }
    // Only marks and queues; the object's components stay live until FlushDestroyed. The mark
    // makes a repeated call do nothing.
    object.m_destroyed = true;
    m_destroyQueue.push_back(&object);
}

void World::Destroy(Component& component) {
    if (component.m_destroyed) {
        return;
    }
    m_componentDestroyQueue.push_back(&component);
}

void World::DestroyAtOnce(SceneObject& object) {
    // Marked before teardown, so a handler that calls Destroy on this same object does not queue
    // it.
    object.m_destroyed = true;
    DestroyNow(object);
}

// Both queues are walked by index because OnDisable and OnDestroy may queue more. Components go
// first, so an object queued by their handlers is still handled in the loop that follows.
void World::FlushDestroyed() {
    for (size_t i = 0; i < m_componentDestroyQueue.size(); ++i) {
        Component* component = m_componentDestroyQueue[i];
        // The object may have gone first, taking the component with it.
        bool alive = false;
        for (const auto& object : m_objects) {
            if (object.get() == component->m_object) {
                alive = true;
                break;
            }
        }
        if (alive) {
            DestroyComponentNow(*component);
        }
    }
    m_componentDestroyQueue.clear();
    for (size_t i = 0; i < m_destroyQueue.size(); ++i) {
        SceneObject* object = m_destroyQueue[i];
        if (object->m_poolIndex < m_objects.size() &&
            m_objects[object->m_poolIndex].get() == object) {
            DestroyNow(*object);
        }
    }
    m_destroyQueue.clear();
}

void World::DestroyComponentNow(Component& component) {
    if (component.m_destroyed) {
        return;
    }
    DeactivateComponent(component);
    // Set after OnDisable but before OnDestroy, so a nested call from OnDestroy returns at once.
    component.m_destroyed = true;
    if (component.m_awoken) {
        component.OnDestroy();
    }
    m_routines.StopAllOwnedBy(&component);
    ForgetStart(component);
    auto& list = component.m_object->m_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // The object's list holds the owning pointer, so the component must not be used after
            // this line.
            list.erase(it);
            break;
        }
    }
}

void World::DestroyNow(SceneObject& object) {
    // Collect the subtree, parents before children.
    std::vector<SceneObject*> subtree{&object};
    // The list grows while it is walked, level by level, which gives the parent-first order that
    // the freeing loop below reverses.
    for (size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->m_transform.Children()) {
            subtree.push_back(&child->GetSceneObject());
        }
    }
    // Turns off the whole subtree first, so OnDisable has run throughout it before the first
    // OnDestroy.
    if (object.m_activeWithParents) {
        DeactivateHierarchy(object);
    }
    for (SceneObject* member : subtree) {
        member->m_destroyed = true;
        for (size_t i = 0; i < member->m_components.size(); ++i) {
            Component& component = *member->m_components[i];
            // Usually does nothing after the step above; it catches a component that a handler
            // enabled in the meantime.
            DeactivateComponent(component);
            if (component.m_awoken && !component.m_destroyed) {
                component.m_destroyed = true;
                component.OnDestroy();
            }
            m_routines.StopAllOwnedBy(&component);
            ForgetStart(component);
        }
        // Listeners run while the object, its components and its links to its parent still exist.
        OnObjectDestroying.Invoke(*member);
    }
    // Unlink the subtree root from its parent or scene.
    object.m_transform.DetachFromParent();
    if (object.m_scene) {
        object.m_scene->RemoveRoot(object);
        object.m_scene = nullptr;
    }
    // Free children first so no transform outlives the parent it points at.
    for (size_t i = subtree.size(); i-- > 0;) {
        SceneObject* member = subtree[i];
        const size_t index = member->m_poolIndex;
        if (index < m_objects.size() && m_objects[index].get() == member) {
            std::unique_ptr<SceneObject> owned = std::move(m_objects[index]);
            if (index + 1 != m_objects.size()) {
                // Fills the gap with the last object. Removing index 1 of five moves the object at
                // 4 into 1, updates its m_poolIndex and shrinks the list to four. The order of
                // m_objects therefore changes when objects are destroyed.
                m_objects[index] = std::move(m_objects.back());
                m_objects[index]->m_poolIndex = index;
            }
            m_objects.pop_back();
            // The children were freed in earlier turns, so these pointers are already dead and
            // must go before the object's own destructor runs at the end of this block.
            owned->m_transform.m_children.clear();
            owned->m_transform.m_parent = nullptr;
        }
    }
}

// With a queue of A, B, C, forgetting B leaves A, empty, C; forgetting C then drops both ends and
// leaves A. During RunStarts the entry being started is still in its slot, so trimming stops there
// and the loop index stays valid.
void World::ForgetStart(Component& component) {
    if (component.m_startSlot < 0) {
        return;
    }
    // The queue keeps its order, so the slot only empties; empty slots at its end go, so that
    // objects made and destroyed between frames do not grow it.
    m_startQueue[static_cast<size_t>(component.m_startSlot)] = nullptr;
    component.m_startSlot = -1;
    while (!m_startQueue.empty() && !m_startQueue.back()) {
        m_startQueue.pop_back();
    }
}

void World::RetireIfIdle(size_t tickIndex, Component* component) {
    // The hook may have disabled or even freed the component: trust only the list.
    if (m_tickOrder[tickIndex] == component && component->m_idleHooks == Component::kIdleAll) {
        m_tickOrder[tickIndex] = nullptr;
        // The component stays in m_updateOrder, so it still hears about pause and quit.
        component->m_tickSlot = -1;
        ++m_tickHoles;
    }
}

// Slides entries down in order and rewrites their slots: A, empty, B becomes A at 0 and B at 1.
// Since slots move, this must not run while a loop over either list is in progress.
void World::Compact() {
    if (m_tickHoles != 0) {
        size_t write = 0;
        for (size_t read = 0; read < m_tickOrder.size(); ++read) {
            if (Component* component = m_tickOrder[read]) {
                component->m_tickSlot = static_cast<int>(write);
                m_tickOrder[write++] = component;
            }
        }
        m_tickOrder.resize(write);
        m_tickHoles = 0;
    }
    if (m_updateHoles == 0) {
        return;
    }
    size_t write = 0;
    for (size_t read = 0; read < m_updateOrder.size(); ++read) {
        Component* component = m_updateOrder[read];
        if (component) {
            component->m_updateSlot = static_cast<int>(write);
            m_updateOrder[write++] = component;
        }
    }
    m_updateOrder.resize(write);
    m_updateHoles = 0;
}

void World::KeepAcrossScenes(SceneObject& object) {
    SceneObject& root = object.m_transform.Root().GetSceneObject();
    Scene& persistent = PersistentScene();
    // Leaving early keeps a root from being entered in the persistent scene twice.
    if (root.m_scene == &persistent) {
        return;
    }
    if (root.m_scene) {
        root.m_scene->RemoveRoot(root);
    }
    root.m_scene = &persistent;
    persistent.AddRoot(root);
}

// A build index is unique among definitions: registering it again replaces the earlier one in
// place.
void World::RegisterScene(SceneDefinition definition) {
    for (auto& existing : m_definitions) {
        if (existing.buildIndex == definition.buildIndex) {
            existing = std::move(definition);
            return;
        }
    }
    m_definitions.push_back(std::move(definition));
}

// The result points into m_definitions, so it holds only until the next RegisterScene.
const SceneDefinition* World::Definition(int buildIndex) const {
    for (const auto& definition : m_definitions) {
        if (definition.buildIndex == buildIndex) {
            return &definition;
        }
    }
    return nullptr;
}

bool World::HasScene(int buildIndex) const {
    return Definition(buildIndex) != nullptr;
}

int World::SceneBuildIndex(std::string_view name) const {
    for (const auto& definition : m_definitions) {
        if (definition.name == name) {
            return definition.buildIndex;
        }
    }
    return -1;
}

Scene& World::CreateScene(std::string name, int buildIndex) {
    // Scenes are held by pointer, so references to them stay valid when m_scenes grows.
    m_scenes.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    Scene& scene = *m_scenes.back();
    scene.m_loaded = true;
    if (!m_activeScene) {
        m_activeScene = &scene;
    }
    return scene;
}

Scene& World::BuildScene(int buildIndex, LoadSceneMode mode) {
    const SceneDefinition* definition = Definition(buildIndex);
    // Checked before anything is unloaded, so an unknown index leaves the loaded scenes as they
    // were.
    if (!definition) {
        throw Argument("no scene with build index " + std::to_string(buildIndex));
    }
    if (mode == LoadSceneMode::Single) {
        // LoadedScenes returns its own list, so UnloadNow may erase from m_scenes during the loop.
        // It leaves out the persistent scene, which is how that scene survives.
        for (Scene* scene : LoadedScenes()) {
            UnloadNow(*scene);
        }
        m_activeScene = nullptr;
    }
    Scene* previousActive = m_activeScene;
    Scene& scene = CreateScene(definition->name, buildIndex);
    // Active while the builder runs, so objects it creates without a parent land in this scene.
    m_activeScene = &scene;
    // Builders get no partial life: a throwing builder leaves no half-built scene behind.
    try {
        definition->build(*this, scene);
    } catch (...) {
        UnloadNow(scene);
        m_activeScene = previousActive;
        throw;
    }
    // An additive load gives the active role back, unless no scene was active before. This happens
    // ahead of OnSceneLoaded, so listeners see the final active scene.
    if (mode == LoadSceneMode::Additive && previousActive) {
        m_activeScene = previousActive;
    }
    OnSceneLoaded.Invoke(scene);
    return scene;
}

Scene& World::LoadScene(int buildIndex, LoadSceneMode mode) {
    // Runs at once, even in the middle of a frame. With Single, objects of the loaded scenes,
    // perhaps the caller's own, are gone when it returns.
    return BuildScene(buildIndex, mode);
}

std::shared_ptr<SceneLoading> World::LoadSceneInSteps(int buildIndex, LoadSceneMode mode) {
    if (!Definition(buildIndex)) {
        throw Argument("no scene with build index " + std::to_string(buildIndex));
    }
    auto operation = std::make_shared<SceneLoading>();
    // Only the waiting is spread over frames; the builder itself runs whole in the last one.
    m_pendingLoads.push_back(PendingLoad{operation, buildIndex, mode, nullptr, kAsyncLoadFrames});
    return operation;
}

std::shared_ptr<SceneLoading> World::UnloadSceneInSteps(Scene& scene) {
    auto operation = std::make_shared<SceneLoading>();
    // One pass is left, so the unload happens the next time Step processes scene operations, and
    // progress goes straight from 0 to 1.
    m_pendingLoads.push_back(PendingLoad{operation, -1, LoadSceneMode::Additive, &scene, 1});
    return operation;
}

void World::ProcessSceneOperations() {
    if (m_pendingLoads.empty()) {
        return;
    }
    // Work on a copy: completion listeners may queue more operations.
    std::vector<PendingLoad> pending;
    pending.swap(m_pendingLoads);
    for (PendingLoad& load : pending) {
        --load.framesLeft;
        if (load.framesLeft > 0) {
            load.operation->m_progress =
                0.9f * static_cast<float>(kAsyncLoadFrames - load.framesLeft) / kAsyncLoadFrames;
            // Goes into the fresh list, so it is counted down once per frame and not again in this
            // loop.
            m_pendingLoads.push_back(std::move(load));
            continue;
        }
        if (load.unload) {
            // The scene may have been unloaded since the request, so its address is only compared
            // until it is found among the loaded ones. The operation completes either way.
            for (auto& scene : m_scenes) {
                if (scene.get() == load.unload) {
                    UnloadNow(*load.unload);
                    break;
                }
            }
        } else {
            BuildScene(load.buildIndex, load.mode);
        }
        // Progress and done are set before the event, so listeners read a finished operation.
        load.operation->m_progress = 1.0f;
        load.operation->m_done = true;
        load.operation->OnCompleted.Invoke();
    }
}

void World::UnloadScene(Scene& scene) {
    UnloadNow(scene);
}

void World::UnloadNow(Scene& scene) {
    // A copy, because DestroyNow removes each root from scene.m_roots.
    std::vector<SceneObject*> roots = scene.m_roots;
    for (SceneObject* root : roots) {
        DestroyNow(*root);
    }
    // From here on SetActiveScene refuses this scene.
    scene.m_loaded = false;
    for (auto it = m_scenes.begin(); it != m_scenes.end(); ++it) {
        if (it->get() == &scene) {
            // Taken out of the list but kept alive to the end of this block, so listeners can
            // still read the scene though it is no longer listed.
            std::unique_ptr<Scene> owned = std::move(*it);
            m_scenes.erase(it);
            if (m_activeScene == &scene) {
                m_activeScene = nullptr;
                // The active role passes to the earliest loaded scene that is left, or to none.
                // The persistent scene is passed over.
                for (auto& other : m_scenes) {
                    if (other.get() != m_persistentScene) {
                        m_activeScene = other.get();
                        break;
                    }
                }
            }
            if (m_persistentScene == &scene) {
                m_persistentScene = nullptr;
            }
            OnSceneUnloaded.Invoke(*owned);
            break;
        }
    }
}

bool World::SetActiveScene(Scene& scene) {
    if (!scene.m_loaded || &scene == m_persistentScene) {
        return false;
    }
    m_activeScene = &scene;
    return true;
}

Scene* World::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : m_scenes) {
        // The persistent scene has index -1, the same as scenes made in code by default, and must
        // not be returned for it. If an index is loaded twice, the earlier scene wins.
        if (scene->m_buildIndex == buildIndex && scene.get() != m_persistentScene) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene* World::GetSceneByName(const std::string& name) const {
    for (const auto& scene : m_scenes) {
        if (scene->m_name == name) {
            return scene.get();
        }
    }
    return nullptr;
}

Scene& World::PersistentScene() {
    if (!m_persistentScene) {
        Scene* previousActive = m_activeScene;
        m_persistentScene = &CreateScene("KeepAcrossScenes", -1);
        // CreateScene makes a scene active when there is none; putting the old value back, even
        // null, keeps new objects from landing here by default.
        m_activeScene = previousActive;
    }
    return *m_persistentScene;
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : m_scenes) {
        if (scene.get() != m_persistentScene) {
            scenes.push_back(scene.get());
        }
    }
    return scenes;
}

size_t World::LoadedSceneCount() const {
    return LoadedScenes().size();
}

// Walks with an explicit stack and stops as soon as visit returns true. The component lists are
// iterated directly, so visit must not add or remove components.
void World::VisitComponents(bool includeInactive,
                            const std::function<bool(Component&)>& visit) const {
    std::vector<const SceneObject*> stack;
    for (const auto& scene : m_scenes) {
        // Pushed in reverse so that the first root is popped first. Roots A and B with a child A1
        // under A are visited as A, A1, B.
        for (auto root = scene->m_roots.rbegin(); root != scene->m_roots.rend(); ++root) {
            stack.push_back(*root);
        }
        while (!stack.empty()) {
            const SceneObject* object = stack.back();
            stack.pop_back();
            // Skips the whole subtree, since nothing below an inactive object is active.
            if (!includeInactive && !object->m_activeWithParents) {
                continue;
            }
            for (const auto& component : object->m_components) {
                if (!component->m_destroyed && visit(*component)) {
                    return;
                }
            }
            const auto& children = object->m_transform.Children();
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                stack.push_back(&(*child)->GetSceneObject());
            }
        }
    }
}

// When several objects match, the first in m_objects wins, and that order may change after objects
// are destroyed.
SceneObject* World::Find(std::string_view name) const {
    for (const auto& object : m_objects) {
        if (object->m_activeWithParents && !object->m_destroyed && object->m_name == name) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
    for (const auto& object : m_objects) {
        if (object->m_activeWithParents && !object->m_destroyed && object->m_tag == tag) {
            return object.get();
        }
    }
    return nullptr;
}

void World::Quit() {
    if (m_quitRequested) {
        return;
    }
    // Does not stop the frame; the host loop has to read QuitRequested. Set first, so a handler
    // that calls Quit does not start a second round.
    m_quitRequested = true;
    for (size_t i = 0; i < m_updateOrder.size(); ++i) {
        if (Component* component = m_updateOrder[i]) {
            component->OnGameQuit();
        }
    }
}

// Only passes the notice on to live components: time keeps running, and repeating the same value
// notifies them again.
void World::SetGamePaused(bool paused) {
    for (size_t i = 0; i < m_updateOrder.size(); ++i) {
        if (Component* component = m_updateOrder[i]) {
            component->OnGamePause(paused);
        }
    }
}

}  // namespace engine
