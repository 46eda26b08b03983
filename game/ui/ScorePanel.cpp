/*
 * Shows the score and the best score, and can count towards them. While enabled it listens to the
 * manager's events as its two flags ask; UpdateScore and UpdateBestScore run a tween from the
 * shown value to the manager's, each step going through SetScore or SetBestScore. The panel's own
 * score and bestScore are therefore what is on display, which can lag behind the manager.
 */
#include "game/ui/ScorePanel.h"

#include "game/ui/ScoreManager.h"
#include "game/ui/TextFormat.h"

void ScorePanel::OnEnable() {
    ScoreManager* manager = ScoreManager::Instance();
    if (!manager) {
        return;
    }
    if (updateScore) {
        SetScore(manager->Score());
        manager->OnScoreChange.Add(this, &ScorePanel::OnScoreChange);
    }
    if (updateBestScore) {
        SetBestScore(manager->BestScore());
        manager->OnBestScoreChange.Add(this, &ScorePanel::OnBestScoreChange);
    }
}

void ScorePanel::OnDisable() {
    ScoreManager* manager = ScoreManager::Instance();
    if (!manager) {
        return;
    }
    // The flag needs the value it had in OnEnable, since it decides whether the listener is
    // removed.
    if (updateScore) {
        manager->OnScoreChange.Remove(this, &ScorePanel::OnScoreChange);
    }
    if (updateBestScore) {
        manager->OnBestScoreChange.Remove(this, &ScorePanel::OnBestScoreChange);
    }
}

void ScorePanel::SetScore(int value) {
    score = value;
    Devavuzavez::Core::SetFormattedText(ScoreText.Get(), ScoreTextFormat, value);
}

void ScorePanel::SetBestScore(int value) {
    bestScore = value;
    Devavuzavez::Core::SetFormattedText(BestScoreText.Get(), BestScoreTextFormat, value);
}

void ScorePanel::Count(engine::Tween& tween, int& shown, int target,
                       void (ScorePanel::*show)(int)) {
    if (tween.IsAlive()) {
        // Restarts from the number on display: if 40 is showing on the way to 100 and the target
        // becomes 150, it counts on from 40.
        tween.ChangeValues(shown, target, scoreTweenDuration);
        return;
    }
    // shown is captured by reference, so it has to be a member such as score, not a local of the
    // caller. The finished tween is not killed, so a later count can reuse it through the branch
    // above.
    tween = engine::TweenTo([&shown] { return shown; },
                            [this, show](int value) { (this->*show)(value); }, target,
                            scoreTweenDuration)
                .From(shown)
                .SetKillWhenDone(false)
                .SetTarget(*this);
}

// Returns null when there is nothing to count: either no manager exists, or tweening is off and
// both values have just been set directly.
ScoreManager* ScorePanel::ManagerToCountFrom() {
    ScoreManager* manager = ScoreManager::Instance();
    if (manager && !tweenScore) {
        SetScore(manager->Score());
        SetBestScore(manager->BestScore());
        return nullptr;
    }
    return manager;
}

void ScorePanel::UpdateScore() {
    if (const ScoreManager* manager = ManagerToCountFrom()) {
        Count(scoreTween, score, manager->Score(), &ScorePanel::SetScore);
    }
}

void ScorePanel::UpdateBestScore() {
    if (const ScoreManager* manager = ManagerToCountFrom()) {
        Count(bestScoreTween, bestScore, manager->BestScore(), &ScorePanel::SetBestScore);
    }
}
