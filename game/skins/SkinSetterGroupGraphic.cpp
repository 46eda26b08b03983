/*
 * Flips the graphic module of each setter that still exists between two tags, each judged by its
 * own current tag.
 */
#include "game/skins/SkinSetterGroupGraphic.h"

#include "game/skins/SkinSetter.h"

void SkinSetterGroupGraphic::Toggle() {
    for (const engine::Handle<SkinSetter>& handle : targetsSkinSetters) {
        SkinSetter* setter = handle.Get();
        if (!setter) {
            continue;
        }
        ::SkinSetterModuleGraphic* module = setter->GetModuleSafe<::SkinSetterModuleGraphic>();
        // With tags A (one) and B (two), a graphic on B goes to A, while one on A or on a third
        // tag C goes to B.
        if (module->ColorType() == skinColorTypeTwo) {
            module->SetColorType(skinColorTypeOne);
        } else {
            module->SetColorType(skinColorTypeTwo);
        }
    }
}
