#pragma once
#include "game/skins/SkinSetterModule.h"

namespace engine {
class MeshRenderer;
}

// Kept so that old scene data still loads; writes nothing (the renderer module took over).
class SkinSetterModuleMeshRenderer : public SkinSetterModule<engine::MeshRenderer> {
public:
    SkinSetterModuleMeshRenderer();

    Devavuzavez::Core::SkinTag colorType = Devavuzavez::Core::SkinTag::NotSetColor;

    const Devavuzavez::Core::SkinTag& ColorType() const { return colorType; }

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::MeshRenderer>;
