/*
 * Runs fifty components that kill and recreate their tweens every frame, and checks that the
 * allocation count stops growing after a warm-up.
 */
#include "engine/tween/Tweens.h"
#include "support/CountAllocations.h"
#include "support/TestWorld.h"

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
        // The next Update does not kill this one, so the delayed calls of several frames overlap
        // for each bot.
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
    // Half a second is ten times the 0.05 s delay, so the number of waiting calls has levelled off
    // before counting starts.
    Frames(30);
    const long before = testsupport::AllocationCount();
    Frames(120);
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
}

}  // namespace
