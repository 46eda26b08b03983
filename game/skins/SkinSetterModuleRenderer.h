#pragma once
#include "game/skins/SkinSetterModuleTwoColors.h"

// Writes "_BaseColor" and "_EmissionColor" of the renderer's own material (mesh renderers,
// particle systems and trails alike; sprite renderers have modules of their own).
class SkinSetterModuleRenderer : public SkinSetterModuleTwoColors<engine::Renderer> {
protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::Renderer>;
