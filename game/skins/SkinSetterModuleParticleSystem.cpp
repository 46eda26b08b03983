#include "game/skins/SkinSetterModuleParticleSystem.h"

#include "game/skins/Skin.h"
#include "game/skins/SkinRenderBridge.h"

SkinSetterModuleParticleSystem::SkinSetterModuleParticleSystem() = default;

void SkinSetterModuleParticleSystem::SetStartColorType(const Devavuzavez::Core::SkinTag& value) {
    startColorType = value;
    SetSkin();
}

void SkinSetterModuleParticleSystem::SetGradientColorOverLifetimeType(
    const Devavuzavez::Core::SkinTag& value) {
    gradientColorOverLifetimeType = value;
    SetSkin();
}

void SkinSetterModuleParticleSystem::SetGradientColorBySpeedType(
    const Devavuzavez::Core::SkinTag& value) {
    gradientColorBySpeedType = value;
    SetSkin();
}

void SkinSetterModuleParticleSystem::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    engine::ParticleSystem* particles = _Target();
    if (!particles) {
        return;
    }
    if (ValidateSet(startColorType)) {
        SkinRenderBridge::SetStartColor(*particles, skin.GetColor(startColorType));
    }
    if (ValidateSet(gradientColorOverLifetimeType)) {
        SkinRenderBridge::SetColorOverLifetime(*particles,
                                               skin.GetGradient(gradientColorOverLifetimeType));
    }
    if (ValidateSet(gradientColorBySpeedType)) {
        SkinRenderBridge::SetColorBySpeed(*particles, skin.GetGradient(gradientColorBySpeedType));
    }
}
