#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/AssetRef.h"
#include "engine/ui/RectTransform.h"
#include "game/effects/RewardEntitySettings.h"

namespace Devavuzavez::Effects {

// What the reward machine needs of an entity template: the rectangle it moves and the
// entity's timing.
class RewardEntityComponents : public engine::Component {
public:
    engine::Handle<engine::ui::RectTransform> _rectTransform;
    engine::AssetRef<RewardEntitySettings> _settings;

    // The settings in use: the asset's, or a fresh asset's defaults when none is set.
    const RewardEntitySettings& Settings() const {
        static const RewardEntitySettings defaults;
        return _settings ? *_settings : defaults;
    }
};

}  // namespace Devavuzavez::Effects
