/*
 * Drives coroutines of a component through a test world, frame by frame, and checks when each kind
 * of wait resumes. A routine made by a Host method does nothing until StartRoutine runs it to its
 * first wait; after that it moves on as frames are stepped. The routines report through references
 * to the test's own variables, where a frame number of 0 means the wait has not ended. Disabling
 * or destroying the component ends its routines.
 */
#include "support/TestWorld.h"

#include <vector>

namespace {

class Host : public engine::Component {
public:
    // The coroutine keeps the reference itself, not a copy of the number, so the caller's variable
    // must outlive every later resume.
    engine::Routine CountFrames(int& counter) {
        while (true) {
            ++counter;
            co_await engine::NextFrame{};
        }
    }
    engine::Routine AfterGameSeconds(double seconds, uint64_t& frame) {
        co_await engine::WaitSeconds{seconds};
        frame = engine::Time::FrameCount();
    }
    engine::Routine AfterRealSeconds(double seconds, uint64_t& frame) {
        co_await engine::WaitRealSeconds{seconds};
        frame = engine::Time::FrameCount();
    }
    engine::Routine AtEndOfFrame(std::vector<uint64_t>& frames) {
        for (int i = 0; i < 3; ++i) {
            co_await engine::EndOfFrame{};
            frames.push_back(engine::Time::FrameCount());
        }
    }
    engine::Routine Child(std::vector<int>& steps) {
        steps.push_back(1);
        co_await engine::NextFrame{};
        steps.push_back(2);
    }
    engine::Routine Parent(std::vector<int>& steps) {
        steps.push_back(0);
        co_await Child(steps);
        steps.push_back(3);
    }
    engine::Routine WaitFor(bool& flag, bool& done) {
        co_await engine::WaitUntil{[&flag] { return flag; }};
        done = true;
    }
    engine::Routine Throws() {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
};

using RoutineTest = TestWorld;

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    auto& host = Make("Host").AddComponent<Host>();
    int counter = 0;
    engine::RoutineHandle handle = host.StartRoutine(host.CountFrames(counter));
    EXPECT_EQ(counter, 1);
    Frames(3);
    // One from the start itself and one for each of the three frames.
    EXPECT_EQ(counter, 4);
    host.StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(counter, 4);
}

struct WaitCase {
    double seconds;
    float timeScale;
    uint64_t expectedFrame;
};

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndAreFrameExact) {
    // The step is 1/60 s: 0.1 s takes 6 steps at scale 1 and 12 at half scale, and 1 s at double
    // scale takes 30. A wait of zero still resumes in frame 1, not within StartRoutine.
    const WaitCase cases[] = {{0.1, 1.0f, 6}, {0.1, 0.5f, 12}, {0.0, 1.0f, 1}, {1.0, 2.0f, 30}};
    for (const WaitCase& c : cases) {
        // A new world per case starts the frame count over.
        engine::World local;
        auto& host = local.CreateObject("Host").AddComponent<Host>();
        local.GetTime().SetTimeScale(c.timeScale);
        uint64_t frame = 0;
        host.StartRoutine(host.AfterGameSeconds(c.seconds, frame));
        local.StepFrames(40);
        EXPECT_EQ(frame, c.expectedFrame) << c.seconds << " s at scale " << c.timeScale;
    }
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
    auto& host = Make("Host").AddComponent<Host>();
    world.GetTime().SetTimeScale(0.0f);
    uint64_t gameFrame = 0;
    uint64_t realFrame = 0;
    host.StartRoutine(host.AfterGameSeconds(0.1, gameFrame));
    host.StartRoutine(host.AfterRealSeconds(0.1, realFrame));
    Frames(20);
    EXPECT_EQ(realFrame, 6u);
    EXPECT_EQ(gameFrame, 0u);
    EXPECT_DOUBLE_EQ(world.GetTime().GameTime(), 0.0);
}

TEST_F(RoutineTest, EndOfFrameResumesInTheSameFrame) {
    auto& host = Make("Host").AddComponent<Host>();
    std::vector<uint64_t> frames;
    host.StartRoutine(host.AtEndOfFrame(frames));
    Frames(3);
    // Awaiting again while a frame ends waits for the end of the next one, so no number appears
    // twice.
    EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItToFinish) {
    auto& host = Make("Host").AddComponent<Host>();
    std::vector<int> steps;
    host.StartRoutine(host.Parent(steps));
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    Frames(1);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    // Child ends in frame 1, but Parent goes on only in frame 2.
    Frames(1);
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, StopsWhenTheComponentIsDisabledOrDestroyed) {
    auto& host = Make("Host").AddComponent<Host>();
    int counter = 0;
    engine::RoutineHandle handle = host.StartRoutine(host.CountFrames(counter));
    host.SetEnabled(false);
    // False before any frame is stepped: disabling stops the routine at once.
    EXPECT_FALSE(handle.IsRunning());
    Frames(2);
    EXPECT_EQ(counter, 1);

    host.SetEnabled(true);
    handle = host.StartRoutine(host.CountFrames(counter));
    world.Destroy(host.GetSceneObject());
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, ConditionWaitsAndFailuresAreLogged) {
    auto& host = Make("Host").AddComponent<Host>();
    bool flag = false;
    bool done = false;
    host.StartRoutine(host.WaitFor(flag, done));
    Frames(3);
    EXPECT_FALSE(done);
    flag = true;
    Frames(1);
    EXPECT_TRUE(done);

    host.StartRoutine(host.Throws());
    // The throw comes after the first wait, so it happens inside the frame step, which logs it and
    // drops the routine instead of passing it on.
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, InactiveComponentStartsNoRoutine) {
    auto& host = Make("Host").AddComponent<Host>();
    host.SetEnabled(false);
    int counter = 0;
    EXPECT_FALSE(host.StartRoutine(host.CountFrames(counter)).IsRunning());
    EXPECT_EQ(counter, 0);
}

}  // namespace
