/*
 * Passes the skin's colour for one tag to the UI graphic; a missing graphic or a NotSet tag leaves
 * the old colour in place.
 */
#include "game/skins/SkinSetterModuleGraphic.h"

#include "engine/ui/Graphic.h"
#include "game/skins/Skin.h"

SkinSetterModuleGraphic::SkinSetterModuleGraphic() = default;

void SkinSetterModuleGraphic::SetColorType(const Devavuzavez::Core::SkinTag& value) {
    colorType = value;
    SetSkin();
}

void SkinSetterModuleGraphic::SetSkinInternal(const Devavuzavez::Core::Skin& skin) {
    engine::ui::Graphic* graphic = _Target();
    if (graphic && ValidateSet(colorType)) {
        graphic->SetColor(skin.GetColor(colorType));
    }
}
