/*
 * Tests the score manager together with the panel that shows its values. The fixture gives each
 * test an empty store in memory, and a write to the manager goes to the preferences and, through
 * the change events, to the panel's labels. What must exist before initialisation, such as a saved
 * best score, a listener or a panel's fields, is set up while the object is inactive or not yet
 * made. The tween tests count frames, 18 of them for 0.3 s.
 */
#include "GameUiFixture.h"
#include "game/ui/ScoreManager.h"
#include "game/ui/ScorePanel.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace {

class ScoreTest : public GameUiTest {
protected:
    // Creates the manager on the first call and returns the same one afterwards. Call it before
    // Panel() to have a manager in place when the panel is enabled, and after any saved value has
    // been written.
    ScoreManager& Scores() {
        if (!scores) {
            scores = &Make("ScoreManager").AddComponent<ScoreManager>();
        }
        return *scores;
    }
    // A panel built inactive so that its fields are set before it is enabled.
    ScorePanel& Panel(bool tween = true) {
        auto& object = Make("Score panel", &canvas->GetTransform());
        object.SetActive(false);
        auto& panel = object.AddComponent<ScorePanel>();
        panel.tweenScore = tween;
        panel.ScoreText = &Label("Score", &object.GetTransform());
        panel.BestScoreText = &Label("Best", &object.GetTransform());
        object.SetActive(true);
        return panel;
    }
    ScoreManager* scores = nullptr;
};

}  // namespace

TEST_F(ScoreTest, AnEmptyStoreStartsAtZeroAndWritesNothingUntilTheScoreRises) {
    Scores();
    EXPECT_EQ(Scores().BestScore(), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("BestScore"));
    // Zero does not exceed the best score of zero, so nothing is stored; 1 is the first value that
    // does.
    Scores().SetScore(0);
    EXPECT_FALSE(engine::Prefs::HasKey("BestScore"));
    Scores().SetScore(1);
    EXPECT_EQ(engine::Prefs::GetInt("BestScore"), 1);
}

TEST_F(ScoreTest, TheBestScoreNeverGoesDown) {
    int bestChanges = 0;
    Scores().OnBestScoreChange.Add([&] { ++bestChanges; });
    Scores().SetScore(5);
    Scores().SetScore(3);
    EXPECT_EQ(Scores().Score(), 3);
    EXPECT_EQ(Scores().BestScore(), 5);
    EXPECT_EQ(engine::Prefs::GetInt("BestScore"), 5);
    EXPECT_EQ(bestChanges, 1);
    Scores().SetBestScore(4);
    EXPECT_EQ(Scores().BestScore(), 5);
}

TEST_F(ScoreTest, ASavedBestScoreIsLoadedAndAnnouncedOnce) {
    engine::Prefs::SetInt("BestScore", 12);
    auto& object = Make("ScoreManager");
    object.SetActive(false);
    auto& manager = object.AddComponent<ScoreManager>();
    int announced = 0;
    int scoreChanges = 0;
    manager.OnBestScoreChange.Add([&] { ++announced; });
    manager.OnScoreChange.Add([&] { ++scoreChanges; });
    object.SetActive(true);  // created: initialises
    EXPECT_EQ(manager.BestScore(), 12);
    EXPECT_EQ(engine::Prefs::GetInt("BestScore"), 12);
    EXPECT_EQ(announced, 1);
    // A listener added before the initialisation still hears score changes.
    manager.SetScore(3);
    EXPECT_EQ(scoreChanges, 1);
    // Initialising again neither drops it nor doubles the manager's own handler.
    manager.Initialize();
    manager.SetScore(20);
    EXPECT_EQ(scoreChanges, 2);
    // One announcement for the loaded 12 and one for 20; the score of 3 in between stays below the
    // best.
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(manager.BestScore(), 20);
}

TEST_F(ScoreTest, EveryWriteIsAnnouncedEvenOfTheSameScore) {
    int changes = 0;
    Scores().OnScoreChange.Add([&] { ++changes; });
    Scores().SetScore(2);
    Scores().SetScore(2);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Scores().BestScore(), 2);
}

TEST_F(ScoreTest, TheFirstManagerIsTheInstanceAndASecondChangesNothing) {
    ScoreManager& first = Scores();
    first.SetScore(9);
    auto& second = Make("ScoreManager 2").AddComponent<ScoreManager>();
    EXPECT_EQ(ScoreManager::Instance(), &first);
    second.SetScore(1);
    EXPECT_EQ(first.Score(), 9);
    EXPECT_EQ(engine::Prefs::GetInt("BestScore"), 9);  // the second only raises it above 9
}

TEST_F(ScoreTest, TheBestScoreSurvivesARestartOnTheRealStore) {
    // Declared first and so destroyed last: the folder outlives both stores that use it.
    TempFolder folder;
    {
        engine::KeyValueStore saved(folder.Path());
        engine::PrefsBinding bound(saved);
        engine::World run;
        // The end of the block destroys the world, then the binding, then the store, so the second
        // run has a new store that reads what reached the folder.
        run.CreateObject("ScoreManager").AddComponent<ScoreManager>().SetScore(42);
    }
    engine::KeyValueStore reopened(folder.Path());
    engine::PrefsBinding bound(reopened);
    engine::World run;
    auto& manager = run.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    // The best score alone is saved; the score itself starts over.
    EXPECT_EQ(manager.Score(), 0);
    EXPECT_EQ(manager.BestScore(), 42);
}

TEST_F(ScoreTest, ThePanelCountsAndReplaysItsTween) {
    Scores();
    ScorePanel& panel = Panel();
    EXPECT_EQ(panel.ScoreText->GetText(), "0");
    EXPECT_EQ(panel.BestScoreText->GetText(), "Best: 0");
    Scores().SetScore(10);
    std::vector<std::string> shown;
    // 25 frames outlast the 18 of the tween. Recording a text only when it differs from the last
    // one leaves the distinct steps, so more than three entries mean that the label counted and
    // did not jump.
    for (int frame = 0; frame < 25; ++frame) {
        Frames(1);
        if (shown.empty() || shown.back() != panel.ScoreText->GetText()) {
            shown.push_back(panel.ScoreText->GetText());
        }
    }
    EXPECT_GT(shown.size(), 3u) << "counts through intermediate values";
    EXPECT_EQ(shown.back(), "10");
    EXPECT_EQ(panel.BestScoreText->GetText(), "Best: 10");
    const engine::Tween first = panel.ScoreTween();
    ASSERT_TRUE(first.IsAlive()) << "kept after completing, to be replayed";

    Scores().SetScore(20);
    // The handle is unchanged: the finished tween is started again with new end values instead of
    // being replaced.
    EXPECT_EQ(panel.ScoreTween(), first);
    Frames(9);  // halfway through 0.3 s
    const int midway = panel.Score();
    EXPECT_GT(midway, 10);
    EXPECT_LT(midway, 20);
    // 9 + 12 = 21 frames, past the end of the tween.
    Frames(12);
    EXPECT_EQ(panel.ScoreText->GetText(), "20");

    // The same value again still replays, from the shown value to itself.
    Scores().SetScore(20);
    EXPECT_TRUE(panel.ScoreTween().IsPlaying());
    Frames(20);
    EXPECT_EQ(panel.ScoreText->GetText(), "20");
}

TEST_F(ScoreTest, WithoutTweensBothLabelsFollowAtOnce) {
    Scores();
    ScorePanel& panel = Panel(false);
    // Set after the panel was enabled, the format takes effect at the next score write.
    panel.ScoreTextFormat = "Score {0}";
    Scores().SetScore(7);
    EXPECT_EQ(panel.ScoreText->GetText(), "Score 7");
    EXPECT_EQ(panel.BestScoreText->GetText(), "Best: 7");
    Scores().SetScore(2);
    EXPECT_EQ(panel.ScoreText->GetText(), "Score 2");
    EXPECT_EQ(panel.BestScoreText->GetText(), "Best: 7");
}

TEST_F(ScoreTest, APanelThatDoesNotFollowTheScoreIgnoresIt) {
    // Written before the panel exists, so the panel has to fetch the best score when it is enabled
    // and cannot rely on an event.
    Scores().SetScore(4);
    auto& object = Make("Best only", &canvas->GetTransform());
    object.SetActive(false);
    auto& panel = object.AddComponent<ScorePanel>();
    panel.updateScore = false;
    panel.tweenScore = false;
    panel.ScoreText = &Label("Score", &object.GetTransform());
    // A marker that no score would produce; finding it later shows that the label was left alone.
    panel.ScoreText->SetText("-");
    panel.BestScoreText = &Label("Best", &object.GetTransform());
    object.SetActive(true);
    EXPECT_EQ(panel.ScoreText->GetText(), "-");
    EXPECT_EQ(panel.BestScoreText->GetText(), "Best: 4");
    object.SetActive(false);
    Scores().SetScore(9);
    EXPECT_EQ(panel.BestScoreText->GetText(), "Best: 4");  // unsubscribed while disabled
}

TEST_F(ScoreTest, ABrokenFormatIsShownAsTyped) {
    Scores();
    ScorePanel& panel = Panel(false);
    // The brace is not closed, so there is no placeholder to fill: the text appears literally and
    // the score of 3 is left out.
    panel.ScoreTextFormat = "Score {";
    Scores().SetScore(3);
    EXPECT_EQ(panel.ScoreText->GetText(), "Score {");
}
