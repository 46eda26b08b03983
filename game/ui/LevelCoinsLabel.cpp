/*
 * Fills the label once per enabling, so coins won later show only after the next enable; with no
 * player in the world it shows 0.
 */
#include "game/ui/LevelCoinsLabel.h"

#include "engine/core/World.h"
#include "game/race/PlayerBehaviour.h"
#include "game/ui/TextFormat.h"

void LevelCoinsLabel::OnEnable() {
    const PlayerBehaviour* player = GetWorld().FindObjectOfType<PlayerBehaviour>();
    Devavuzavez::Core::SetFormattedText(label.Get(), format, player ? player->Stats().coins : 0);
}
