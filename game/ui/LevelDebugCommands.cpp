/*
 * Registers status lines and buttons with the debug console when the component wakes. The
 * callbacks capture nothing and look up the level manager each time they run, so they follow
 * whichever manager exists at that moment. While there is none, the status lines read "none" and
 * the buttons do nothing.
 */
#include "game/ui/LevelDebugCommands.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/DebugConsole.h"
#include "game/level/LevelManager.h"

#include <spdlog/fmt/fmt.h>

#include <string>

namespace Devavuzavez::Core {

namespace {

const char* StateName(LevelManager::LevelStateType state) {
    switch (state) {
        case LevelManager::LevelStateType::Playing:
            return "Playing";
        case LevelManager::LevelStateType::Paused:
            return "Paused";
        case LevelManager::LevelStateType::Won:
            return "Won";
        case LevelManager::LevelStateType::Lost:
            return "Lost";
        case LevelManager::LevelStateType::NotPlaying:
            return "NotPlaying";
    }
    // Reached for a value that no case names; without it such a value would run off the end of the
    // function, which is undefined behaviour.
    return "?";
}

template <class F>
void WithManager(F&& action) {
    if (LevelManager* manager = LevelManager::Instance()) {
        action(*manager);
    }
}

}  // namespace

void LevelDebugCommands::Awake() {
    auto* console = GetComponent<engine::ui::DebugConsole>();
    // With no console on this object there is nothing to register with, and the component stays
    // idle.
    if (!console) {
        return;
    }
    console->AddStatus("Level", [] {
        LevelManager* manager = LevelManager::Instance();
        // Progress is a share, so level 7 at 0.426 reads "7 (43%)".
        return manager ? fmt::format("{} ({:.0f}%)", manager->Level(), manager->Progress() * 100.0f)
                       : std::string("none");
    });
    console->AddStatus("State", [] {
        LevelManager* manager = LevelManager::Instance();
        return std::string(manager ? StateName(manager->LevelState()) : "none");
    });
    console->AddButton("Previous level", [] {
        WithManager([](LevelManager& manager) {
            // The jump comes first; in the other order the restart would run while the old level
            // is still the current one.
            manager.GoToPreviousLevelImmediate();
            manager.RestartLevel();
        });
    });
    console->AddButton("Next level", [] {
        WithManager([](LevelManager& manager) {
            manager.GoToNextLevelImmediate();
            manager.RestartLevel();
        });
    });
    console->AddButton("Restart", [] { WithManager([](LevelManager& m) { m.RestartLevel(); }); });
    console->AddButton("Win", [] { WithManager([](LevelManager& m) { m.WinLevel(); }); });
    console->AddButton("Lose", [] { WithManager([](LevelManager& m) { m.LoseLevel(); }); });
}

}  // namespace Devavuzavez::Core
