/*
 * Runs event listeners that were named in scene data, and checks those names when the data is
 * read. Check only reports; the lookup a raise depends on happens in InvokePersistentCall, which
 * resolves type and method on first use and caches both in the call's mutable fields. Later raises
 * go straight to searching the target's components.
 */
#include "engine/data/SceneEvent.h"

#include "engine/core/Log.h"

#include <spdlog/fmt/fmt.h>

namespace engine {

void PersistentCall::Check(const PersistentCall& call, LoadContext& context) {
    const TypeInfo* type = TypeRegistry::Global().Find(call.component);
    if (!type || type->Kind() != TypeKind::Component) {
        context.Error(fmt::format("listener: '{}' is no component type", call.component));
        return;
    }
    // Looks by name alone, since no event signature is known here; a mismatch in parameters shows
    // up only when the event is raised.
    if (!type->FindMethod(call.method)) {
        context.Error(fmt::format("listener: {} has no method '{}' that scenes can call",
                                  call.component, call.method));
    }
}

}  // namespace engine

namespace engine::detail {

namespace {

void Report(const PersistentCall& call, const char* problem) {
    // One flag covers every problem of this call, so after the first message a different failure
    // stays silent too.
    if (call.reported) {
        return;
    }
    call.reported = true;
    const SceneObject* target = call.target.Get();
    Log::Error("event listener {}.{} on '{}': {}", call.component, call.method,
               target ? target->Name() : std::string("?"), problem);
}

bool Resolve(const PersistentCall& call, std::type_index signature) {
    if (call.resolvedMethod) {
        return true;
    }
    if (!call.resolvedType) {
        call.resolvedType = TypeRegistry::Global().Find(call.component);
        if (!call.resolvedType || call.resolvedType->Kind() != TypeKind::Component) {
            call.resolvedType = nullptr;
            Report(call, "no such component type");
            return false;
        }
    }
    // resolvedType stays cached when this fails, so the next raise repeats only the method search.
    call.resolvedMethod = call.resolvedType->FindMethod(call.method, signature);
    if (!call.resolvedMethod || !call.resolvedMethod->fromComponent) {
        call.resolvedMethod = nullptr;
        Report(call, call.resolvedType->FindMethod(call.method)
                         ? "the method takes other values than the event gives"
                         : "no such method (methods are registered with TypeBuilder::Method)");
        return false;
    }
    return true;
}

}  // namespace

void InvokePersistentCall(const PersistentCall& call, std::type_index signature,
                          const void* arguments) {
    SceneObject* target = call.target.Get();
    if (!target || target->IsDestroyed() || !Resolve(call, signature)) {
        return;
    }
    for (const auto& owned : target->Components()) {
        Component& component = *owned;
        if (component.IsDestroyed() || !call.resolvedType->CastComponent(component)) {
            continue;
        }
        if (void* object = call.resolvedMethod->fromComponent(component)) {
            call.resolvedMethod->invoke(object, arguments);
        }
        // Stops at the first live match: with two components of the type on the target, the second
        // is not called.
        return;
    }
    Report(call, "the target has no such component");
}

}  // namespace engine::detail
