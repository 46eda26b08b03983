/*
 * Writes up to three skin values into a particle system, each guarded by its own tag, so a NotSet
 * tag leaves just its own part alone. The setters store one tag and then apply the whole active
 * skin again, not only the part that changed.
 */
#include "game/skins/SkinSetterModuleParticleSystem.h"

#include "engine/render/ParticleSystem.h"
#include "game/skins/Skin.h"

namespace {

// Assigning into the gradient keeps its keys' storage, so blend steps do not allocate.
void SetGradient(engine::MinMaxGradient& target, const engine::Gradient& gradient) {
    // The mode has to change along with the keys, since the property may have been in another mode
    // before.
    target.mode = engine::MinMaxGradient::Mode::Gradient;
    target.gradient = gradient;
}

}  // namespace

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
        // Built from a single colour, so the start colour is replaced as a whole, whatever it held
        // before.
        particles->main.startColor = engine::MinMaxGradient(skin.GetColor(startColorType));
    }
    if (ValidateSet(gradientColorOverLifetimeType)) {
        SetGradient(particles->colorOverLifetime.color,
                    skin.GetGradient(gradientColorOverLifetimeType));
    }
    if (ValidateSet(gradientColorBySpeedType)) {
        SetGradient(particles->colorBySpeed.color, skin.GetGradient(gradientColorBySpeedType));
    }
}
