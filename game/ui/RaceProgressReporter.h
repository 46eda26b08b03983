#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/level/LevelManager.h"
#include "game/ui/LevelProgressPanel.h"

#include <vector>

class BaseCharacterBehaviour;

namespace Devavuzavez::Core {

// Wires the race to the level progress panel: when a level starts it gives every rider of the
// level a mark on the race slider in the rider's colour (the bots first, then the player,
// whose mark is drawn over theirs, larger and ringed in its own colour so it is found at once),
// and while the race runs it moves the marks by each rider's share of the way from its start
// to the finish line. The player's share is the level's progress (LevelManager.UpdateProgress),
// which the stage slider, the win screen's summary and the analytics read. The last share is
// written as the level ends, before the win screen reads it, when the reporter listens to the
// level state ahead of the UI state controller (it comes first on the controller's object).
class RaceProgressReporter : public engine::Component {
public:
    // The panel to feed; the panel created last when not set.
    engine::Handle<LevelProgressPanel> panel;
    float playerMarkScale = 1.3f;
    glm::vec4 playerMarkRing{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 markRing{0x1A / 255.0f, 0x1A / 255.0f, 0x2E / 255.0f, 1.0f};  // the others' ring

    void OnEnable() override;
    void OnDisable() override;
    void AfterUpdate() override;

    // The share of the way from `start` to `finish` that `distance` has covered, in [0, 1].
    static float ShareOfTheWay(float start, float finish, float distance);

private:
    struct Entry {
        engine::Handle<BaseCharacterBehaviour> rider;
        float start = 0.0f;
        float finish = 0.0f;
        bool player = false;
    };

    void OnLevelInit();
    void OnLevelStart();
    void OnLevelStateChanged(LevelManager::LevelStateType state);
    // Moves the marks; writes the player's share as the level's progress when asked.
    void Report(bool playerProgress);
    LevelProgressPanel* Panel() const;
    // Puts the player's mark over the others, larger and ringed.
    void MarkThePlayer(LevelProgressPanel& target, int index);

    std::vector<Entry> m_riders;
    float m_reportedProgress = -1.0f;
};

}  // namespace Devavuzavez::Core
