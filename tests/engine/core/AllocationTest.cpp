/*
 * Runs a hundred components that together use an event, an endless routine and three per-frame
 * hooks, and checks that the 120 frames after a warm-up add nothing to the allocation count.
 */
#include "support/CountAllocations.h"
#include "support/TestWorld.h"

namespace {

class Busy : public engine::Component {
public:
    void Update() override { OnTick.Invoke(1); }
    void AfterUpdate() override { ++late; }
    void FixedStep() override { ++fixed; }
    // Never finishes, so the routines keep passing through all three kinds of wait while the
    // frames are being measured.
    engine::Routine Loop() {
        while (true) {
            co_await engine::NextFrame{};
            co_await engine::WaitSeconds{0.05};
            co_await engine::EndOfFrame{};
        }
    }
    void Count(int value) { ticks += value; }
    engine::Event<int> OnTick;
    int ticks = 0;
    int late = 0;
    int fixed = 0;
};

using AllocationTest = TestWorld;

TEST_F(AllocationTest, SteadyStateFramesAllocateNothing) {
    for (int i = 0; i < 100; ++i) {
        auto& busy = Make("Busy").AddComponent<Busy>();
        busy.OnTick.Add(&busy, &Busy::Count);
        busy.StartRoutine(busy.Loop());
    }
    Frames(30);  // warm up: queues and pools reach their size
    const long before = testsupport::AllocationCount();
    Frames(120);
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
}

}  // namespace
