/*
 * Checks that an animator whose body no camera may see keeps its state machine running while its
 * bones, IK pass and solver stand still. The fixture builds bodies with one arm and a shared
 * two-state controller, so the arm's pitch tells whether a pose was written, and SolveCounter
 * tells whether the later passes ran. Most tests set a body up, fire the Wave trigger, step frames
 * and then compare. Frame counts matter: Wave has to be past its half-second fade but short of its
 * one-second end whenever the pitch is expected to be high.
 */
#include "engine/anim/Anim.h"
#include "engine/core/Screen.h"
#include "engine/math/Euler.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

#include <string>

using namespace engine;

namespace {

// Counts the IK pass and the full-body solve an animator runs on its object.
class SolveCounter : public Component, public AnimatorIKListener, public PostAnimationSolver {
public:
    void OnAfterAnimationIK(int /*layerIndex*/) override { ++ikCalls; }
    void SolveAfterAnimation() override { ++solveCalls; }
    int ikCalls = 0;
    int solveCalls = 0;
};

// Angles above 180 are brought down by 360, so 359.9 reads as -0.1. Without this, a level arm with
// a tiny negative rotation would fail the checks against zero and pass those for more than 30.
float PitchOf(const Transform& transform) {
    const glm::vec3 euler = QuatToEuler(transform.LocalRotation());
    return euler.x > 180.0f ? euler.x - 360.0f : euler.x;
}

// Idle holds the arm level; Wave turns it from 0 to 90 degrees over a second. "Wave" fades
// into it over half a second; at the end of Wave an exit time goes back to Idle.
std::shared_ptr<AnimatorController> WaveController() {
    // Makes a one-second clip with a key at each end. The track's path must match the name
    // MakeBody gives the arm, or the clip would move nothing.
    auto clip = [](float from, float to) {
        auto made = std::make_shared<AnimationClip>();
        made->length = 1.0f;
        made->loop = false;
        ClipTrack track;
        track.path = "Arm";
        track.property = ClipProperty::Rotation;
        track.keys = {{0.0f, glm::vec3(from, 0, 0)}, {1.0f, glm::vec3(to, 0, 0)}};
        made->tracks.push_back(track);
        return AssetRef<AnimationClip>("", made);
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Wave", AnimatorParameterType::Trigger);
    AnimatorLayer layer;
    AnimatorState idle;
    idle.name = "Idle";
    idle.clip = clip(0.0f, 0.0f);
    AnimatorState wave;
    wave.name = "Wave";
    wave.clip = clip(0.0f, 90.0f);
    layer.states = {idle, wave};
    AnimatorTransition toWave;
    toWave.to = "Wave";
    toWave.duration = 0.5f;
    AnimatorCondition condition;
    condition.parameter = "Wave";
    condition.mode = ConditionMode::If;
    toWave.conditions.push_back(condition);
    layer.transitions.push_back(toWave);
    AnimatorTransition back;
    back.from = "Wave";
    back.to = "Idle";
    // An exit time of 1 on a one-second clip means the state is left after about 60 frames, with
    // no condition needed.
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    layer.transitions.push_back(back);
    controller->layers.push_back(layer);
    return controller;
}

// A camera at the origin looking down +z, and bodies whose one arm carries a small cube.
class AnimatorCullingFixture : public TestWorld {
protected:
    // `controller` is declared before `camera`, so it is built first. The camera belongs to the
    // world; the fixture only keeps a reference.
    AnimatorCullingFixture() : camera(Make("Camera").AddComponent<Camera>()) {
        Screen::Of(world).SetSize({400, 800});
        camera.GetSceneObject().SetTag("MainCamera");
    }

    // Plain pointers into objects the world owns. They are valid only while those objects live,
    // which matters in the NoRenderer case.
    struct Body {
        SceneObject* root;
        Transform* arm;
        Animator* animator;
        SolveCounter* counter;
        MeshRenderer* mesh;
    };

    // The arm and its renderer are in place before the animator is added and given its controller.
    // All bodies share that one controller, yet each has its own trigger and state.
    Body MakeBody(AnimatorCullingMode mode, const glm::vec3& position) {
        SceneObject& root = Make("Body");
        root.GetTransform().SetPosition(position);
        SceneObject& arm = Make("Arm", &root.GetTransform());
        auto& mesh = arm.AddComponent<MeshRenderer>(Mesh::Cube(glm::vec3(0.1f)));
        auto& animator = root.AddComponent<Animator>();
        animator.cullingMode = mode;
        animator.SetController(controller);
        auto& counter = root.AddComponent<SolveCounter>();
        return {&root, &arm.GetTransform(), &animator, &counter, &mesh};
    }

    // Where a point `pixels` beyond the right edge of the screen lies, 10 units ahead.
    glm::vec3 BeyondRightEdge(float pixels) const {
        // On the 400x800 screen, 60 pixels gives the screen point (460, 400) at depth 10.
        const glm::vec2 size(camera.PixelSize());
        return camera.ScreenToWorldPoint({size.x + pixels, size.y * 0.5f, 10.0f});
    }

    std::shared_ptr<AnimatorController> controller = WaveController();
    Camera& camera;
};

TEST_F(AnimatorCullingFixture, UnseenBodyKeepsItsStateMachineButLeavesItsBonesAlone) {
    const glm::vec3 offScreen(200.0f, 0.0f, 10.0f);
    Body always = MakeBody(AnimatorCullingMode::AlwaysAnimate, offScreen);
    Body culled = MakeBody(AnimatorCullingMode::CullUpdateTransforms, offScreen);
    // Lets the culling decision settle before the counters are read as a baseline.
    Frames(2);
    EXPECT_FALSE(always.animator->PoseCulled());
    EXPECT_TRUE(culled.animator->PoseCulled());
    const int ikBefore = culled.counter->ikCalls;
    const int solvesBefore = culled.counter->solveCalls;

    for (Body* body : {&always, &culled}) {
        body->animator->SetTrigger("Wave");
    }
    Frames(36);  // 0.6 s: the fade is over, Wave plays on
    for (const Body* body : {&always, &culled}) {
        SCOPED_TRACE(body == &always ? "always" : "culled");
        EXPECT_EQ(body->animator->CurrentStateName(0), "Wave");
        EXPECT_FALSE(body->animator->IsInTransition(0));
        EXPECT_FALSE(body->animator->GetBool(Animator::NameToId("Wave")));  // used up
    }
    // Both animators were triggered between the same two frames, so their clocks must agree
    // although only one writes bones.
    EXPECT_FLOAT_EQ(culled.animator->CurrentStateTime(0), always.animator->CurrentStateTime(0));
    // At about 0.6 s the arm is near 54 degrees (0.6 of 90), well clear of the threshold.
    EXPECT_GT(PitchOf(*always.arm), 30.0f);
    EXPECT_NEAR(PitchOf(*culled.arm), 0.0f, 1e-3f);
    EXPECT_EQ(culled.counter->ikCalls, ikBefore);
    EXPECT_EQ(culled.counter->solveCalls, solvesBefore);
    // This count starts at the body's creation, so the two settling frames are included along with
    // the 36.
    EXPECT_GT(always.counter->ikCalls, 36);

    // The exit time still fires while unseen.
    Frames(30);
    // By now 66 frames, or 1.1 s, have passed since the trigger, which is beyond Wave's one-second
    // exit time.
    EXPECT_EQ(culled.animator->CurrentStateName(0), "Idle");
    EXPECT_EQ(always.animator->CurrentStateName(0), "Idle");
}

TEST_F(AnimatorCullingFixture, BodyComingIntoViewIsPosedThatSameFrame) {
    const glm::vec3 offScreen(-200.0f, 0.0f, 10.0f);
    Body always = MakeBody(AnimatorCullingMode::AlwaysAnimate, offScreen);
    Body culled = MakeBody(AnimatorCullingMode::CullUpdateTransforms, offScreen);
    Frames(1);
    for (Body* body : {&always, &culled}) {
        body->animator->SetTrigger("Wave");
    }
    Frames(40);
    // Ends the test if the arm has already moved, since the match after the move into view would
    // then prove nothing.
    ASSERT_NEAR(PitchOf(*culled.arm), 0.0f, 1e-3f);
    const int solvesBefore = culled.counter->solveCalls;

    // The move comes before a single step, so visibility must be decided and the pose written
    // within that same frame. The solver count has to rise by exactly one.
    culled.root->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});
    Frames(1);
    EXPECT_FALSE(culled.animator->PoseCulled());
    EXPECT_NEAR(PitchOf(*culled.arm), PitchOf(*always.arm), 1e-3f);
    EXPECT_GT(PitchOf(*culled.arm), 30.0f);
    EXPECT_EQ(culled.counter->solveCalls, solvesBefore + 1);

    // Leaving the view again freezes the pose where it was last drawn.
    const float shown = PitchOf(*culled.arm);
    culled.root->GetTransform().SetPosition(offScreen);
    // Five frames bring the total to 46, about 0.77 s, so Wave is still raising the other arm.
    // Past 60 frames it would return to Idle and the last comparison would fail.
    Frames(5);
    EXPECT_TRUE(culled.animator->PoseCulled());
    EXPECT_NEAR(PitchOf(*culled.arm), shown, 1e-3f);
    EXPECT_GT(PitchOf(*always.arm), shown);
}

// Where the body and cameras are put, or what is taken away, before Wave is triggered. The switch
// in the test below carries each one out.
enum class Arrangement {
    Centred,
    InsideTheMargin,
    PastTheMargin,
    BehindTheCamera,
    CameraDisabled,
    SeenBySecondCamera,
    NoRenderer
};

// `name` becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct SeenCase {
    const char* name;
    Arrangement arrangement;
    bool seen;
};

// The fixture already is a gtest Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class AnimatorSeenTest : public AnimatorCullingFixture,
                         public ::testing::WithParamInterface<SeenCase> {};

TEST_P(AnimatorSeenTest, PosesOnlyWhatACameraMaySee) {
    Body body = MakeBody(AnimatorCullingMode::CullUpdateTransforms, {0.0f, 0.0f, 10.0f});
    // Every case starts with one frame in plain view, so the culled ones have to change from seen
    // to unseen.
    Frames(1);
    Transform& root = body.root->GetTransform();
    switch (GetParam().arrangement) {
        case Arrangement::Centred:
            break;
        case Arrangement::InsideTheMargin:
            // With the 200 pixels of the next case this brackets the margin: its width must lie
            // between the two, without being pinned to a value.
            root.SetPosition(BeyondRightEdge(60.0f));
            break;
        case Arrangement::PastTheMargin:
            root.SetPosition(BeyondRightEdge(200.0f));
            break;
        case Arrangement::BehindTheCamera:
            root.SetPosition({0.0f, 0.0f, -10.0f});
            break;
        case Arrangement::CameraDisabled:
            camera.SetEnabled(false);
            break;
        case Arrangement::SeenBySecondCamera: {
            // The first camera is off and the body stands behind it. The second is turned to look
            // down -z and has no MainCamera tag, so being seen must not depend on that tag.
            camera.SetEnabled(false);
            root.SetPosition({0.0f, 0.0f, -10.0f});
            SceneObject& back = Make("Back");
            back.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
            back.AddComponent<Camera>();
            break;
        }
        case Arrangement::NoRenderer:
            // The renderer sits on the arm, so this destroys the arm as well, and `body.arm` and
            // `body.mesh` must not be used afterwards. Rebind comes after the removal so that it
            // works on the hierarchy without the arm.
            world.DestroyAtOnce(body.mesh->GetSceneObject());
            body.animator->Rebind();
            break;
    }
    body.animator->SetTrigger("Wave");
    // 40 frames are about 0.67 s: the fade is over and Wave would have the arm near 60 degrees.
    Frames(40);
    EXPECT_EQ(body.animator->PoseCulled(), !GetParam().seen);
    EXPECT_EQ(body.animator->CurrentStateName(0), "Wave");
    // NoRenderer has no pitch check because its arm is gone.
    if (GetParam().seen) {
        EXPECT_GT(PitchOf(*body.arm), 30.0f);
    } else if (GetParam().arrangement != Arrangement::NoRenderer) {
        EXPECT_NEAR(PitchOf(*body.arm), 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorSeenTest,
    ::testing::Values(SeenCase{"Centred", Arrangement::Centred, true},
                      SeenCase{"InsideTheMargin", Arrangement::InsideTheMargin, true},
                      SeenCase{"PastTheMargin", Arrangement::PastTheMargin, false},
                      SeenCase{"BehindTheCamera", Arrangement::BehindTheCamera, false},
                      SeenCase{"CameraDisabled", Arrangement::CameraDisabled, false},
                      SeenCase{"SeenBySecondCamera", Arrangement::SeenBySecondCamera, true},
                      SeenCase{"NoRenderer", Arrangement::NoRenderer, false}),
    [](const ::testing::TestParamInfo<SeenCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorCullingFixture, AlwaysAnimatePosesWithoutAnyCamera) {
    Body body = MakeBody(AnimatorCullingMode::AlwaysAnimate, {0.0f, 0.0f, 10.0f});
    camera.SetEnabled(false);
    body.animator->SetTrigger("Wave");
    Frames(40);
    EXPECT_FALSE(body.animator->PoseCulled());
    EXPECT_GT(PitchOf(*body.arm), 30.0f);
    // No frame ran before these 40, so the total shows exactly one solve per frame.
    EXPECT_EQ(body.counter->solveCalls, 40);
}

}  // namespace
