#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/input/InputPanel.h"
#include "game/level/LevelManager.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>

namespace app {

// Plays level after level without a person: starts each level, lets the built-in player ride
// it (in a scene without a race, such as the examples, holds a finger on the screen until the
// level ends), taps continue on the win screen, and tells what happened at the end of each level.
// Without `drive` it only watches and counts (a person plays).
class AutoplayDirector : public engine::Component {
public:
    bool drive = true;
    int levelsToPlay = -1;          // quit after this many finished levels; -1: never
    double startDelay = 0.5;        // seconds on the ready screen before the first touch
    double continueDelay = 1.5;     // seconds on the win or lose screen
    double levelTimeLimit = 180.0;  // a level not finished by then is lost
    // One JSON object per finished level.
    std::function<void(const nlohmann::json&)> onLevelFinished;

    int LevelsFinished() const { return m_finished; }
    void Update() override;

private:
    using State = Devavuzavez::Core::LevelManager::LevelStateType;
    nlohmann::json Describe(State result) const;
    void AddRideStats(nlohmann::json& line) const;
    engine::Routine QuitAfterThisFrame();
    // The built-in finger, where no race rider plays: held from the start to the level's end.
    void PressFinger();
    void LiftFinger();

    State m_state = State::Playing;
    bool m_seenState = false;
    double m_stateSince = 0.0;
    double m_levelStart = 0.0;
    uint64_t m_levelStartFrame = 0;
    int m_finished = 0;
    bool m_reported = false;
    bool m_quitting = false;
    engine::Handle<InputPanel> m_finger;
};

}  // namespace app
