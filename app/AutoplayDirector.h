#pragma once
#include "engine/core/Component.h"
#include "game/level/LevelManager.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>

namespace app {

// Plays level after level without a person: starts each level, lets the built-in player ride
// it, taps continue on the win screen, and tells what happened at the end of each level.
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

    State m_state = State::Playing;
    bool m_seenState = false;
    double m_stateSince = 0.0;
    double m_levelStart = 0.0;
    uint64_t m_levelStartFrame = 0;
    int m_finished = 0;
    bool m_reported = false;
};

}  // namespace app
