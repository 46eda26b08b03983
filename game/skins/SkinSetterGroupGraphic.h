#pragma once
#include "game/skins/SkinSetterGroup.h"
#include "game/skins/SkinTag.h"

// Toggles the UI graphics of its setters between two colour tags (a pressed and a released
// look, say).
class SkinSetterGroupGraphic : public SkinSetterGroup {
public:
    Devavuzavez::Core::SkinTag skinColorTypeOne = Devavuzavez::Core::SkinTag::NotSetColor;
    Devavuzavez::Core::SkinTag skinColorTypeTwo = Devavuzavez::Core::SkinTag::NotSetColor;

    // A graphic showing the second tag takes the first, any other takes the second; each
    // shows the active skin at once.
    void Toggle() override;
};
