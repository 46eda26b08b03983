#pragma once
#include "game/skins/SkinSetterModule.h"

#include <string>

namespace engine {
class Renderer;
}

// What the material and the renderer modules share: two colour tags, written to the material
// properties that their reference tags name ("_BaseColor" and "_EmissionColor" unless the
// scene names others), and the ids of those names.
template <class T>
class SkinSetterModuleTwoColors : public SkinSetterModule<T> {
public:
    SkinSetterModuleTwoColors() { InitializeIds(); }

    Devavuzavez::Core::SkinTag baseColorType = Devavuzavez::Core::SkinTag::NotSetColor;
    Devavuzavez::Core::SkinTag emissionColorType = Devavuzavez::Core::SkinTag::NotSetColor;
    std::string baseColorReferenceTag = "_BaseColor";
    std::string emissionColorReferenceTag = "_EmissionColor";
    int baseColorId = 0;
    int emissionColorId = 0;

    const Devavuzavez::Core::SkinTag& BaseColorType() const { return baseColorType; }
    void SetBaseColorType(const Devavuzavez::Core::SkinTag& value) {
        baseColorType = value;
        this->SetSkin();
    }
    const Devavuzavez::Core::SkinTag& EmissionColorType() const { return emissionColorType; }
    void SetEmissionColorType(const Devavuzavez::Core::SkinTag& value) {
        emissionColorType = value;
        this->SetSkin();
    }
    // Looks the two property ids up from their names.
    void InitializeIds();
};

extern template class SkinSetterModuleTwoColors<engine::Material>;
extern template class SkinSetterModuleTwoColors<engine::Renderer>;
