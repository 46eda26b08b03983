#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeBuilder.h"

#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// One listener of an event, set in scene data: a method that a component type registered
// (TypeBuilder::Method), called on the first component of that type on the target object.
//   "OnInputStart": { "calls": [
//     { "target": "Level", "component": "CubeBumpLevelBehaviour", "method": "OnInputStart" } ] }
// The method takes the event's values or nothing.
struct PersistentCall {
    Handle<SceneObject> target;
    std::string component;
    std::string method;

    static void Describe(TypeBuilder<PersistentCall>& type) {
        type.Field("target", &PersistentCall::target);
        type.Field("component", &PersistentCall::component);
        type.Field("method", &PersistentCall::method);
        type.CheckAfterRead(&Check);
    }
    // A component type or method that does not exist is reported where the file names it.
    static void Check(const PersistentCall& call, LoadContext& context);

    // Looked up on the first call, so that a raise costs no search by name.
    mutable const TypeInfo* resolvedType = nullptr;
    mutable const MethodInfo* resolvedMethod = nullptr;
    mutable bool reported = false;  // a call that cannot be made is logged once
};

namespace detail {
// Calls it with the packed values (a std::tuple of const references to the event's values). A
// target that is gone does nothing; a component or method that does not exist is logged once.
void InvokePersistentCall(const PersistentCall& call, std::type_index signature,
                          const void* arguments);
}  // namespace detail

// An event whose listeners can also be set in scene data (its field "calls"). Those run first,
// in their listed order, then the listeners added in code. Copying an event (instantiating a
// template) copies the listeners from data only.
template <class... Args>
class SceneEvent : public Event<Args...> {
public:
    SceneEvent() = default;
    SceneEvent(const SceneEvent& other) : Event<Args...>(), calls(other.calls) {}
    SceneEvent& operator=(const SceneEvent& other) {
        calls = other.calls;
        return *this;
    }

    std::vector<PersistentCall> calls;

    void Invoke(Args... args) {
        if (!calls.empty()) {
            // References to the values: nothing is copied for the listeners from data.
            const std::tuple<const std::remove_cvref_t<Args>&...> packed(args...);
            const size_t count = calls.size();
            for (size_t i = 0; i < count && i < calls.size(); ++i) {
                detail::InvokePersistentCall(calls[i], typeid(void(std::remove_cvref_t<Args>...)),
                                             &packed);
            }
        }
        Event<Args...>::Invoke(args...);
    }
    void operator()(Args... args) { Invoke(args...); }

    // Events of derived types describe themselves through this too.
    template <class Builder>
    static void Describe(Builder& type) {
        type.Field("calls", &SceneEvent::calls);
    }
};

}  // namespace engine
