/*
 * Gives riders their root, jump and effects settings, taken from the settings provider when it has
 * them and otherwise from one default set built on first use. The jump and effects lookups fall
 * back separately, so a root asset that lacks just one of them still supplies the other.
 */
#include "game/race/RiderSettings.h"

#include "engine/core/Log.h"
#include "game/core/GameSettingsProvider.h"

namespace {

// Both parts are filled in here, so the two lookups below can rely on them being non-null. The one
// instance is shared by all callers, and a change made through the reference is seen by the rest.
VadivurarUrarerSettings& Fallback() {
    static VadivurarUrarerSettings* settings = [] {
        static VadivurarUrarerSettings made;
        made.JumpSettings = std::make_shared<JumpSettings>();
        made.EffectsSettings = std::make_shared<EffectsSettings>();
        return &made;
    }();
    return *settings;
}

}  // namespace

VadivurarUrarerSettings& RiderRootSettings() {
    using Devavuzavez::Core::GameSettingsProvider;
    if (GameSettingsProvider* provider = GameSettingsProvider::Instance()) {
        if (auto* settings = provider->GetSettingsExplicit<VadivurarUrarerSettings>()) {
            return *settings;
        }
    }
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::Warning("No rider settings asset: riders use the default settings");
    }
    return Fallback();
}

std::shared_ptr<JumpSettings> RiderJumpSettings() {
    VadivurarUrarerSettings& root = RiderRootSettings();
    return root.JumpSettings ? root.JumpSettings : Fallback().JumpSettings;
}

std::shared_ptr<EffectsSettings> RiderEffectsSettings() {
    VadivurarUrarerSettings& root = RiderRootSettings();
    return root.EffectsSettings ? root.EffectsSettings : Fallback().EffectsSettings;
}
