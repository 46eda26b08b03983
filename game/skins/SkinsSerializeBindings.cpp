#include "game/skins/SkinsSerializeBindings.h"

#include "game/skins/SkinsSerializeManager.h"

namespace Devavuzavez::Core {

void SkinsSerializeBindings::Awake() {
    SkinsSerializeManager* serializer = SkinsSerializeManager::Instance();
    if (!serializer) {
        return;
    }
    // The defaults first: they must be the scene's skins, not loaded custom ones.
    if (serializeDefaultSkinsOnAwake) {
        serializer->TryToSerializeDefaultSkins();
    }
    if (loadCustomSkinsOnAwake) {
        serializer->TryToLoadCustomSkins();
    }
}

void SkinsSerializeBindings::OnGameQuit() {
    if (!saveCurrentSkinsOnQuit) {
        return;
    }
    if (SkinsSerializeManager* serializer = SkinsSerializeManager::Instance()) {
        serializer->SaveCurrentSkins();
    }
}

}  // namespace Devavuzavez::Core
