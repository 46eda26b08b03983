#pragma once
#include "game/skins/SkinSetterModuleTwoColors.h"

// Writes "_BaseColor" and "_EmissionColor" of a material asset set in the scene. Unlike the
// other modules it writes both tags whether set or not: a tag left unset writes transparent
// black. The scene sets the target whenever the module is used.
class SkinSetterModuleMaterial : public SkinSetterModuleTwoColors<engine::Material> {
protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::Material>;
