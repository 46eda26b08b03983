#pragma once
#include "game/skins/SkinSetterModule.h"

namespace engine {
class MeshRenderer;
}

// Kept so that old scene data still loads; writes nothing (the renderer module took over).
// The engine draws skinned bodies as mesh renderers carried by their bones, so that is the
// component this module looks after.
class SkinSetterModuleSkinnedMeshRenderer : public SkinSetterModule<engine::MeshRenderer> {
public:
    SkinSetterModuleSkinnedMeshRenderer();

    Devavuzavez::Core::SkinTag colorType = Devavuzavez::Core::SkinTag::NotSetColor;

    const Devavuzavez::Core::SkinTag& ColorType() const { return colorType; }

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};
