/*
 * Tests a level clock from two sides: the text it makes out of a number of seconds, and when it
 * runs. The label tests write the seconds straight into the counter and ask for a new text, so no
 * frame passes. The others start the clock by hand or through a LevelManager and then step frames,
 * 60 of them to a second of game time.
 */
#include "LevelFixture.h"
#include "game/level/TimeCounter.h"

#include <gtest/gtest.h>

namespace {

using Devavuzavez::Core::TimeCounter;

class TimeCounterTest : public LevelTest {
protected:
    // A counter configured as a scene would be, before it is enabled.
    TimeCounter& MakeCounter(bool sync, float defaultSeconds = 0.0f, bool countDown = false) {
        auto& object = Make("Timer");
        // Kept inactive while the fields are set, because enabling is what reads the default time
        // and hooks the counter up to the level; the last SetActive then enables it with these
        // settings in place.
        object.SetActive(false);
        auto& counter = object.AddComponent<TimeCounter>();
        counter.syncTimerWithLevelPlayBack = sync;
        counter.defaultTimeInSeconds = defaultSeconds;
        counter.countDown = countDown;
        object.SetActive(true);
        return counter;
    }
};

// Seconds that round up to a whole minute show as the next minute: a clock never reads "0:60".
TEST_F(TimeCounterTest, LabelsShowASignThenMinutesAndRoundedSeconds) {
    TimeCounter& counter = MakeCounter(false);
    // Rounding comes before the split into minutes: 59.7 rounds to 60 and shows as 1:00. The sign
    // follows the unrounded value, so -0.3 still gives "-0:00". Minutes are not carried into
    // hours: 7322 is 122 * 60 + 2.
    const std::pair<float, const char*> cases[] = {
        {75.3f, " 1:15"},    {59.7f, " 1:00"},     {0.0f, " 0:00"},   {9.4f, " 0:09"},
        {-1.0f, "-0:01"},    {-0.3f, "-0:00"},     {-61.2f, "-1:01"}, {600.0f, " 10:00"},
        {3599.6f, " 60:00"}, {7322.0f, " 122:02"}, {59.4f, " 0:59"},  {119.5f, " 2:00"},
        {-59.8f, "-1:00"},
    };
    for (const auto& [seconds, label] : cases) {
        counter.seconds = seconds;
        counter.UpdateCounter();
        EXPECT_EQ(counter.counter, label) << seconds;
    }
    const std::pair<const char*, const char*> formats[] = {
        {"{0:00}m {1:00.0}s", " 01m 05.3s"},  // tenths: 65.25 is no whole minute
        {"{1:00}", " 05"},                    // the minutes left out
        {"{0} min", " 1 min"},                // the seconds left out
    };
    for (const auto& [format, label] : formats) {
        counter.format = format;
        // One minute and 5.25 seconds: in tenths the half rounds up to 5.3, in whole seconds it
        // goes down to 5.
        counter.seconds = 65.25f;
        counter.UpdateCounter();
        EXPECT_EQ(counter.counter, label) << format;
    }
    counter.format = "{0:00}m {1:00.0}s";
    counter.seconds = 119.97f;
    counter.UpdateCounter();
    EXPECT_EQ(counter.counter, " 02m 00.0s") << "59.97 s shown in tenths is a whole minute";
    // In tenths 59.9 needs no rounding, so no minute is carried, though whole seconds would show
    // 2:00.
    counter.seconds = 119.9f;
    counter.UpdateCounter();
    EXPECT_EQ(counter.counter, " 01m 59.9s");
}

TEST_F(TimeCounterTest, EnablingShowsTheDefaultTime) {
    TimeCounter& counter = MakeCounter(false, 90.0f);
    EXPECT_FLOAT_EQ(counter.GetSeconds(), 90.0f);
    EXPECT_EQ(counter.counter, " 1:30");
    EXPECT_FALSE(counter.isCounting);
}

TEST_F(TimeCounterTest, ACountDownGoesOnPastZero) {
    TimeCounter& counter = MakeCounter(false, 0.0f, true);
    counter.StartTimer(3.0f);
    // Two of the three seconds pass here, and two more below, which gives 3 - 4 = -1.
    Frames(120);
    EXPECT_EQ(counter.counter, " 0:01");
    Frames(120);
    EXPECT_NEAR(counter.GetSeconds(), -1.0f, 1e-3f);
    EXPECT_EQ(counter.counter, "-0:01");
}

TEST_F(TimeCounterTest, CountingFollowsGameTime) {
    TimeCounter& counter = MakeCounter(false);
    counter.StartTimer();
    Frames(75);
    EXPECT_NEAR(counter.GetSeconds(), 1.25f, 1e-4f);
    // At half speed 60 frames add only 0.5 s, which takes 1.25 to 1.75.
    engine::Time::SetTimeScale(0.5f);
    Frames(60);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(counter.GetSeconds(), 1.75f, 1e-4f);
    counter.StopTimer();
    Frames(30);
    EXPECT_NEAR(counter.GetSeconds(), 1.75f, 1e-4f);
    EXPECT_EQ(counter.counter, " 0:02");
    counter.ResetTimer();
    EXPECT_EQ(counter.counter, " 0:00");
}

TEST_F(TimeCounterTest, ASynchronisedCounterRunsFromLevelStartToTheEnd) {
    LevelManager& manager = AddManager();
    TimeCounter& counter = MakeCounter(true, 5.0f);
    Frames(1);  // the level initialises
    EXPECT_FALSE(counter.isCounting);
    manager.StartLevel();
    EXPECT_TRUE(counter.isCounting);
    Frames(60);
    EXPECT_NEAR(counter.GetSeconds(), 6.0f, 1e-3f);
    manager.WinLevel();
    // These frames come after the win and must add nothing: the clock stays at 5 + 1 = 6.
    Frames(60);
    EXPECT_FALSE(counter.isCounting);
    EXPECT_EQ(counter.counter, " 0:06");
    manager.CompleteLevel();  // the next level's initialisation resets the clock
    EXPECT_EQ(counter.counter, " 0:05");
    manager.StartLevel();
    Frames(30);
    manager.LoseLevel();
    EXPECT_FALSE(counter.isCounting);
}

TEST_F(TimeCounterTest, AnUnsynchronisedOrDisabledCounterIgnoresTheLevel) {
    LevelManager& manager = AddManager();
    TimeCounter& free = MakeCounter(false);
    TimeCounter& synced = MakeCounter(true);
    Frames(1);
    synced.SetEnabled(false);
    // Zero covers both counters: one never subscribed, and the other let go when it was disabled.
    EXPECT_EQ(manager.OnLevelStart.ListenerCount(), 0u);
    manager.StartLevel();
    EXPECT_FALSE(free.isCounting);
    EXPECT_FALSE(synced.isCounting);
}

TEST_F(TimeCounterTest, ACounterOutlivingTheManagerDisablesQuietly) {
    LevelManager& manager = AddManager();
    TimeCounter& counter = MakeCounter(true);
    world.Destroy(manager.GetSceneObject());
    Frames(1);
    counter.SetEnabled(false);
    counter.SetEnabled(true);  // no manager: nothing to follow
    EXPECT_EQ(counter.counter, " 0:00");
}

}  // namespace
