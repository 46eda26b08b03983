/*
 * Adds an enabled light to its world's RenderSystem, and on disabling takes it out only if that
 * system is found.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
    GetWorld().GetSystem<RenderSystem>().Add(*this);
}

void Light::OnDisable() {
    if (RenderSystem* system = GetWorld().FindSystem<RenderSystem>()) {
        system->Remove(*this);
    }
}

}  // namespace engine
