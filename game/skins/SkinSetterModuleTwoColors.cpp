/*
 * Turns the two reference names into shader property ids, which stay as they are after a name
 * changes until InitializeIds runs again.
 */
#include "game/skins/SkinSetterModuleTwoColors.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

template <class T>
void SkinSetterModuleTwoColors<T>::InitializeIds() {
    baseColorId = engine::Shader::PropertyNameToId(baseColorReferenceTag);
    emissionColorId = engine::Shader::PropertyNameToId(emissionColorReferenceTag);
}

template class SkinSetterModuleTwoColors<engine::Material>;
template class SkinSetterModuleTwoColors<engine::Renderer>;
