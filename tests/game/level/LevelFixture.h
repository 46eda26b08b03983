/*
 * Gives level tests a preferences store of their own and a text log of what a LevelManager raises.
 * A test adds a manager, passes it to Record, drives it and compares the log.
 */
#pragma once
#include "engine/storage/Storage.h"
#include "game/level/LevelManager.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

// A test world with a fresh settings store and a recorder of the level manager's events.
class LevelTest : public TestWorld {
protected:
    using LevelManager = Devavuzavez::Core::LevelManager;
    using State = LevelManager::LevelStateType;

    // The flag is static and outlives the world, so it is reset on both sides of a test; left set,
    // it would keep the next manager from initialising itself.
    LevelTest() { LevelManager::PauseInitialisationDueToPreloading = false; }
    ~LevelTest() override { LevelManager::PauseInitialisationDueToPreloading = false; }

    static const char* Name(State state) {
        switch (state) {
            case State::Playing:
                return "Playing";
            case State::Paused:
                return "Paused";
            case State::Won:
                return "Won";
            case State::Lost:
                return "Lost";
            case State::NotPlaying:
                return "NotPlaying";
        }
        return "?";
    }

    LevelManager& AddManager() { return Make("LevelManager").AddComponent<LevelManager>(); }

    // Every event lands in `events` as "Name@State", the state a listener sees at that moment;
    // state changes as "State:New".
    void Record(LevelManager& manager) {
        // The state is read when the event fires, not when the listener is added. Only the pointer
        // of name is kept, which is fine for string literals.
        auto add = [this, &manager](engine::Event<>& event, const char* name) {
            event.Add([this, &manager, name] {
                events.push_back(std::string(name) + "@" + Name(manager.LevelState()));
            });
        };
        add(manager.OnLevelInit, "Init");
        add(manager.OnLevelAwake, "Awake");
        add(manager.OnLevelStart, "Start");
        add(manager.OnLevelPause, "Pause");
        add(manager.OnLevelResume, "Resume");
        add(manager.OnLevelWin, "Win");
        add(manager.OnLevelLose, "Lose");
        add(manager.OnLevelComplete, "Complete");
        add(manager.OnLevelChange, "LevelChange");
        manager.OnLevelStateChanged.Add(
            [this](State state) { events.push_back(std::string("State:") + Name(state)); });
    }

    // Declared before the binding that refers to it, so it is destroyed after it.
    engine::KeyValueStore store;
    engine::PrefsBinding binding{store};
    std::vector<std::string> events;
};
