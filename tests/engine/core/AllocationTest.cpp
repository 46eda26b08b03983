#include "support/TestWorld.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every allocation in this test executable, so a steady-state frame can be checked
// for allocating nothing.
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

class Busy : public engine::Component {
public:
    void Update() override { OnTick.Invoke(1); }
    void LateUpdate() override { ++late; }
    void FixedUpdate() override { ++fixed; }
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
    const long before = g_allocations.load();
    Frames(120);
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
