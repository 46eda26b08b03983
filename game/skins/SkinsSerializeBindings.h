#pragma once
#include "engine/core/Core.h"

namespace Devavuzavez::Core {

// Ties the skin serialiser's operations to the game's life cycle, the way a scene binds
// them to its events. Sits on the serialiser's object, after the skins manager in the scene,
// so that everything it does happens before the skins manager picks its first skin:
//
//   { "type": "SkinsSerializeManager" },
//   { "type": "SkinsSerializeBindings", "fields": { "loadCustomSkinsOnAwake": true } }
class SkinsSerializeBindings : public engine::Component {
public:
    // A fresh install keeps the scene's skins as the set to reset to.
    bool serializeDefaultSkinsOnAwake = true;
    // Skins edited and saved in an earlier run replace the scene's.
    bool loadCustomSkinsOnAwake = true;
    // The skins as they are when the game quits become the custom set.
    bool saveCurrentSkinsOnQuit = false;

protected:
    void Awake() override;
    void OnGameQuit() override;
};

}  // namespace Devavuzavez::Core
