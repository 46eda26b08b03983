#include "engine/anim/Anim.h"
#include "engine/math/Euler.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace engine;

namespace {

// A clip turning one bone about x from 0 to `degrees` over one second.
std::shared_ptr<AnimationClip> TurnClip(const std::string& path, float degrees, bool loop = true,
                                        float length = 1.0f) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    ClipTrack track;
    track.path = path;
    track.property = ClipProperty::Rotation;
    track.times = {0.0f, length};
    track.values = {glm::vec3(degrees, 0, 0), glm::vec3(degrees, 0, 0)};
    clip->tracks.push_back(track);
    return clip;
}

float PitchOf(const Transform& transform) {
    glm::vec3 euler = QuatToEuler(transform.LocalRotation());
    return euler.x > 180.0f ? euler.x - 360.0f : euler.x;
}

class AnimatorFixture : public TestWorld {
protected:
    AnimatorFixture()
        : root(Make("Body")),
          arm(Make("Arm", &root.GetTransform())),
          animator(root.AddComponent<Animator>()) {}

    // Idle (0 degrees) and Wave (60 degrees), reached from any state by triggers.
    std::shared_ptr<AnimatorController> TwoStates(float blend) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("Idle", AnimatorParameterType::Trigger);
        controller->AddParameter("Wave", AnimatorParameterType::Trigger);
        AnimatorLayer layer;
        layer.states.push_back({"Idle", TurnClip("Arm", 0.0f)});
        layer.states.push_back({"Wave", TurnClip("Arm", 60.0f)});
        for (int to = 0; to < 2; ++to) {
            AnimatorTransition transition;
            transition.to = to;
            transition.duration = blend;
            transition.conditions.push_back({to, ConditionMode::If, 0.0f});
            layer.transitions.push_back(transition);
        }
        controller->layers.push_back(layer);
        return controller;
    }

    SceneObject& root;
    SceneObject& arm;
    Animator& animator;
};

TEST(AnimatorHashTest, IdsComeFromNamesAndDifferByName) {
    EXPECT_EQ(Animator::StringToHash("Ride"), Animator::StringToHash(std::string("Ride")));
    EXPECT_NE(Animator::StringToHash("TurnLeft"), Animator::StringToHash("TurnRight"));
}

TEST_F(AnimatorFixture, TriggerCrossFadesBetweenStatesOverTheBlendTime) {
    animator.SetController(TwoStates(0.5f));
    animator.Evaluate(0.0f);
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 0.0f, 1e-3f);

    animator.SetTrigger("Wave");
    animator.Evaluate(0.25f);  // half the blend
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(animator.CurrentStateName(0), "Wave");
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 30.0f, 0.5f);
    EXPECT_FALSE(animator.GetBool(Animator::StringToHash("Wave"))) << "the trigger is used up";

    animator.Evaluate(0.25f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 60.0f, 1e-3f);
}

TEST_F(AnimatorFixture, TriggerForTheStateAlreadyPlayingIsUsedUpWithoutRestart) {
    animator.SetController(TwoStates(0.0f));
    animator.SetTrigger("Wave");
    animator.Evaluate(0.1f);
    animator.Evaluate(0.3f);
    const float played = animator.CurrentStateTime(0);
    animator.SetTrigger("Wave");
    animator.Evaluate(0.1f);
    EXPECT_NEAR(animator.CurrentStateTime(0), played + 0.1f, 1e-5f);
    EXPECT_FALSE(animator.GetBool(Animator::StringToHash("Wave")));
    // A stale trigger would otherwise fire later, out of turn.
    animator.SetTrigger("Idle");
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(0), "Idle");
}

TEST_F(AnimatorFixture, UnknownParametersAndResetTriggersChangeNothing) {
    animator.SetController(TwoStates(0.0f));
    animator.SetTrigger("NoSuchParameter");
    animator.SetInteger(Animator::StringToHash("Nothing"), 3);
    animator.SetTrigger("Wave");
    animator.ResetTrigger("Wave");
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(0), "Idle");
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("Nothing")), 0);
}

TEST_F(AnimatorFixture, IntegerConditionsAndExitTimesChooseTheNextState) {
    auto controller = std::make_shared<AnimatorController>();
    const int index = controller->AddParameter("Variant", AnimatorParameterType::Int);
    AnimatorLayer layer;
    layer.states.push_back({"Start", TurnClip("Arm", 0.0f)});
    layer.states.push_back({"A", TurnClip("Arm", 10.0f)});
    layer.states.push_back({"B", TurnClip("Arm", 20.0f, false, 0.5f)});
    AnimatorTransition toA;
    toA.from = 0;
    toA.to = 1;
    toA.duration = 0.0f;
    toA.conditions.push_back({index, ConditionMode::Equals, 1.0f});
    AnimatorTransition toB = toA;
    toB.to = 2;
    toB.conditions[0].threshold = 2.0f;
    AnimatorTransition backAfterB;  // when B has played through
    backAfterB.from = 2;
    backAfterB.to = 0;
    backAfterB.duration = 0.0f;
    backAfterB.hasExitTime = true;
    backAfterB.exitTime = 1.0f;
    layer.transitions = {toA, toB, backAfterB};
    controller->layers.push_back(layer);
    animator.SetController(controller);

    animator.SetInteger("Variant", 2);
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(0), "B");
    animator.SetInteger("Variant", 0);
    animator.Evaluate(0.3f);
    EXPECT_EQ(animator.CurrentStateName(0), "B") << "not yet played through";
    animator.Evaluate(0.2f);
    EXPECT_EQ(animator.CurrentStateName(0), "Start");
    animator.SetInteger("Variant", 1);
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(0), "A");
}

TEST_F(AnimatorFixture, SecondLayerOverridesTheFirstByItsWeightInsideItsMask) {
    SceneObject& leg = Make("Leg", &root.GetTransform());
    auto controller = std::make_shared<AnimatorController>();
    AnimatorLayer base;
    auto both = TurnClip("Arm", 20.0f);
    ClipTrack legTrack = both->tracks[0];
    legTrack.path = "Leg";
    both->tracks.push_back(legTrack);
    base.states.push_back({"Base", both});
    AnimatorLayer upper;
    upper.weight = 0.5f;
    upper.mask = {"Arm"};
    auto over = TurnClip("Arm", 60.0f);
    ClipTrack overLeg = over->tracks[0];
    overLeg.path = "Leg";
    over->tracks.push_back(overLeg);  // outside the mask: ignored
    upper.states.push_back({"Over", over});
    controller->layers = {base, upper};
    animator.SetController(controller);

    animator.Evaluate(0.1f);
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 40.0f, 0.5f);
    EXPECT_NEAR(PitchOf(leg.GetTransform()), 20.0f, 1e-3f);
    animator.SetLayerWeight(1, 0.0f);
    animator.Evaluate(0.1f);
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 20.0f, 1e-3f);
}

TEST_F(AnimatorFixture, RunsInLateUpdateEveryFrame) {
    animator.SetController(TwoStates(0.0f));
    animator.SetTrigger("Wave");
    Frames(1);
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 60.0f, 1e-3f);
}

TEST(AnimationClipTest, SamplesLinearSmoothAndStepKeys) {
    ClipTrack track;
    track.times = {0.0f, 1.0f};
    track.values = {glm::vec3(0.0f), glm::vec3(10.0f)};
    struct Case {
        ClipInterpolation interpolation;
        float at;
        float expected;
    };
    const Case cases[] = {
        {ClipInterpolation::Linear, 0.25f, 2.5f}, {ClipInterpolation::Smooth, 0.25f, 1.5625f},
        {ClipInterpolation::Step, 0.75f, 0.0f},   {ClipInterpolation::Linear, -1.0f, 0.0f},
        {ClipInterpolation::Linear, 3.0f, 10.0f},
    };
    for (const Case& c : cases) {
        track.interpolation = c.interpolation;
        EXPECT_NEAR(track.Sample(c.at).x, c.expected, 1e-4f) << "at " << c.at;
    }
}

TEST(AnimationClipTest, LoopingWrapsAndOneShotHoldsItsEnd) {
    AnimationClip clip;
    clip.length = 2.0f;
    EXPECT_NEAR(clip.LocalTime(5.0f), 1.0f, 1e-5f);
    clip.loop = false;
    EXPECT_NEAR(clip.LocalTime(5.0f), 2.0f, 1e-5f);
}

TEST(AnimationClipTest, BadClipsNameTheFileAndThePlaceOfTheFault) {
    struct Case {
        const char* json;
        const char* where;
    };
    const Case cases[] = {
        {R"({"tracks": []})", "/length"},
        {R"({"length": 1, "tracks": [{"keys": [[0, [0, 0, 0]]]}]})", "/tracks/0/path"},
        {R"({"length": 1, "tracks": [{"path": "A", "keys": [[0, [0, 0]]]}]})", "/tracks/0/keys/0"},
        {R"({"length": 1, "tracks": [{"path": "A", "keys": [[1, [0,0,0]], [0, [0,0,0]]]}]})",
         "/tracks/0/keys/1"},
        {R"({"length": 1, "tracks": [{"path": "A", "property": "colour", "keys": []}]})",
         "/tracks/0/property"},
        {R"({"length": 1, "tracks": )", "/"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(AnimationClip::FromJsonText(c.json, "clips/bad.json", error), nullptr) << c.json;
        EXPECT_NE(error.find("clips/bad.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

TEST(AnimatorControllerTest, LoadsFromFilesAndRejectsPathsLeavingTheAssets) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "animations");
    std::ofstream(folder / "animations/Wave.json") << R"({"name": "Wave", "length": 1, "tracks": [
              {"path": "Arm", "keys": [[0, [0, 0, 0]], [1, [90, 0, 0]]]}]})";
    std::ofstream(folder / "animations/Body.json") << R"({
        "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Kind", "type": "int", "default": 2}],
        "layers": [{"name": "Base", "defaultState": "Rest",
            "states": [{"name": "Rest"}, {"name": "Wave", "clip": "animations/Wave.json"}],
            "transitions": [{"from": "Any", "to": "Wave", "duration": 0,
                             "conditions": [{"parameter": "Go", "mode": "if"}]}]}]})";
    std::ofstream(folder / "animations/Escape.json") << R"({
        "layers": [{"states": [{"name": "S", "clip": "../outside.json"}]}]})";
    std::ofstream(folder / "animations/BadTransition.json") << R"({
        "layers": [{"states": [{"name": "S"}], "transitions": [{"to": "Missing", "exitTime": 1}]}]})";

    std::string error;
    auto controller =
        AnimatorController::LoadFile(folder.Path().string(), "animations/Body.json", error);
    ASSERT_NE(controller, nullptr) << error;
    World world;
    SceneObject& body = world.CreateObject("Body");
    SceneObject& arm = world.CreateObject("Arm", &body.GetTransform());
    Animator& animator = body.AddComponent<Animator>();
    animator.SetController(controller);
    EXPECT_EQ(animator.GetInteger(Animator::StringToHash("Kind")), 2);
    animator.SetTrigger("Go");
    animator.Evaluate(0.5f);
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 45.0f, 0.5f);

    EXPECT_EQ(AnimatorController::LoadFile(folder.Path().string(), "animations/Escape.json", error),
              nullptr);
    EXPECT_NE(error.find("/layers/0/states/0/clip"), std::string::npos) << error;
    EXPECT_EQ(AnimatorController::LoadFile(folder.Path().string(), "animations/BadTransition.json",
                                           error),
              nullptr);
    EXPECT_NE(error.find("/layers/0/transitions/0/to"), std::string::npos) << error;
    EXPECT_EQ(AnimatorController::LoadFile(folder.Path().string(), "../Body.json", error), nullptr);
}

TEST_F(AnimatorFixture, SingleClipPlayerPlaysStopsAndHoldsItsPose) {
    SceneObject& wheel = Make("Wheel");
    SceneObject& spokes = Make("Spokes", &wheel.GetTransform());
    auto spin = std::make_shared<AnimationClip>();
    spin->length = 1.0f;
    ClipTrack track;
    track.path = "Spokes";
    track.times = {0.0f, 1.0f};
    track.values = {glm::vec3(0.0f), glm::vec3(360.0f, 0, 0)};
    spin->tracks.push_back(track);
    Animation& player = wheel.AddComponent<Animation>(spin);
    player.Play();
    Frames(15);  // a quarter turn
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(PitchOf(spokes.GetTransform()), 90.0f, 0.5f);
    player.Stop();
    Frames(10);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(PitchOf(spokes.GetTransform()), 90.0f, 0.5f);
}

}  // namespace
