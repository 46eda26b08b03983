/*
 * Gives a setter three independent tags for recolouring one particle system, each with a setter
 * that stores the tag and shows it in the active skin.
 */
#pragma once
#include "game/skins/SkinSetterModule.h"

namespace engine {
// The forward declaration is enough here, as the target is held through a Handle.
class ParticleSystem;
}

// Writes a particle system's start colour (a constant colour), its colour over lifetime and
// its colour by speed (gradients).
class SkinSetterModuleParticleSystem : public SkinSetterModule<engine::ParticleSystem> {
public:
    SkinSetterModuleParticleSystem();

    Devavuzavez::Core::SkinTag startColorType = Devavuzavez::Core::SkinTag::NotSetColor;
    // The default is the gradient kind of unset tag because this value is passed to GetGradient,
    // not GetColor.
    Devavuzavez::Core::SkinTag gradientColorOverLifetimeType =
        Devavuzavez::Core::SkinTag::NotSetGradient;
    Devavuzavez::Core::SkinTag gradientColorBySpeedType =
        Devavuzavez::Core::SkinTag::NotSetGradient;

    const Devavuzavez::Core::SkinTag& StartColorType() const { return startColorType; }
    void SetStartColorType(const Devavuzavez::Core::SkinTag& value);
    const Devavuzavez::Core::SkinTag& GradientColorOverLifetimeType() const {
        return gradientColorOverLifetimeType;
    }
    void SetGradientColorOverLifetimeType(const Devavuzavez::Core::SkinTag& value);
    const Devavuzavez::Core::SkinTag& GradientColorBySpeedType() const {
        return gradientColorBySpeedType;
    }
    void SetGradientColorBySpeedType(const Devavuzavez::Core::SkinTag& value);

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

// Keeps files that include this header from instantiating the base class themselves.
extern template class SkinSetterModule<engine::ParticleSystem>;
