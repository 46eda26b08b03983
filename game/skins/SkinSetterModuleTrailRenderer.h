/*
 * Declares the skin module for trails, whose one tag picks the gradient to write.
 */
#pragma once
#include "game/skins/SkinSetterModule.h"

namespace engine {
class TrailRenderer;
}

// Writes a trail's colour gradient.
class SkinSetterModuleTrailRenderer : public SkinSetterModule<engine::TrailRenderer> {
public:
    SkinSetterModuleTrailRenderer();

    Devavuzavez::Core::SkinTag gradientType = Devavuzavez::Core::SkinTag::NotSetGradient;

    const Devavuzavez::Core::SkinTag& GradientType() const { return gradientType; }
    void SetGradientType(const Devavuzavez::Core::SkinTag& value);

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

// Stops files that include this header from instantiating the template themselves;
// SkinSetterModules.cpp holds the single instantiation they link to.
extern template class SkinSetterModule<engine::TrailRenderer>;
