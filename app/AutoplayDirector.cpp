#include "app/AutoplayDirector.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "game/input/InputManager.h"
#include "game/race/BaseCharacterBehaviour.h"
#include "game/race/FinishComponent.h"
#include "game/race/LevelBehaviour.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RiderFactory.h"
#include "game/ui/ScoreManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace app {

using Devavuzavez::Core::LevelManager;

void AutoplayDirector::PressFinger() {
    InputManager* input = InputManager::Instance();
    InputPanel* panel = input ? input->InputPanel() : nullptr;
    if (!panel || panel->BuiltInFingerDown()) {
        return;
    }
    const engine::Screen& screen = engine::Screen::Of(GetWorld());
    panel->PressBuiltInFinger(glm::vec2(screen.Size()) * 0.5f / screen.Dpi());
    m_finger = engine::Handle<InputPanel>(panel);
}

void AutoplayDirector::LiftFinger() {
    if (InputPanel* panel = m_finger.Get()) {
        panel->LiftBuiltInFinger();
    }
    m_finger.Reset();
}

engine::Routine AutoplayDirector::QuitAfterThisFrame() {
    co_await engine::EndOfFrame{};
    GetWorld().Quit();
}

void AutoplayDirector::Update() {
    LevelManager* manager = LevelManager::Instance();
    if (!manager || m_quitting) {
        return;
    }
    const double now = GetWorld().GetTime().GameTime();
    const State state = manager->LevelState();
    if (!m_seenState || state != m_state) {
        m_seenState = true;
        m_state = state;
        m_stateSince = now;
        m_reported = false;
        if (state == State::Playing) {
            m_levelStart = now;
            m_levelStartFrame = GetWorld().GetTime().FrameCount();
        }
    }
    const double inState = now - m_stateSince;
    switch (state) {
        case State::NotPlaying:
            if (drive && inState >= startDelay) {
                // A race has a built-in rider of its own; any other scene (the examples) is
                // played by a finger held on the screen, which starts it as a person's would.
                if (GetWorld().FindObjectOfType<LevelBehaviour>()) {
                    manager->StartLevel();
                } else {
                    PressFinger();
                }
            }
            break;
        case State::Playing:
            if (drive && now - m_levelStart >= levelTimeLimit) {
                manager->LoseLevel();
            }
            break;
        case State::Won:
        case State::Lost:
            if (drive) {
                LiftFinger();
            }
            // Driving, the line waits for the win screen's time, so that the riders behind
            // the player can cross the line and be timed too.
            if (!m_reported && (!drive || inState >= continueDelay)) {
                m_reported = true;
                ++m_finished;
                if (onLevelFinished) {
                    onLevelFinished(Describe(state));
                }
                if (levelsToPlay >= 0 && m_finished >= levelsToPlay) {
                    // The run ends on this level's own frame: quitting once it is drawn, so
                    // that the last picture is not the next level's. The quit saves the
                    // advance, as the continue button would.
                    m_quitting = true;
                    StartRoutine(QuitAfterThisFrame());
                    return;
                }
            }
            if (drive && inState >= continueDelay) {
                manager->CompleteLevel();
            }
            break;
        default:
            break;
    }
}

void AutoplayDirector::AddRideStats(nlohmann::json& line) const {
    // Each rider's ride, added to its entry of the seats by name: finish time from the level's
    // start (null while still riding), hits, jumps, seconds spent standing (in all and the
    // longest stand), and the player's coins.
    std::vector<BaseCharacterBehaviour*> riders;
    GetWorld().FindObjectsOfType(riders);
    for (nlohmann::json& entry : line["seats"]) {
        for (BaseCharacterBehaviour* rider : riders) {
            if (!entry.is_object() || RiderRoot(*rider).Name() != entry.value("name", "")) {
                continue;
            }
            const RideStats& stats = rider->Stats();
            entry["finish_time"] =
                stats.finishTime < 0.0
                    ? nlohmann::json()
                    : nlohmann::json(std::round((stats.finishTime - m_levelStart) * 100.0) / 100.0);
            entry["obstacle_hits"] = stats.obstacleHits;
            entry["border_jumps"] = stats.borderJumps;
            entry["trampoline_jumps"] = stats.trampolineJumps;
            entry["standing_time"] = std::round(stats.standingTime * 100.0) / 100.0;
            entry["longest_stand"] = std::round(stats.longestStand * 100.0) / 100.0;
            if (dynamic_cast<PlayerBehaviour*>(rider)) {
                entry["coins"] = stats.coins;
            }
        }
    }
}

nlohmann::json AutoplayDirector::Describe(State result) const {
    nlohmann::json line;
    LevelManager* manager = LevelManager::Instance();
    line["level"] = manager ? manager->Level() : 0;
    LevelBehaviour* referee = GetWorld().FindObjectOfType<LevelBehaviour>();
    line["template"] = referee ? referee->GetSceneObject().Name() : "";
    line["result"] = result == State::Won ? "win" : "lose";
    std::vector<BaseCharacterBehaviour*> riders;
    GetWorld().FindObjectsOfType(riders);
    line["riders"] = riders.size();
    int playerSeat = 0;
    nlohmann::json seats = nlohmann::json::array();
    std::vector<BaseCharacterBehaviour*> seated;
    if (referee) {
        for (size_t i = 0; i < referee->finalSeats.size(); ++i) {
            BaseCharacterBehaviour* rider = referee->finalSeats[i].Get();
            if (!rider) {
                continue;
            }
            seated.push_back(rider);
            const int seat = static_cast<int>(i) + 1;
            seats.push_back({{"name", RiderRoot(*rider).Name()}, {"seat", seat}});
            if (dynamic_cast<PlayerBehaviour*>(rider)) {
                playerSeat = seat;
            }
        }
    }
    // Riders still on the track have no seat yet: they follow, nearest to the finish line
    // (where the finish trigger's follower stands on the path) first.
    const FinishComponent* finish =
        referee ? referee->GetSceneObject().FindInChildren<FinishComponent>() : nullptr;
    const engine::SplineFollower* finishLine = finish ? finish->FinishController() : nullptr;
    std::vector<std::pair<float, BaseCharacterBehaviour*>> riding;
    for (BaseCharacterBehaviour* rider : riders) {
        if (std::find(seated.begin(), seated.end(), rider) != seated.end()) {
            continue;
        }
        const engine::SplineFollower* follower = rider->splineFollower.Get();
        const float left = finishLine && follower
                               ? std::max(0.0f, finishLine->Distance() - follower->Distance())
                               : 0.0f;
        riding.emplace_back(left, rider);
    }
    std::stable_sort(riding.begin(), riding.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [left, rider] : riding) {
        seats.push_back(
            {{"name", RiderRoot(*rider).Name()},
             {"seat", nullptr},
             {"distance_to_finish", std::round(static_cast<double>(left) * 10.0) / 10.0}});
    }
    line["seat"] = playerSeat;
    line["seats"] = seats;
    AddRideStats(line);
    // From the start to the win or the loss, however long the line waited after it.
    const double seconds = m_stateSince - m_levelStart;
    line["time"] = std::round(seconds * 10.0) / 10.0;
    line["frames"] = GetWorld().GetTime().FrameCount() - m_levelStartFrame;
    ScoreManager* score = ScoreManager::Instance();
    line["best_score"] = score ? score->BestScore() : 0;
    return line;
}

}  // namespace app
