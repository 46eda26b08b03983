#pragma once
#include "engine/core/Event.h"
#include "game/core/SceneSingleton.h"

// The current score and the best score; the best score is saved under "BestScore" and only
// ever rises. Any score source writes SetScore; a lost level's completion resets it to 0.
//
//   ScoreManager::Instance()->SetScore(ScoreManager::Instance()->Score() + 10);
class ScoreManager : public Devavuzavez::Core::SceneSingleton<ScoreManager> {
public:
    static constexpr const char* BEST_SCORE_SETTINGS_KEY = "BestScore";

    // Raised after every score write, also when the value did not change.
    engine::Event<> OnScoreChange;
    // Raised after every raise of the best score.
    engine::Event<> OnBestScoreChange;

    int Score() const { return score; }
    void SetScore(int value);
    int BestScore() const { return bestScore; }
    // Values not above the best score are ignored; a raise is saved at once.
    void SetBestScore(int value);

    // Follows the score with the best score and loads the saved best score. Listeners added
    // before this call keep their subscriptions.
    void Initialize();

protected:
    void Awake() override;

private:
    void RaiseBestScoreToScore();

    int score = 0;
    int bestScore = 0;
};
