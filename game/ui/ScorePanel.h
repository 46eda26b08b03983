#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

#include <string>

class ScoreManager;

// Shows the score and the best score, counting towards new values with a short tween that
// it keeps and replays.
class ScorePanel : public engine::Component {
public:
    bool updateScore = true;
    bool updateBestScore = true;
    bool tweenScore = true;
    float scoreTweenDuration = 0.3f;
    engine::Handle<engine::ui::Text> ScoreText;
    std::string ScoreTextFormat = "{0}";
    engine::Handle<engine::ui::Text> BestScoreText;
    std::string BestScoreTextFormat = "Best: {0}";

    // The values shown.
    int Score() const { return score; }
    void SetScore(int value);
    int BestScore() const { return bestScore; }
    void SetBestScore(int value);

    void UpdateScore();
    void UpdateBestScore();
    void OnScoreChange() { UpdateScore(); }
    void OnBestScoreChange() { UpdateBestScore(); }

    const engine::Tween& ScoreTween() const { return scoreTween; }
    const engine::Tween& BestScoreTween() const { return bestScoreTween; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // The score manager when the panel counts up to its values; null when there is none, or when
    // the panel shows them at once (it then has shown both).
    ScoreManager* ManagerToCountFrom();
    void Count(engine::Tween& tween, int& shown, int target, void (ScorePanel::*show)(int));

    int score = 0;
    int bestScore = 0;
    engine::Tween scoreTween;
    engine::Tween bestScoreTween;
};
