#include "game/ui/TimeCounterLabel.h"

#include "engine/core/SceneObject.h"
#include "game/level/LevelManager.h"

namespace Devavuzavez::Core {

void TimeCounterLabel::Awake() {
    if (!timeCounter) {
        timeCounter = GetComponent<TimeCounter>();
    }
    if (!label) {
        label = GetComponent<engine::ui::Text>();
    }
}

void TimeCounterLabel::AfterUpdate() {
    const LevelManager* manager = LevelManager::Instance();
    if (manager && manager->LevelState() == LevelManager::LevelStateType::NotPlaying) {
        return;
    }
    Show();
}

void TimeCounterLabel::Show() {
    if (timeCounter && label) {
        // The label compares before it changes, so an unchanged clock costs no rebuild.
        label->SetText(timeCounter->counter);
    }
}

}  // namespace Devavuzavez::Core
