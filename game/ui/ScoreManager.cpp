#include "game/ui/ScoreManager.h"

#include "engine/storage/Prefs.h"

void ScoreManager::Awake() {
    SceneSingleton::Awake();
    Initialize();
}

void ScoreManager::Initialize() {
    // Bound once, however often Initialize runs, and beside any earlier listener.
    OnScoreChange.Remove(this, &ScoreManager::RaiseBestScoreToScore);
    OnScoreChange.Add(this, &ScoreManager::RaiseBestScoreToScore);
    SetBestScore(engine::Prefs::GetInt(BEST_SCORE_SETTINGS_KEY, 0));
}

void ScoreManager::SetScore(int value) {
    score = value;
    OnScoreChange.Invoke();
}

void ScoreManager::SetBestScore(int value) {
    if (value <= bestScore) {
        return;
    }
    bestScore = value;
    engine::Prefs::SetInt(BEST_SCORE_SETTINGS_KEY, value);
    OnBestScoreChange.Invoke();
}

void ScoreManager::RaiseBestScoreToScore() {
    if (score > bestScore) {
        SetBestScore(score);
    }
}
