/*
 * Writes the level number into a text on enabling and again at each level initialisation or level
 * change, with Show as the handler for both events. Show looks up the manager and the text afresh
 * on each call, and leaves the old text standing when there is no manager.
 */
#include "game/ui/LevelLabel.h"

#include "game/level/LevelManager.h"
#include "game/ui/TextFormat.h"

namespace Devavuzavez::Core {

void LevelLabel::OnEnable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Add(this, &LevelLabel::Show);
        manager->LevelTracker().OnLevelChange.Add(this, &LevelLabel::Show);
    }
    // The events tell only of later changes, so the number current now is written here.
    Show();
}

void LevelLabel::OnDisable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelInit.Remove(this, &LevelLabel::Show);
        manager->LevelTracker().OnLevelChange.Remove(this, &LevelLabel::Show);
    }
}

void LevelLabel::Show() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager) {
        return;
    }
    engine::ui::Text* target = label ? label.Get() : GetComponent<engine::ui::Text>();
    SetFormattedText(target, format, manager->Level());
}

}  // namespace Devavuzavez::Core
