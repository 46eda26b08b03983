/*
 * Applying a skin through this module changes nothing, because its override is empty.
 */
#include "game/skins/SkinSetterModuleSkinnedMeshRenderer.h"

#include "engine/render/MeshRenderer.h"

SkinSetterModuleSkinnedMeshRenderer::SkinSetterModuleSkinnedMeshRenderer() = default;

void SkinSetterModuleSkinnedMeshRenderer::SetSkinInternal(const Devavuzavez::Core::Skin&) {}
