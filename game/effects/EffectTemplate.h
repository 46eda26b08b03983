#pragma once
#include "engine/core/SceneObject.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ObjectTemplate.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {
class Transform;
struct ValueType;
template <class V>
const ValueType& ValueTypeOf();
}  // namespace engine

namespace Devavuzavez::Effects {

// What a pop-up, a reward entity or a confetti is copied from: a template file whose root
// carries a T (any root when T is SceneObject). Templates compare by the file they were
// loaded from; an empty template copies nothing. Scene files name the template's file; the
// field type checks on loading that its root has a T.
template <class T>
class EffectTemplate {
public:
    EffectTemplate() = default;
    explicit EffectTemplate(engine::AssetRef<engine::ObjectTemplate> objects)
        : m_objects(std::move(objects)) {}
    EffectTemplate(std::string path, std::shared_ptr<const engine::ObjectTemplate> objects)
        : m_objects(std::move(path), std::move(objects)) {}

    explicit operator bool() const { return static_cast<bool>(m_objects); }
    // The template's file, relative to assets/.
    const std::string& Path() const { return m_objects.Path(); }
    const engine::AssetRef<engine::ObjectTemplate>& Objects() const { return m_objects; }

    // A copy of the whole tree under `parent` at the template's local placement (a root of
    // the active scene when there is none). Null for an empty template, or when the copy's
    // root has no T (the copy is then destroyed again).
    T* Instantiate(engine::Transform* parent) const {
        if (!m_objects) {
            return nullptr;
        }
        engine::SceneObject& copy = engine::Instantiate(*m_objects, parent);
        if constexpr (std::is_same_v<T, engine::SceneObject>) {
            return &copy;
        } else {
            T* root = copy.GetComponent<T>();
            if (!root) {
                copy.GetWorld().DestroyAtOnce(copy);
            }
            return root;
        }
    }

    friend bool operator==(const EffectTemplate& a, const EffectTemplate& b) {
        return a.m_objects == b.m_objects;
    }

private:
    engine::AssetRef<engine::ObjectTemplate> m_objects;
};

}  // namespace Devavuzavez::Effects

namespace Devavuzavez::Effects {
class RewardEntityComponents;
class TextPopUp;
}  // namespace Devavuzavez::Effects

// The field types of the three kinds of effect template, defined with the effect types'
// registration: a file path that must name a template whose root carries the effect.
template <>
const engine::ValueType&
engine::ValueTypeOf<Devavuzavez::Effects::EffectTemplate<Devavuzavez::Effects::TextPopUp>>();
template <>
const engine::ValueType& engine::ValueTypeOf<
    Devavuzavez::Effects::EffectTemplate<Devavuzavez::Effects::RewardEntityComponents>>();
template <>
const engine::ValueType&
engine::ValueTypeOf<Devavuzavez::Effects::EffectTemplate<engine::SceneObject>>();
