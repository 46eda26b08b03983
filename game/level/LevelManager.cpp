/*
 * Runs the level's state machine and announces its steps as events. Initialize leads to
 * NotPlaying, StartLevel to Playing, WinLevel or LoseLevel out of it, and CompleteLevel back to
 * NotPlaying with a new OnLevelInit. The level number sits in m_levelTracker;
 * shouldCompleteLevelOnLevelComplete marks an advance still owed, which CompleteLevel or
 * OnGameQuit carries out.
 */
#include "game/level/LevelManager.h"

#include <limits>

namespace Devavuzavez::Core {

namespace {

// The last level number has no next one: it is played again.
int NextLevel(int level) {
    return level < std::numeric_limits<int>::max() ? level + 1 : level;
}

}  // namespace

void LevelManager::Awake() {
    SceneSingleton<LevelManager>::Awake();
    // Done before Start, whose OnLevelInit listeners may need the level number.
    m_levelTracker.Initialize();
}

void LevelManager::Start() {
    GetWorld().GetTime().SetTargetFrameRate(_DEFAULT_TARGET_FRAME_RATE);
    if (!PauseInitialisationDueToPreloading) {
        Initialize();
    }
}

void LevelManager::OnGameQuit() {
    if (shouldCompleteLevelOnLevelComplete) {
        GoToNextLevelImmediate();
    }
}

void LevelManager::SetLevelState(LevelStateType state) {
    const LevelStateType previous = m_levelState;
    // Stored before the event, so that m_levelState is already the new state when listeners run.
    m_levelState = state;
    if (state != previous && OnLevelStateChanged.ListenerCount() > 0) {
        OnLevelStateChanged.Invoke(state);
    }
}

void LevelManager::Initialize() {
    SetLevelState(LevelStateType::NotPlaying);
    OnLevelInit.Invoke();
}

void LevelManager::StartLevel() {
    if (m_levelState != LevelStateType::NotPlaying) {
        return;
    }
    OnLevelAwake.Invoke();
    OnLevelStart.Invoke();
    // Set after both events, so their listeners still run under NotPlaying.
    SetLevelState(LevelStateType::Playing);
}

void LevelManager::PauseLevel() {
    OnLevelPause.Invoke();
    SetLevelState(LevelStateType::Paused);
}

void LevelManager::ResumeLevel() {
    OnLevelResume.Invoke();
    SetLevelState(LevelStateType::Playing);
}

void LevelManager::WinLevel() {
    if (m_levelState != LevelStateType::Playing) {
        return;
    }
    SetLevelState(LevelStateType::Won);
    if (GoToNextLevelOnLevelWin) {
        shouldCompleteLevelOnLevelComplete = true;
        // A phone may end the game on the win screen without a quit call: the next run starts
        // at the next level whatever happens before CONTINUE.
        OnLevelWinSaving.Invoke();
        // This is for the next run only: after winning level 7 it is handed 8, while CompleteLevel
        // makes the advance in this run.
        m_levelTracker.SaveForNextRun(NextLevel(m_levelTracker.Level()));
    }
    OnLevelWin.Invoke();
}

void LevelManager::LoseLevel() {
    if (m_levelState != LevelStateType::Playing) {
        return;
    }
    // Drops an advance asked for by GoToNextLevel(false), so that the lost level is played again.
    shouldCompleteLevelOnLevelComplete = false;
    SetLevelState(LevelStateType::Lost);
    OnLevelLose.Invoke();
}

void LevelManager::CompleteLevel() {
    OnLevelComplete.Invoke();
    SetLevelState(LevelStateType::NotPlaying);
    // The advance falls between the two events: completion listeners still work with the finished
    // level, and init listeners get the new number.
    if (shouldCompleteLevelOnLevelComplete) {
        GoToNextLevelImmediate();
    }
    OnLevelInit.Invoke();
}

void LevelManager::RestartLevel() {
    CompleteLevel();
    StartLevel();
}

void LevelManager::GoToNextLevelImmediate() {
    m_levelTracker.SetLevel(NextLevel(m_levelTracker.Level()));
    // Cleared so that a quit or a second completion does not advance again.
    shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::GoToNextLevel(bool immediate) {
    if (immediate) {
        GoToNextLevelImmediate();
    } else {
        shouldCompleteLevelOnLevelComplete = true;
    }
}

void LevelManager::GoToPreviousLevelImmediate() {
    m_levelTracker.SetLevel(m_levelTracker.Level() - 1);
    shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::GoToLevelImmediate(int level) {
    m_levelTracker.SetLevel(level);
    shouldCompleteLevelOnLevelComplete = false;
}

void LevelManager::UpdateProgress(float progress) {
    m_levelTracker.SetProgress(progress);
}

}  // namespace Devavuzavez::Core
