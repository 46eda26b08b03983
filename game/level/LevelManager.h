#pragma once
#include "engine/core/Core.h"
#include "game/core/SceneSingleton.h"
#include "game/level/LevelTracker.h"

#include <cstdint>

namespace Devavuzavez::Core {

// The hub of the level flow: the state of the current level, the saved level number and
// the level events. Other components call its operations and listen to its events; it never
// calls them.
//
//   auto& manager = world.CreateObject("LevelManager").AddComponent<LevelManager>();
//   manager.OnLevelStart.Add(this, &Rider::OnLevelStart);
//   world.Step();              // before its first frame it initialises the level
//   manager.StartLevel();
class LevelManager : public SceneSingleton<LevelManager> {
public:
    enum class LevelStateType : int32_t {
        Playing = 0,
        Paused = 1,
        Won = 2,
        Lost = 3,
        NotPlaying = 4,
    };

    static constexpr int _DEFAULT_TARGET_FRAME_RATE = 60;

    // Set by the preloader so that the manager does not initialise the level by itself.
    static inline bool PauseInitialisationDueToPreloading = false;

    // Whether winning schedules the advance to the next level.
    bool GoToNextLevelOnLevelWin = true;
    // Raised with the new state whenever the state changes.
    engine::Event<LevelStateType> OnLevelStateChanged;
    // A pending advance: the next CompleteLevel (or quitting) moves to the next level.
    bool shouldCompleteLevelOnLevelComplete = false;

    engine::Event<> OnLevelInit;
    engine::Event<> OnLevelAwake;
    engine::Event<> OnLevelStart;
    engine::Event<> OnLevelPause;
    engine::Event<> OnLevelResume;
    // A level was won and its advance is about to be saved for the next run: what must not
    // get to the disk ahead of that save (its analytics line) is prepared here.
    engine::Event<> OnLevelWinSaving;
    engine::Event<> OnLevelWin;
    engine::Event<> OnLevelLose;
    engine::Event<> OnLevelComplete;
    // The tracker's events, reached through the manager.
    engine::Event<>& OnLevelChange = m_levelTracker.OnLevelChange;
    engine::Event<>& OnProgressChange = m_levelTracker.OnProgressChange;

    LevelStateType LevelState() const { return m_levelState; }
    int Level() const { return m_levelTracker.Level(); }
    void SetLevel(int level) { m_levelTracker.SetLevel(level); }
    float Progress() const { return m_levelTracker.Progress(); }
    void SetProgress(float progress) { m_levelTracker.SetProgress(progress); }
    Core::LevelTracker& LevelTracker() { return m_levelTracker; }
    const Core::LevelTracker& LevelTracker() const { return m_levelTracker; }

    void Initialize();
    void StartLevel();
    void PauseLevel();
    void ResumeLevel();
    void WinLevel();
    void LoseLevel();
    void CompleteLevel();
    void RestartLevel();
    void GoToNextLevelImmediate();
    void GoToNextLevel(bool immediate);
    void GoToPreviousLevelImmediate();
    void GoToLevelImmediate(int level);
    void UpdateProgress(float progress);

protected:
    void Awake() override;
    void Start() override;
    // Replaces the singleton's quit handler: a won level whose completion was never
    // confirmed still advances the saved level.
    void OnGameQuit() override;

private:
    void SetLevelState(LevelStateType state);

    Core::LevelTracker m_levelTracker;
    // Playing until the first Initialize, so that one always reports NotPlaying.
    LevelStateType m_levelState = LevelStateType::Playing;
};

}  // namespace Devavuzavez::Core
