#pragma once
#include "game/skins/SkinSetterModule.h"

namespace engine {
class Camera;
}

// Writes the camera's background colour.
class SkinSetterModuleCamera : public SkinSetterModule<engine::Camera> {
public:
    SkinSetterModuleCamera();

    Devavuzavez::Core::SkinTag backgroundColorType = Devavuzavez::Core::SkinTag::NotSetColor;

    const Devavuzavez::Core::SkinTag& BackgroundColorType() const { return backgroundColorType; }
    // Stores the tag and shows it in the active skin at once.
    void SetBackgroundColorType(const Devavuzavez::Core::SkinTag& value);

protected:
    void SetSkinInternal(const Devavuzavez::Core::Skin& skin) override;
};

extern template class SkinSetterModule<engine::Camera>;
