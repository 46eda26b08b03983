/*
 * Holds the score and lets the best score follow it. Initialize hooks RaiseBestScoreFromScore to
 * OnScoreChange, so SetScore raises the best score through the event and not directly.
 */
#include "game/ui/ScoreManager.h"

#include "engine/storage/Prefs.h"

void ScoreManager::Awake() {
    SceneSingleton<ScoreManager>::Awake();
    Initialize();
}

void ScoreManager::Initialize() {
    // Added next to whatever listens already (never twice), rather than replacing them.
    OnScoreChange.Remove(this, &ScoreManager::RaiseBestScoreFromScore);
    OnScoreChange.Add(this, &ScoreManager::RaiseBestScoreFromScore);
    if (keepsBestScore) {
        // Goes through SetBestScore, so a saved value replaces the one in memory only when it is
        // higher.
        SetBestScore(engine::Prefs::GetInt(BEST_SCORE_KEY, 0));
    }
}

void ScoreManager::RaiseBestScoreFromScore() {
    if (score > bestScore) {
        SetBestScore(score);
    }
}

void ScoreManager::SetScore(int value) {
    score = value;
    OnScoreChange.Invoke();
}

void ScoreManager::SetBestScore(int value) {
    if (value <= bestScore) {
        return;
    }
    // Stored before the event is raised, so listeners read the new value.
    bestScore = value;
    if (keepsBestScore) {
        engine::Prefs::SetInt(BEST_SCORE_KEY, value);
    }
    OnBestScoreChange.Invoke();
}
