#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {
class Transform;
}

namespace Devavuzavez::Effects {

// What a pop-up, a reward entity or a confetti is cloned from: a named builder of one copy
// under a parent (or as a root when there is none), returning the copy's T. Copies of one
// template share its builder, so templates compare by identity. An empty template builds
// nothing.
template <class T>
class EffectTemplate {
public:
    using Builder = std::function<T&(engine::Transform* parent)>;

    EffectTemplate() = default;
    EffectTemplate(std::string name, Builder builder)
        : m_state(std::make_shared<const State>(State{std::move(name), std::move(builder)})) {}

    explicit operator bool() const { return m_state != nullptr; }
    const std::string& Name() const {
        static const std::string none;
        return m_state ? m_state->name : none;
    }
    // Precondition: not empty.
    T& Instantiate(engine::Transform* parent) const { return m_state->builder(parent); }

    friend bool operator==(const EffectTemplate& a, const EffectTemplate& b) {
        return a.m_state == b.m_state;
    }

private:
    struct State {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<const State> m_state;
};

}  // namespace Devavuzavez::Effects
