/*
 * Ties a transform, a list of owned components and an active state into one object, and searches
 * components by type on it, below it and above it. Components enter through AddComponent, which
 * hands them to Attach; the searches then walk the component list and follow the transform's links
 * to other objects. They return bare pointers, while ownership stays in the component list. The
 * effective active state is cached per object, which lets the searches skip inactive objects
 * without climbing the hierarchy.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class World;

// A named object in a scene with a transform and components. Created and destroyed through
// its world; everything else refers to it through Handle<SceneObject>.
class SceneObject final : public EngineObject {
public:
    // The world is kept as a pointer, so it has to outlive the object.
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    // Exact, case-sensitive comparison; an object never tagged answers to "Untagged".
    bool HasTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer);

    bool ActiveItself() const { return m_activeItself; }
    bool ActiveWithParents() const { return m_activeWithParents; }
    void SetActive(bool active);
    bool IsDestroyed() const { return m_destroyed; }

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    World& GetWorld() const { return *m_world; }
    Scene* GetScene() const;

    // Adds a component; Awake and OnEnable run at once when the object is active.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move empties the pointer. It stays valid when the list grows, since the
        // list moves pointers and not components.
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    // Adopts an already built component (used by instantiation from data).
    Component& AddComponent(std::unique_ptr<Component> component) {
        // The pointer must not be null: it is dereferenced here and again in Attach.
        Component& ref = *component;
        Attach(std::move(component));
        return ref;
    }

    // Returns the first match in the order of adding, or null. The dynamic_cast also matches a
    // base class of the component, and components marked destroyed are passed over although they
    // are still in the list.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : m_components) {
            if (!component->m_destroyed) {
                if (T* typed = dynamic_cast<T*>(component.get())) {
                    return typed;
                }
            }
        }
        return nullptr;
    }

    // Appends to the vector without clearing it, so results of several calls can be gathered in
    // one.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : m_components) {
            if (!component->m_destroyed) {
                if (T* typed = dynamic_cast<T*>(component.get())) {
                    out.push_back(typed);
                }
            }
        }
    }

    // Overwrites the argument even on failure, leaving it null.
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }

    // This object first, then its descendants depth-first; inactive ones only on request.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        // Cutting off the whole branch loses nothing: an object is active with its parents only if
        // its parent is, so nothing below an inactive one counts as active.
        if (!includeInactive && !m_activeWithParents) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const Transform* child : m_transform.Children()) {
            if (T* found = child->GetSceneObject().FindInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    // Appends in the same order in which FindInChildren searches, without clearing the vector.
    template <class T>
    void FindAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeWithParents) {
            return;
        }
        GetComponents(out);
        for (const Transform* child : m_transform.Children()) {
            child->GetSceneObject().FindAllInChildren(out, includeInactive);
        }
    }

    // This object first, then its ancestors.
    template <class T>
    T* FindInParents(bool includeInactive = false) const {
        for (const Transform* t = &m_transform; t; t = t->Parent()) {
            const SceneObject& object = t->GetSceneObject();
            // An inactive object is skipped and the climb goes on, because an ancestor of an
            // inactive object may well be active.
            if (includeInactive || object.m_activeWithParents) {
                if (T* found = object.GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    // Includes components marked destroyed, unlike the searches above. Adding a component can
    // reallocate the list, which ends the iterators of a loop over it.
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

private:
    friend class World;
    friend class Transform;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveWithParents();

    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeItself = true;
    // The own flag and the parent's value of this same field, cached. Both flags start true, which
    // is right for a new object without a parent.
    bool m_activeWithParents = true;
    // While this is set, Attach still stores a component but does not wake it.
    bool m_destroyed = false;
    Scene* m_scene = nullptr;  // set on roots; children belong to their root's scene
    size_t m_poolIndex = 0;
    Transform m_transform;
    // Declared last and so destroyed first: the transform and the name still exist while component
    // destructors run.
    std::vector<std::unique_ptr<Component>> m_components;
};

// Defined here because the bodies need the complete SceneObject; code calling these templates has
// to include this header. They go through m_object, which Attach sets, so a component's
// constructor is too early for them.
template <class T>
T* Component::GetComponent() const {
    return m_object->GetComponent<T>();
}
template <class T>
T* Component::FindInChildren(bool includeInactive) const {
    return m_object->FindInChildren<T>(includeInactive);
}
template <class T>
T* Component::FindInParents(bool includeInactive) const {
    return m_object->FindInParents<T>(includeInactive);
}

}  // namespace engine
