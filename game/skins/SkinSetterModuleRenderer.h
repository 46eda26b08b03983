#pragma once
#include "game/skins/SkinSetterModule.h"

#include <string>

namespace engine {
class Renderer;
}

// Writes "_BaseColor" and "_EmissionColor" of the renderer's own material (mesh renderers,
// particle systems and trails alike; sprite renderers have modules of their own).
class SkinSetterModuleRenderer : public SkinSetterModule<engine::Renderer> {
public:
    SkinSetterModuleRenderer();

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
    void InitializeIds();

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::Renderer>;
