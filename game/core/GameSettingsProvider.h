#pragma once
#include "game/core/GameSettingsBase.h"
#include "game/core/SceneSingleton.h"

#include <memory>

namespace Devavuzavez::Core {

// Hands out the game's root settings asset, cast to the type the caller asks for.
//
//   auto* settings = GameSettingsProvider::Instance()
//                        ->GetSettingsExplicit<VadivurarUrarerSettings>();
class GameSettingsProvider : public SceneSingleton<GameSettingsProvider> {
public:
    // The root asset, set in the scene; shared with whoever else references it.
    std::shared_ptr<GameSettingsWrapper> settings;

    // The value held by the root asset's property if it is a T; none otherwise, and none
    // when there is no provider, no asset or no property yet.
    template <class T>
    static T* GetSettings() {
        GameSettingsProvider* provider = Instance();
        if (!provider || !provider->settings || !provider->settings->SettingsProperty) {
            return nullptr;
        }
        return dynamic_cast<T*>(provider->settings->SettingsProperty->Value);
    }

    // The root asset itself if it is a T, otherwise none. It does not look into the
    // assets the root references.
    template <class T>
    T* GetSettingsExplicit() const {
        return dynamic_cast<T*>(settings.get());
    }

protected:
    void Awake() override;
};

}  // namespace Devavuzavez::Core
