/*
 * Checks delayed actions, time freezes, gradual changes of the time scale and cooldowns, frame by
 * frame. A Host component runs the routines and records the time scale and frame time after each
 * frame's updates, so a test can compare whole sequences. Frames last 1/60 s of real time; game
 * time is that multiplied by the time scale, and much of what is tested is which of the two a wait
 * follows. The time scale is shared through engine::Time, so the fixture puts it back to 1 at the
 * end.
 */
#include "game/level/Cooldown.h"
#include "game/level/RoutineProcessorsCollection.h"
#include "game/level/TimeController.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Devavuzavez::Core::Cooldown;
using Devavuzavez::Core::RoutineProcessorsCollection;
using Devavuzavez::Core::TimeController;
using RPC = RoutineProcessorsCollection;

// Runs routines and notes, after every frame's updates, the time scale and frame time.
class Host : public engine::Component {
public:
    std::vector<float> scales;
    std::vector<float> deltas;
    void AfterUpdate() override {
        scales.push_back(engine::Time::TimeScale());
        deltas.push_back(engine::Time::DeltaTime());
    }
};

class TimeControlTest : public TestWorld {
protected:
    TimeControlTest() : host(Make("Host").AddComponent<Host>()) {}
    ~TimeControlTest() override { engine::Time::SetTimeScale(1.0f); }

    // Steps until the flag is set; returns the frame it was set in (0: not within limit).
    uint64_t FrameWhen(const bool& flag, int limit = 400) {
        for (int i = 0; i < limit && !flag; ++i) {
            Frames(1);
        }
        return flag ? world.GetTime().FrameCount() : 0;
    }

    Host& host;
};

// One delayed action: make wraps the given action in a routine, and frame is the number of the
// frame in which it has to run, counted from a new world.
struct DelayCase {
    const char* name;
    float timeScale;
    std::function<engine::Routine(std::function<void()>)> make;
    uint64_t frame;
};

TEST_F(TimeControlTest, DelayedActionsRunInTheExactFrame) {
    // Half a second is 30 frames at normal speed. At half speed a frame adds 1/120 s of game time,
    // so the game-time wait takes 60 frames while the real-time one still takes 30, and a
    // real-time wait passes even when the game is frozen.
    const DelayCase cases[] = {
        {"game seconds", 1.0f, [](auto a) { return RPC::InvokeAfter(0.5f, a); }, 30},
        {"game seconds, half speed", 0.5f, [](auto a) { return RPC::InvokeAfter(0.5f, a); }, 60},
        {"real seconds, half speed", 0.5f, [](auto a) { return RPC::InvokeAfterRealtime(0.5f, a); },
         30},
        {"real seconds, frozen", 0.0f, [](auto a) { return RPC::InvokeAfterRealtime(0.25f, a); },
         15},
        {"next frame", 1.0f, [](auto a) { return RPC::InvokeAfter(engine::NextFrame{}, a); }, 1},
        {"end of frame", 1.0f,
         [](auto a) { return RPC::InvokeAfterInline(engine::EndOfFrame{}, a); }, 1},
        {"wait instruction", 1.0f,
         [](auto a) { return RPC::InvokeAfterInline(engine::WaitSeconds{0.25}, a); }, 15},
        {"condition", 1.0f,
         [](auto a) {
             return RPC::InvokeAfter([] { return engine::Time::FrameCount() >= 10; }, a);
         },
         10},
        {"inline condition", 1.0f,
         [](auto a) {
             return RPC::InvokeAfterInline([] { return engine::Time::FrameCount() >= 12; }, a);
         },
         12},
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world per case starts its frame count at zero, so the expected frames are plain
        // numbers.
        engine::World fresh;
        auto& runner = fresh.CreateObject("Runner").AddComponent<Host>();
        uint64_t frame = 0;
        fresh.GetTime().SetTimeScale(c.timeScale);
        int runs = 0;
        runner.StartRoutine(c.make([&] { ++runs; }));
        for (int i = 0; i < 100 && runs == 0; ++i) {
            fresh.Step();
            frame = fresh.GetTime().FrameCount();
        }
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(frame, c.frame);
        // Steps on after the action has run, to see that it does not run again.
        fresh.StepFrames(5);
        EXPECT_EQ(runs, 1);
    }
}

TEST_F(TimeControlTest, AnEmptyActionIsSkippedAndAStoppedHostRunsNothing) {
    bool ran = false;
    host.StartRoutine(RPC::InvokeAfter(0.1f, nullptr));
    host.StartRoutine(RPC::InvokeAfter(0.2f, [&] { ran = true; }));
    Frames(3);
    // Three frames are 0.05 s, so the 0.2 s wait is still open here; disabling the host ends its
    // routines for good, and the further 20 frames bring nothing.
    host.SetEnabled(false);
    Frames(20);
    EXPECT_FALSE(ran);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(TimeControlTest, AFreezeOfThreeFramesThenNormalTime) {
    Frames(1);
    host.scales.clear();
    host.deltas.clear();
    // The whole number 3 counts frames; a float in this place, as in the test with 0.1f, counts
    // seconds. The scale changes inside StartRoutine, before any frame is stepped.
    host.StartRoutine(TimeController::TimeFreezeProcess(0.0f, 3));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    const double before = world.GetTime().GameTime();
    Frames(4);
    EXPECT_EQ(host.deltas, (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f / 60.0f}));
    EXPECT_DOUBLE_EQ(world.GetTime().GameTime(), before + 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TimeControlTest, AFreezeOfNoFramesEndsAtOnce) {
    // With no frames to wait for, the routine finishes inside StartRoutine and has already
    // restored the scale.
    host.StartRoutine(TimeController::TimeFreezeProcess(0.3f, 0));
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TimeControlTest, AFreezeInSecondsCountsRealTime) {
    host.StartRoutine(TimeController::TimeFreezeProcess(0.0f, 0.1f));
    Frames(7);
    // Six frames of 1/60 s make the 0.1 s; the scale is back for the seventh.
    EXPECT_EQ(host.deltas, (std::vector<float>{0, 0, 0, 0, 0, 0, 1.0f / 60.0f}));
}

TEST_F(TimeControlTest, ASlowDownFallsLinearlyInRealTimeAndEndsOnTarget) {
    Frames(1);
    host.scales.clear();
    int completions = 0;
    TimeController::ChangeTimeScale(host, 0.2f, 0.5f, [&] { ++completions; });
    bool done = false;
    // A second routine watches the completion count and sets the flag that FrameWhen waits for,
    // which can cost an extra frame.
    host.StartRoutine(RPC::InvokeAfter([&] { return completions > 0; }, [&] { done = true; }));
    const uint64_t start = world.GetTime().FrameCount();
    const uint64_t end = FrameWhen(done);
    ASSERT_NE(end, 0u);
    // The slowing does not slow itself: half a second of frames, whatever the scale.
    EXPECT_LE(end - start, 32u);
    EXPECT_GE(end - start, 30u);
    EXPECT_EQ(completions, 1);
    // Compared exactly: the change ends on the target itself and not on a rounded step near it.
    EXPECT_EQ(engine::Time::TimeScale(), 0.2f);
    // Stops before the samples that already show the target. For k = 0 the expected scale is 1 -
    // 0.8 / 30, about 0.973.
    for (size_t k = 0; k + 1 < host.scales.size() && host.scales[k + 1] > 0.2f; ++k) {
        // Frame k+1 after the start shows the scale for (k+1)/60 s of the 0.5 s.
        const float expected = 1.0f - 0.8f * static_cast<float>(k + 1) / 30.0f;
        EXPECT_NEAR(host.scales[k], expected, 1e-4f) << "frame " << k;
    }
    Frames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.2f);
}

TEST_F(TimeControlTest, ASlowDownOfNoDurationSetsTheTargetAtOnce) {
    int completions = 0;
    // Both the scale and the completion come within the call, without a frame in between.
    TimeController::ChangeTimeScale(host, 0.4f, 0.0f, [&] { ++completions; });
    EXPECT_EQ(engine::Time::TimeScale(), 0.4f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimeControlTest, ACurveShapesTheSlowDown) {
    Frames(1);
    host.scales.clear();
    TimeController::ChangeTimeScale(
        host, 0.0f, [](float s) { return s * s; }, 0.5f, nullptr);
    Frames(15);
    // Frame 15 of 30 shows t = 15/60 s: s = 0.5, curve 0.25.
    EXPECT_NEAR(host.scales[14], 0.75f, 1e-4f);
    // The change starts from about 0.75 and applies its first value at once. Unclamped, a curve
    // value of 7 would give 0.75 + 7 * 0.25 = 2.5 instead of 1.
    TimeController::ChangeTimeScale(
        host, 1.0f, [](float) { return 7.0f; }, 0.5f, nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);  // the curve's value is clamped to [0, 1]
}

TEST_F(TimeControlTest, ANewChangeOnTheSameComponentStopsThePreviousOne) {
    Frames(1);
    int first = 0;
    int second = 0;
    TimeController::ChangeTimeScale(host, 0.0f, 0.5f, [&] { ++first; });
    Frames(5);
    // Takes the place of the change begun five frames earlier, whose completion is then never
    // called.
    TimeController::ChangeTimeScale(host, 2.0f, 0.1f, [&] { ++second; });
    Frames(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);

    // On another component the earlier change is not stopped.
    auto& other = Make("Other").AddComponent<Host>();
    // Two hosts have a change running at the same time here, and both complete, so first goes to 1
    // and second to 2.
    TimeController::ChangeTimeScale(host, 0.5f, 0.2f, [&] { ++first; });
    TimeController::ChangeTimeScale(other, 0.5f, 0.1f, [&] { ++second; });
    Frames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    TimeController::ResetTimeScale();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(TimeControlTest, ACooldownCountsGameTimeFromItsLastReset) {
    Frames(600);  // game time 10 s
    ASSERT_NEAR(engine::Time::GameTime(), 10.0, 1e-4);
    Cooldown cooldown(2.0f, 10.0f);
    EXPECT_FLOAT_EQ(cooldown.TargetElapsedTime(), 2.0f);
    EXPECT_FLOAT_EQ(cooldown.ResetTime_(), 0.0f);
    EXPECT_TRUE(cooldown._Finished());  // counted from 0

    cooldown.Reset();
    EXPECT_FALSE(cooldown._Finished());
    EXPECT_NEAR(cooldown.GetTimeLeft(), 2.0f, 1e-4f);
    // 119 frames are about 1.983 s, just short of the 2 s; the next frame completes them.
    Frames(119);
    EXPECT_FALSE(cooldown._Finished());
    Frames(1);
    EXPECT_TRUE(cooldown._Finished());
    EXPECT_NEAR(cooldown.GetElapsedTime(), 2.0f, 1e-4f);

    cooldown.Reset(1.0f);
    EXPECT_FALSE(cooldown._Finished());
    cooldown.Finish();
    EXPECT_TRUE(cooldown._Finished());
    EXPECT_NEAR(cooldown.GetTimeLeft(), 0.0f, 1e-6f);
    Frames(30);
    // The time left is not held at zero: half a second after finishing it reads -0.5.
    EXPECT_NEAR(cooldown.GetTimeLeft(), -0.5f, 1e-4f);

    // A paused game does not run a cooldown down.
    cooldown.Reset();
    engine::Time::SetTimeScale(0.0f);
    // These 120 frames would use up the 2 s at normal speed, but at scale 0 they add no game time.
    Frames(120);
    EXPECT_FALSE(cooldown._Finished());
}

}  // namespace
