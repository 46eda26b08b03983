#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/data/AssetRef.h"
#include "engine/ui/Text.h"
#include "game/effects/TextPopUpSettings.h"

#include <glm/vec4.hpp>

#include <string_view>

namespace Devavuzavez::Effects {

// A floating text: shown once, it moves up, scales, fades out through the effects manager's
// fade curve and destroys its object, each animation on its own clock. Its object carries the
// text label.
class TextPopUp : public engine::Component {
public:
    engine::Handle<engine::ui::Text> textField;
    engine::AssetRef<TextPopUpSettings> settings;

    void Show(std::string_view text);
    void Show(std::string_view text, const glm::vec4& color);

    engine::Routine FadeRoutine();

    // The settings in use: the asset's, or a fresh asset's defaults when none is set.
    const TextPopUpSettings& Settings() const;

protected:
    void Awake() override;
};

}  // namespace Devavuzavez::Effects
