/*
 * Steps a small game world frame by frame and compares tweened values, callback counts and handle
 * states with results worked out from the easing formula. The tests except the last share a
 * fixture that owns the world and a float for tweens to drive. A test configures its tween first,
 * then advances frames, because apart from killing with completion it is the frame step that moves
 * values and fires callbacks. Durations are whole numbers of 1/60 s frames, so the finishing frame
 * is known and end values can be compared exactly, while values on the way mostly need a
 * tolerance.
 */
#include "engine/math/Euler.h"
#include "engine/math/VectorMath.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

#include <vector>

namespace {

using engine::Ease;
using engine::EaseValue;
using engine::Tween;

// Must equal the time step that Frames advances by, since the expected values are computed from
// it.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public TestWorld {
protected:
    // Bound while the fixture is constructed, which works because the base class has already built
    // the world by then.
    engine::TweenSystem& tweens = world.GetSystem<engine::TweenSystem>();

    // The getter and setter capture the fixture, so the tween reads its start from the member and
    // writes back to the same place. A test can therefore change the member while the tween waits
    // and see whether the change is picked up.
    Tween FloatTween(float end, float duration) {
        return engine::TweenTo<float>([this] { return value; }, [this](float v) { value = v; }, end,
                                      duration);
    }
    float value = 0.0f;
};

// Frames 1 to 29 are checked against the easing formula: frame 15 is t = 0.5, where OutQuad gives
// 0.75 and the value is 7.5. Frame 30 must land on exactly 10 and complete once, and the five
// frames after it must not complete again.
TEST_F(TweenTest, FloatTweenFollowsItsEasingFrameByFrameAndCompletesOnTime) {
    int completed = 0;
    int updates = 0;
    Tween tween =
        FloatTween(10.0f, 0.5f).OnComplete([&] { ++completed; }).OnUpdate([&] { ++updates; });
    EXPECT_TRUE(tween.IsAlive());
    for (int frame = 1; frame < 30; ++frame) {
        Frames(1);
        ASSERT_NEAR(value, 10.0f * EaseValue(Ease::OutQuad, frame * kFrame / 0.5f), 1e-3f)
            << "frame " << frame;
        ASSERT_EQ(completed, 0);
    }
    Frames(1);  // 30 frames of 1/60 s make the half second
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, 30);
    EXPECT_FALSE(tween.IsAlive());
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// The rider's body: each frame its Update kills the rotation tween and starts a new 0.2 s
// one towards the target, so the body closes the same share of the gap every frame.
class Leaner : public engine::Component {
public:
    // The restart relies on the new tween being advanced later in the same frame. If it first
    // moved a frame later, the next Update would kill it before it had done anything and the body
    // would never turn. On the first call the handle is still empty, so Kill does nothing.
    void Update() override {
        rotation.Kill();
        rotation = engine::TweenLocalRotation(body->GetTransform(), target, 0.2f);
    }
    engine::Handle<engine::SceneObject> body;
    glm::vec3 target{0.0f, 0.0f, 30.0f};
    Tween rotation;
};

TEST_F(TweenTest, RotationTweenRestartedEveryFrameClosesTheGapByTheFirstFrameShare) {
    auto& body = Make("Body");
    auto& leaner = Make("Rider").AddComponent<Leaner>();
    leaner.body = &body;
    // One frame is 1/12 of the 0.2 s duration, so the share is 1 - (11/12)^2, about 0.16. The gap
    // of 30 degrees shrinks to about 25.2 after one frame and 21.2 after two.
    const float share = EaseValue(Ease::OutQuad, kFrame / 0.2f);
    float expectedGap = 30.0f;
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1);
        expectedGap *= 1.0f - share;
        const float z = body.GetTransform().LocalEulerAngles().z;
        ASSERT_NEAR(30.0f - z, expectedGap, 2e-3f) << "frame " << frame;
        // Without the Kill in Update, a further tween would be added each frame and this count
        // would grow.
        ASSERT_EQ(tweens.ActiveCount(), 1u);
    }
    // The target changes: the body turns back without a jump.
    leaner.target = {0.0f, 0.0f, -10.0f};
    const float before = engine::DeltaAngle(0.0f, body.GetTransform().LocalEulerAngles().z);
    Frames(1);
    const float after = engine::DeltaAngle(0.0f, body.GetTransform().LocalEulerAngles().z);
    // After 40 frames the body stands near 29.97 degrees, so one frame towards -10 covers about
    // 0.16 of 39.97 and ends near 23.6. A jump to the new target would miss this by far.
    EXPECT_NEAR(after, before + (-10.0f - before) * share, 2e-3f);
}

// Both callbacks raise the same counter, so a count of zero rules out either one. The tween dies
// before its first frame, so the value must also stay at its start, even after Kill(true) and
// Complete on the dead handle.
TEST_F(TweenTest, KilledTweenNeverCallsBackAndDeadHandlesIgnoreEverything) {
    int calls = 0;
    Tween tween = FloatTween(5.0f, 0.2f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    tween.Kill();
    EXPECT_FALSE(tween.IsAlive());
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(value, 0.0f);
    // Everything on a dead or empty handle is a no-op.
    tween.Kill();
    tween.Kill(true);
    tween.Play();
    tween.Restart();
    tween.Complete();
    tween.ChangeValues(1.0f, 2.0f, 1.0f);
    Tween().Kill();
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndOnce) {
    int completed = 0;
    Tween tween = FloatTween(5.0f, 1.0f).OnComplete([&] { ++completed; });
    Frames(3);
    // Only 3 of 60 frames have run, so the exact end value can come only from the completing kill,
    // which also fires the callback within the call.
    tween.Kill(true);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsAlive());
    Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ReplayedTweenStartsFromItsNewStartValue) {
    int score = 0;
    std::vector<int> shown;
    int completed = 0;
    // Keeping the tween after it finishes is what allows the replays below. By default a finished
    // tween dies and its handle ignores later changes.
    Tween count = engine::TweenTo<int>([&] { return score; }, [&](int v) { score = v; }, 10, 0.3f)
                      .SetKillWhenDone(false)
                      .OnUpdate([&] { shown.push_back(score); })
                      .OnComplete([&] { ++completed; });
    Frames(18);
    EXPECT_EQ(score, 10);
    EXPECT_TRUE(count.IsAlive());
    EXPECT_TRUE(count.IsComplete());
    EXPECT_FALSE(count.IsPlaying());
    EXPECT_EQ(completed, 1);

    // Drops the values of the first run, which lie between 0 and 10 and would fail the range check
    // below.
    shown.clear();
    // The replay needs no Play call: new values alone set the finished tween going again, and its
    // completion callback fires a second time.
    count.ChangeValues(20, 30, 0.5f);
    Frames(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], 21);  // 20 + 10 * OutQuad(1/30) = 20.66
    Frames(29);
    EXPECT_EQ(score, 30);
    EXPECT_EQ(completed, 2);
    for (int v : shown) {
        EXPECT_GE(v, 20);
        EXPECT_LE(v, 30);
    }
    // Replaying towards a new end continues from where the count stands.
    count.ChangeEndValue(40, 0.1f);
    Frames(6);
    EXPECT_EQ(score, 40);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItRunsOut) {
    Tween tween = FloatTween(10.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    Frames(10);
    EXPECT_EQ(value, 0.0f);
    value = 4.0f;  // changed during the delay
    Frames(5);     // 15 frames = 0.25 s: the delay is over, the tween starts from 4
    EXPECT_NEAR(value, 4.0f, 1e-4f);
    // The delay does not count towards progress: 15 of the 30 tween frames give 0.5, and halfway
    // from 4 to 10 is 7. A start value read at creation would give 5 instead.
    Frames(15);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    EXPECT_NEAR(tween.Progress(), 0.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween tween = FloatTween(10.0f, 0.5f).SetEase(Ease::Linear);
    Frames(6);
    tween.Pause();
    const float held = value;
    // The pause lasts as long as the whole tween, so time leaking through would show. The 6 frames
    // before it and the 24 after it add up to the 30 needed.
    Frames(30);
    EXPECT_EQ(value, held);
    EXPECT_TRUE(tween.IsAlive());
    tween.Play();
    Frames(24);
    EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, TimeScaleSlowsGameTweensButNotRealTimeOnes) {
    float real = 0.0f;
    engine::TweenTo<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 0.5f)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale(true);
    FloatTween(1.0f, 0.5f).SetEase(Ease::Linear);
    int gameCalls = 0;
    int realCalls = 0;
    engine::DelayedCall(0.1f, [&] { ++gameCalls; });
    engine::DelayedCall(
        0.1f, [&] { ++realCalls; }, true);
    // At scale zero the game tween and the plain delayed call stand still, while the two that
    // ignore the scale keep going: 15 frames are 0.25 s, half of the real-time tween and past the
    // 0.1 s call. Back at scale one, the plain call needs its full 6 frames, as none of the frozen
    // time counted.
    world.GetTime().SetTimeScale(0.0f);
    Frames(15);
    EXPECT_EQ(value, 0.0f);
    EXPECT_NEAR(real, 0.5f, 1e-4f);
    EXPECT_EQ(gameCalls, 0);
    EXPECT_EQ(realCalls, 1);
    world.GetTime().SetTimeScale(1.0f);
    Frames(6);
    EXPECT_EQ(gameCalls, 1);
    EXPECT_EQ(realCalls, 1);
}

TEST_F(TweenTest, TweenDiesWithItsTargetObject) {
    auto& box = Make("Box");
    Tween move = engine::TweenLocalPosition(box.GetTransform(), {0, 5, 0}, 1.0f);
    int calls = 0;
    move.OnUpdate([&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 2);
    world.Destroy(box);  // takes effect at the end of the frame
    Frames(1);
    // The tween still updates in the frame of the destruction, because the object is removed only
    // at the frame's end. The handle reads dead straight afterwards.
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(move.IsAlive());
    Frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, CompletionCallbackMayReplaceItsOwnTween) {
    // The field-of-view kick: out, and on completion back in, into the same handle.
    auto& cameraObject = Make("Camera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 60.0f;
    Tween kick;
    // The callback captures the handle by reference, so it kills and replaces the tween that is
    // completing at that moment. The old tween's finish must not take the new one down with it.
    kick = engine::TweenFieldOfView(camera, 80.0f, 0.1f).OnComplete([&] {
        kick.Kill();
        kick = engine::TweenFieldOfView(camera, 60.0f, 0.2f);
    });
    Frames(6);
    // Still exactly 80, so the replacement has not advanced in the frame that created it, and its
    // 0.2 s take the next 12 frames.
    EXPECT_EQ(camera.fieldOfView, 80.0f);
    EXPECT_TRUE(kick.IsAlive());
    Frames(12);
    EXPECT_EQ(camera.fieldOfView, 60.0f);
    EXPECT_FALSE(kick.IsAlive());
}

// A turn of 360 degrees ends in the orientation it started from. The Euler path interpolates the
// angles and stands at 180 halfway, while the shortest path has no distance to cover and stays at
// the identity rotation.
TEST_F(TweenTest, EulerPathSpinsWhereTheShortestPathStays) {
    auto& spinner = Make("Spinner");
    auto& still = Make("Still");
    engine::TweenLocalRotation(spinner.GetTransform(), {0, 360, 0}, 1.0f, engine::RotatePath::Euler)
        .SetEase(Ease::Linear);
    engine::TweenLocalRotation(still.GetTransform(), {0, 360, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().y, 180.0f, 0.05f);
    EXPECT_NEAR(engine::Angle(still.GetTransform().LocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f,
                0.05f);
}

// The targets are world values, so the parent's turn and offset have to be cancelled out. Written
// as a local angle, 45 degrees would end at 135 in the world. Both tweens drive the same transform
// at once without disturbing each other.
TEST_F(TweenTest, WorldRotationAndPositionTweensWorkUnderARotatedParent) {
    auto& parent = Make("Parent");
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    parent.GetTransform().SetPosition({3, 0, 0});
    auto& child = Make("Child", &parent.GetTransform());
    engine::TweenRotation(child.GetTransform(), {0, 45, 0}, 0.2f);
    engine::TweenPosition(child.GetTransform(), {0, 0, 10}, 0.2f);
    Frames(12);
    EXPECT_NEAR(child.GetTransform().EulerAngles().y, 45.0f, 1e-2f);
    const glm::vec3 p = child.GetTransform().Position();
    EXPECT_NEAR(glm::length(p - glm::vec3(0, 0, 10)), 0.0f, 1e-4f);
}

TEST_F(TweenTest, PunchScaleSwingsAroundTheStartAndSettlesOnIt) {
    auto& text = Make("Text");
    text.GetTransform().SetLocalScale(glm::vec3(1.0f));
    engine::PunchScale(text.GetTransform(), glm::vec3(0.1f), 0.5f, 6, 1.0f);
    auto& stiff = Make("Stiff");
    engine::PunchScale(stiff.GetTransform(), glm::vec3(0.1f), 0.5f, 6, 0.0f);
    float highest = 1.0f;
    float lowest = 1.0f;
    float stiffLowest = 1.0f;
    // Samples 29 of the 30 frames, leaving the last for the exact check that the scale returns to
    // its start. The extremes begin at the start scale, so they record only departures from it.
    for (int frame = 0; frame < 29; ++frame) {
        Frames(1);
        const float x = text.GetTransform().LocalScale().x;
        highest = std::max(highest, x);
        lowest = std::min(lowest, x);
        stiffLowest = std::min(stiffLowest, stiff.GetTransform().LocalScale().x);
    }
    EXPECT_GT(highest, 1.05f);
    EXPECT_LE(highest, 1.1f);
    EXPECT_LT(lowest, 0.97f);  // elastic: swings past the start
    EXPECT_GE(stiffLowest, 1.0f - 1e-6f);
    Frames(1);
    EXPECT_EQ(text.GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, CurveEasingAndSnapping) {
    // The curve stays at zero for the first half, so after 29 of 60 frames the value has not moved
    // at all.
    const engine::FloatCurve late{{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}};
    FloatTween(10.0f, 1.0f).SetEase(late);
    Frames(29);
    EXPECT_EQ(value, 0.0f);
    Frames(31);
    EXPECT_EQ(value, 10.0f);

    glm::vec2 position{0.0f};
    engine::TweenTo<glm::vec2>([&] { return position; }, [&](glm::vec2 v) { position = v; },
                               glm::vec2(10.0f, -10.0f), 1.0f)
        .SetEase(Ease::Linear)
        .SetSnapping(true);
    Frames(7);  // 7/60 of the way: 1.1666
    // The negative component shows that snapping does not round down, since -1.1666 would then
    // become -2.
    EXPECT_EQ(position, glm::vec2(1.0f, -1.0f));
}

TEST_F(TweenTest, KillTweensOfTargetLeavesOthersRunning) {
    auto& a = Make("A");
    auto& b = Make("B");
    engine::TweenLocalScale(a.GetTransform(), 2.0f, 1.0f);
    engine::TweenLocalPositionX(a.GetTransform(), 3.0f, 1.0f);
    Tween other = engine::TweenLocalScale(b.GetTransform(), 2.0f, 1.0f);
    // Returns how many tweens it killed, whichever property they drive. They are not completed:
    // the scale and position of the first object stay at their start values.
    EXPECT_EQ(engine::KillTweensOf(a.GetTransform()), 2);
    Frames(60);
    EXPECT_EQ(a.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(a.GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(b.GetTransform().LocalScale(), glm::vec3(2.0f));
    EXPECT_FALSE(other.IsAlive());
}

TEST_F(TweenTest, ZeroDurationFinishesOnTheNextTweenPhase) {
    int completed = 0;
    // With no duration to divide by, the tween still has to reach its end value and complete
    // exactly once.
    FloatTween(3.0f, 0.0f).OnComplete([&] { ++completed; });
    Frames(1);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
}

TEST(TweenWithoutWorldTest, HandlesFromAGoneWorldReadDead) {
    Tween tween;
    {
        engine::World world;
        float v = 0.0f;
        tween = engine::TweenTo<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
        EXPECT_TRUE(tween.IsAlive());
    }
    EXPECT_FALSE(tween.IsAlive());
    // The handle outlives its world here, so Kill has to notice that and do nothing.
    tween.Kill();
    engine::World next;
    float w = 0.0f;
    engine::TweenTo<float>([&] { return w; }, [&](float x) { w = x; }, 1.0f, 1.0f);
    // Same slot and generation in a new world: still not the old tween.
    EXPECT_FALSE(tween.IsAlive());
}

}  // namespace
