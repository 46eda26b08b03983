#pragma once
#include "game/skins/SkinSetterModule.h"

#include <string>

// Writes "_BaseColor" and "_EmissionColor" of a material asset set in the scene. Unlike the
// other modules it writes both tags whether set or not: a tag left unset writes transparent
// black. The scene sets the target whenever the module is used.
class SkinSetterModuleMaterial : public SkinSetterModule<engine::Material> {
public:
    SkinSetterModuleMaterial();

    Devavuzavez::Core::SkinTag baseColorType = Devavuzavez::Core::SkinTag::NotSetColor;
    Devavuzavez::Core::SkinTag emissionColorType = Devavuzavez::Core::SkinTag::NotSetColor;
    std::string baseColorReferenceTag = "_BaseColor";
    std::string emissionColorReferenceTag = "_EmissionColor";
    int baseColorId = 0;
    int emissionColorId = 0;

    const Devavuzavez::Core::SkinTag& BaseColorType() const { return baseColorType; }
    void SetBaseColorType(const Devavuzavez::Core::SkinTag& value);
    const Devavuzavez::Core::SkinTag& EmissionColorType() const { return emissionColorType; }
    void SetEmissionColorType(const Devavuzavez::Core::SkinTag& value);
    // Looks the two property ids up from their names.
    void InitializeIds();

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::Material>;
