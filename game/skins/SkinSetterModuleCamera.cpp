/*
 * Copies the skin's colour for one tag into the camera background; without a camera, or with the
 * tag NotSet, the background stays as it is.
 */
#include "game/skins/SkinSetterModuleCamera.h"

#include "engine/render/Camera.h"
#include "game/skins/Skin.h"

SkinSetterModuleCamera::SkinSetterModuleCamera() = default;

void SkinSetterModuleCamera::SetBackgroundColorType(const Devavuzavez::Core::SkinTag& value) {
    backgroundColorType = value;
    SetSkin();
}

void SkinSetterModuleCamera::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    engine::Camera* camera = _Target();
    if (camera && ValidateSet(backgroundColorType)) {
        camera->backgroundColor = skin.GetColor(backgroundColorType);
    }
}
