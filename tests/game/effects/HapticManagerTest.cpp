/*
 * Checks which haptic requests reach the device: patterns are held back by mute and by a minimum
 * interval in game time, plain vibrations by the interval alone, and the default one by neither.
 * The tests advance the world's clock, fire requests, and read the device's request counter
 * through Played, which also restarts the tally. The checkpoint field holds the game time the
 * interval is measured from, so each request depends on the ones before it. The last tests cover
 * the device's release and the choice of the single instance.
 */
#include "engine/data/Serialize.h"
#include "game/effects/HapticManager.h"

#include "support/TestWorld.h"

#include <limits>
#include <vector>

namespace {

using engine::Haptics;

class HapticManagerTest : public TestWorld {
protected:
    HapticManagerTest() : haptics(Make("Haptics").AddComponent<HapticManager>()) {
        world.Step(0.25);  // game time 0.25: away from 0 so that the interval is really measured
    }

    // Device requests since the last call (tests run without a rumble pad, so each request is
    // a logged no-op on the device, but it is counted).
    uint64_t Played() {
        const uint64_t now = Haptics::Instance().RequestCount();
        const uint64_t played = now - m_seen;
        m_seen = now;
        return played;
    }

    HapticManager& haptics;

private:
    // The counter is shared and may already hold requests from earlier tests, so counting starts
    // from its present value. This member is declared after haptics, so requests made while the
    // component is created are left out too.
    uint64_t m_seen = Haptics::Instance().RequestCount();
};

TEST_F(HapticManagerTest, FirstRequestOfARunPlays) {
    EXPECT_EQ(HapticManager::Instance(), &haptics);
    // The lowest float lies further back than the interval can reach, so the first request passes.
    EXPECT_EQ(haptics.hapticFeedbackCooldownTimeCheckpoint, std::numeric_limits<float>::lowest());
    haptics.Vibrate(HapticManager::HapticTypes::Success);
    EXPECT_EQ(Played(), 1u);
    EXPECT_DOUBLE_EQ(haptics.hapticFeedbackCooldownTimeCheckpoint, 0.25);
}

struct IntervalCase {
    const char* what;
    std::vector<double> gaps;  // seconds before each request after the first; 0: same frame
    int played;                // of all the requests, the first included
};

// Traced for gaps 0.05 and 0.05: the first request plays, the one at 0.05 s is dropped and leaves
// the checkpoint, and the one at 0.10 s is a full interval after the first and plays, giving 2.
TEST_F(HapticManagerTest, MinimumIntervalBetweenHaptics) {
    const IntervalCase cases[] = {
        {"0.1 s later plays", {0.1}, 2},
        {"0.099 s later is dropped", {0.099}, 1},
        {"same frame is dropped", {0.0}, 1},
        {"a dropped request does not move the checkpoint", {0.05, 0.05}, 2},
        {"two 0.1 s gaps play both", {0.1, 0.1}, 3},
        {"0.099 then 0.099: the second is 0.198 after the first", {0.099, 0.099}, 2},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.what);
        haptics.hapticFeedbackCooldownTimeCheckpoint = std::numeric_limits<float>::lowest();
        world.Step(0.25);
        // Called only to restart the tally; the result is not needed.
        Played();
        haptics.TriggerLightImpact();
        for (double gap : c.gaps) {
            if (gap > 0.0) {
                world.Step(gap);
            }
            haptics.TriggerLightImpact();
        }
        EXPECT_EQ(Played(), static_cast<uint64_t>(c.played));
    }
}

TEST_F(HapticManagerTest, SixFramesOfASixtiethPlayAgain) {
    haptics.Vibrate(HapticManager::HapticTypes::MediumImpact);
    Frames(5);
    haptics.Vibrate(HapticManager::HapticTypes::MediumImpact);
    EXPECT_EQ(Played(), 1u) << "5/60 s is under the interval";
    Frames(1);
    haptics.Vibrate(HapticManager::HapticTypes::MediumImpact);
    EXPECT_EQ(Played(), 1u) << "6/60 s is the interval";
}

// The interval runs on scaled game time, so at scale 0 no amount of real time ends it.
// TriggerVibrate is held back as well.
TEST_F(HapticManagerTest, TimeScaleZeroFreezesTheInterval) {
    haptics.Vibrate(HapticManager::HapticTypes::HeavyImpact);
    EXPECT_EQ(Played(), 1u);
    world.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) {
        world.Step(0.2);  // two real seconds in all
        haptics.Vibrate(HapticManager::HapticTypes::HeavyImpact);
        haptics.TriggerVibrate();
    }
    EXPECT_EQ(Played(), 0u);
    world.GetTime().SetTimeScale(1.0f);
    world.Step(0.1);
    haptics.Vibrate(HapticManager::HapticTypes::HeavyImpact);
    EXPECT_EQ(Played(), 1u);
}

TEST_F(HapticManagerTest, MuteDropsPatternsButNotPlainVibrations) {
    haptics.Mute();
    EXPECT_TRUE(haptics.Muted());
    haptics.Vibrate(HapticManager::HapticTypes::Selection);
    haptics.TriggerSelection();
    haptics.TriggerSuccess();
    haptics.TriggerWarning();
    haptics.TriggerFailure();
    haptics.TriggerLightImpact();
    haptics.TriggerMediumImpact();
    haptics.TriggerHeavyImpact();
    EXPECT_EQ(Played(), 0u);
    EXPECT_EQ(haptics.hapticFeedbackCooldownTimeCheckpoint, std::numeric_limits<float>::lowest())
        << "dropped requests leave the checkpoint alone";

    // The checkpoint is still untouched, so this plays despite the mute, and then sets the
    // checkpoint that stops the next call.
    haptics.TriggerVibrate();
    EXPECT_EQ(Played(), 1u);
    haptics.TriggerVibrate();  // same frame: the interval still holds for it
    EXPECT_EQ(Played(), 0u);
    haptics.TriggerDefault();
    haptics.TriggerDefault();  // neither mute nor interval
    EXPECT_EQ(Played(), 2u);

    haptics.UnMute();
    // Unmuting does not end the interval that TriggerVibrate started; this step does.
    world.Step(0.1);
    haptics.TriggerWarning();
    EXPECT_EQ(Played(), 1u);
}

TEST_F(HapticManagerTest, MinimumIntervalIsSceneData) {
    engine::DataReport report;
    ASSERT_TRUE(engine::FromJsonText(haptics, R"({"minTimeBetweenHaptic": 0.5})", report));
    haptics.TriggerSuccess();
    // 0.3 s is under the 0.5 s read from JSON. The next step makes 0.5 s since the first request,
    // as the dropped one did not restart the interval.
    world.Step(0.3);
    haptics.TriggerSuccess();
    EXPECT_EQ(Played(), 1u);
    world.Step(0.2);
    haptics.TriggerSuccess();
    EXPECT_EQ(Played(), 1u);
}

TEST_F(HapticManagerTest, ToggleMuteTwiceRestores) {
    for (bool start : {false, true}) {
        haptics.SetMuted(start);
        haptics.ToggleMute();
        EXPECT_EQ(haptics.Muted(), !start);
        haptics.ToggleMute();
        EXPECT_EQ(haptics.Muted(), start);
    }
}

TEST_F(HapticManagerTest, DeviceIsReleasedWhenDisabledAndBackWhenEnabled) {
    EXPECT_TRUE(Haptics::Instance().IsInitialized());
    haptics.SetEnabled(false);
    EXPECT_FALSE(Haptics::Instance().IsInitialized());
    haptics.SetEnabled(true);
    EXPECT_TRUE(Haptics::Instance().IsInitialized());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

// Uses the plain TestWorld, because HapticManagerTest creates a manager in its constructor and
// that one would already be the instance.
class HapticSingletonTest : public TestWorld {};

TEST_F(HapticSingletonTest, CreationMakesTheFirstOneTheInstanceAsARootObject) {
    engine::SceneObject& managers = Make("Managers");
    auto& first = Make("Haptics", &managers.GetTransform()).AddComponent<HapticManager>();
    EXPECT_EQ(first.GetTransform().Parent(), nullptr);  // no lookup needed for that
    // A later manager is left alone: it keeps its parent and is not destroyed, but it does not
    // become the instance.
    auto& second = Make("Haptics 2", &managers.GetTransform()).AddComponent<HapticManager>();
    EXPECT_EQ(HapticManager::Instance(), &first);
    EXPECT_EQ(second.GetTransform().Parent(), &managers.GetTransform());
    EXPECT_FALSE(second.IsDestroyed());
}

}  // namespace
