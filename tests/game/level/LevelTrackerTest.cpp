/*
 * Pins down which calls on a LevelTracker write to the store, raise its events or correct their
 * input. A level passes from SetLevel into the store under "Level" and comes back through
 * Initialize, in the same tracker or in a new one. Progress stays in the object, so a new tracker
 * starts at zero.
 */
#include "LevelFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Devavuzavez::Core::LevelTracker;

class LevelTrackerTest : public LevelTest {
protected:
    LevelTrackerTest() {
        tracker.OnLevelChange.Add([this] { ++levelChanges; });
        tracker.OnProgressChange.Add([this] { ++progressChanges; });
    }

    LevelTracker tracker;
    int levelChanges = 0;
    int progressChanges = 0;
};

TEST_F(LevelTrackerTest, AnEmptyStoreStartsAtLevelOne) {
    tracker.Initialize();
    EXPECT_EQ(tracker.Level(), 1);
    EXPECT_FALSE(store.HasKey(LevelTracker::LEVEL_SETTINGS_KEY));
    EXPECT_EQ(levelChanges, 0);
    // The key is compared as text because a changed value would leave earlier saves unread.
    EXPECT_STREQ(LevelTracker::LEVEL_SETTINGS_KEY, "Level");
}

TEST_F(LevelTrackerTest, LevelsBelowOneAreIgnored) {
    tracker.SetLevel(3);
    levelChanges = 0;
    for (int bad : {0, -1, -100}) {
        tracker.SetLevel(bad);
        EXPECT_EQ(tracker.Level(), 3);
        EXPECT_EQ(store.GetInt("Level"), 3);
    }
    EXPECT_EQ(levelChanges, 0);
}

TEST_F(LevelTrackerTest, WritingTheSameLevelSavesAndRaisesAgain) {
    tracker.SetLevel(2);
    // With the key removed, finding 2 again proves that the second call wrote it rather than
    // skipping an unchanged value.
    store.DeleteKey("Level");
    tracker.SetLevel(2);
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_EQ(levelChanges, 2);
}

// A saved number that is not a level (written by something else) would show a level
// without a template for ever: it is reported once and replaced by level 1.
TEST_F(LevelTrackerTest, AStoredLevelBelowOneIsReportedOnceAndReplacedByOne) {
    for (const int saved : {0, -5, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(saved);
        store.SetInt("Level", saved);
        log.Clear();
        tracker.Initialize();
        EXPECT_EQ(tracker.Level(), 1);
        EXPECT_EQ(store.GetInt("Level"), 1);
        EXPECT_EQ(log.Count("is not a level"), 1u);
        // The first Initialize has already stored 1, so a second tracker finds a valid level and
        // logs nothing more.
        LevelTracker again;
        again.Initialize();
        EXPECT_EQ(again.Level(), 1);
        EXPECT_EQ(log.Count("is not a level"), 1u) << "reported once, not at every start";
    }
    EXPECT_EQ(levelChanges, 0);
}

TEST_F(LevelTrackerTest, TheLargestLevelIsKept) {
    store.SetInt("Level", std::numeric_limits<int>::max());
    tracker.Initialize();
    EXPECT_EQ(tracker.Level(), std::numeric_limits<int>::max());
}

TEST_F(LevelTrackerTest, ProgressIsClampedAndEveryWriteRaises) {
    // 0.5 appears twice to show that an unchanged value still raises. NaN, which plain range
    // comparisons let through, must come out as 0.
    const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.5f, 0.5f},
                                             {0.5f, 0.5f}, {NAN, 0.0f},   {INFINITY, 1.0f}};
    int expectedRaises = 0;
    for (const auto& [written, stored] : cases) {
        tracker.SetProgress(written);
        EXPECT_FLOAT_EQ(tracker.Progress(), stored) << written;
        EXPECT_EQ(progressChanges, ++expectedRaises);
    }
    EXPECT_FALSE(store.HasKey("Progress"));
}

TEST_F(LevelTrackerTest, TheLevelSurvivesReopeningTheFile) {
    TempFolder folder;
    {
        // The inner scope ends the binding first and then the store, in reverse order of
        // declaration, so the folder is opened again after the first store is gone.
        engine::KeyValueStore file(folder.Path());
        engine::PrefsBinding fileBinding(file);
        tracker.SetLevel(7);
        tracker.SetProgress(0.5f);
    }
    engine::KeyValueStore reopened(folder.Path());
    engine::PrefsBinding reopenedBinding(reopened);
    LevelTracker next;
    next.Initialize();
    EXPECT_EQ(next.Level(), 7);
    EXPECT_FLOAT_EQ(next.Progress(), 0.0f);
}

}  // namespace
