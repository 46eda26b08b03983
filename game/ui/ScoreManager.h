#pragma once
#include "engine/core/Event.h"
#include "game/core/SceneSingleton.h"

// The current score and the best score; the best score is saved under "BestScore" and only
// rises. Listeners added before the manager is initialised are kept: a score panel enabled
// first still hears every change.
//   ScoreManager::Instance()->SetScore(ScoreManager::Instance()->Score() + 10);
class ScoreManager : public Devavuzavez::Core::SceneSingleton<ScoreManager> {
public:
    static constexpr const char* BEST_SCORE_KEY = "BestScore";

    // Whether the best score is the saved one; off, it lives in memory only.
    bool keepsBestScore = true;

    engine::Event<> OnScoreChange;
    engine::Event<> OnBestScoreChange;

    int Score() const { return score; }
    // Stores the score and raises OnScoreChange, also when it did not change.
    void SetScore(int value);
    int BestScore() const { return bestScore; }
    // Only a higher value is stored, saved and announced.
    void SetBestScore(int value);

    void Initialize();

protected:
    void Awake() override;

private:
    void RaiseBestScoreFromScore();

    int score = 0;
    int bestScore = 0;
};
