#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts every allocation in this test executable, so that steady-state tween churn can be
// checked for allocating nothing.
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
// Every form the standard library may use, so that new and delete always pair up (the
// sanitizer checks that).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace {

// A bot: every frame it replaces its speed tween and its body tween.
class Churner : public engine::Component {
public:
    void Update() override {
        speedTween.Kill();
        speedTween = engine::TweenTo<float>([this] { return speed; },
                                            [this](float v) { speed = v; }, 25.0f, 2.0f)
                         .OnComplete([this] { ++arrived; });
        bodyTween.Kill();
        bodyTween = engine::TweenLocalRotation(GetTransform(), {10, 0, 5}, 0.2f);
        engine::DelayedCall(0.05f, [this] { ++calls; });
    }
    engine::Tween speedTween;
    engine::Tween bodyTween;
    float speed = 0.0f;
    int arrived = 0;
    int calls = 0;
};

using TweenAllocationTest = TestWorld;

TEST_F(TweenAllocationTest, ReplacingTweensEveryFrameAllocatesNothingOnceWarm) {
    for (int i = 0; i < 50; ++i) {
        Make("Bot").AddComponent<Churner>();
    }
    Frames(30);
    const long before = g_allocations.load();
    Frames(120);
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
