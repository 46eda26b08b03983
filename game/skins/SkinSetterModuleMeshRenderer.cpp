/*
 * Takes part in skin changes like other modules but writes nothing.
 */
#include "game/skins/SkinSetterModuleMeshRenderer.h"

SkinSetterModuleMeshRenderer::SkinSetterModuleMeshRenderer() = default;

void SkinSetterModuleMeshRenderer::SetSkinInternal(const Devavuzavez::Core::Skin&) {}
