#include "game/level/LevelManager.h"
#include "game/race/SampleRaceLevel.h"
#include "support/CountAllocations.h"
#include "support/TestWorld.h"

namespace {

class RaceAllocationTest : public TestWorld {};

TEST_F(RaceAllocationTest, RidingFramesAllocateNothing) {
    auto& manager = Make("LevelManager").AddComponent<Devavuzavez::Core::LevelManager>();
    Frames(1);
    SampleRaceOptions options;
    options.autopilot = true;
    // On a curving track the physics rebuilds the riders' capsule shapes every step (their
    // world scale under rotation differs from the built one by rounding); the straight track
    // keeps that out, so what is counted is the riders' own frame.
    options.curves = false;
    BuildSampleRaceLevel(world, options);
    manager.StartLevel();
    // Up to speed, the wind on and the start smoke over, every pool grown; the first
    // obstacles are still ahead.
    Frames(150);
    const long before = testsupport::AllocationCount();
    Frames(30);
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
}

}  // namespace
