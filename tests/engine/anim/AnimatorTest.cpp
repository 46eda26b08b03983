/*
 * Checks the animation state machine, its clips and their file loading by driving them with fixed
 * time steps and reading back bone angles. The fixture supplies a body, a child arm and an
 * Animator. Tests build a controller in memory, hand it over with SetController, set parameters,
 * then call Evaluate, and only after that read the state name or the arm's pitch. The clip tests
 * sample tracks directly, without an Animator. The loading tests write JSON into a temporary
 * folder and look in the DataReport for the file name and the path of the faulty field.
 */
#include "engine/anim/Anim.h"
#include "engine/data/Data.h"
#include "engine/math/Euler.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace engine;

namespace {

// A clip turning one bone about x from 0 to `degrees` over one second.
AssetRef<AnimationClip> TurnClip(const std::string& path, float degrees, bool loop = true,
                                 float length = 1.0f) {
    auto clip = std::make_shared<AnimationClip>();
    clip->length = length;
    clip->loop = loop;
    ClipTrack track;
    track.path = path;
    track.property = ClipProperty::Rotation;
    // Both keys hold the same angle, so the bone sits at `degrees` from the first sample on. Tests
    // can then expect exact angles without working out how far the clip has played.
    track.keys = {{0.0f, glm::vec3(degrees, 0, 0)}, {length, glm::vec3(degrees, 0, 0)}};
    clip->tracks.push_back(track);
    return AssetRef<AnimationClip>("", clip);
}

AnimatorState State(const std::string& name, AssetRef<AnimationClip> clip) {
    AnimatorState state;
    state.name = name;
    state.clip = std::move(clip);
    return state;
}

// The threshold matters for comparing modes such as Equals; the trigger conditions here use If and
// leave it at 0.
AnimatorCondition Condition(const std::string& parameter, ConditionMode mode,
                            float threshold = 0.0f) {
    AnimatorCondition condition;
    condition.parameter = parameter;
    condition.mode = mode;
    condition.threshold = threshold;
    return condition;
}

float PitchOf(const Transform& transform) {
    glm::vec3 euler = QuatToEuler(transform.LocalRotation());
    // Brings angles above 180 into the negative range, so a slight backward tilt read as 350
    // becomes -10 and can be compared with EXPECT_NEAR near zero.
    return euler.x > 180.0f ? euler.x - 360.0f : euler.x;
}

// Every test gets a fresh Body with one child named "Arm". Clip tracks find their bone by that
// name, so renaming the child would leave the tracks in these tests without a target.
class AnimatorFixture : public TestWorld {
protected:
    AnimatorFixture()
        : root(Make("Body")),
          arm(Make("Arm", &root.GetTransform())),
          animator(root.AddComponent<Animator>()) {}

    // Idle (0 degrees) and Wave (60 degrees), reached from any state by triggers.
    std::shared_ptr<AnimatorController> TwoStates(float blend) {
        // No default state is named, and the tests rely on the layer starting in Idle, the first
        // state added.
        auto controller = std::make_shared<AnimatorController>();
        controller->AddParameter("Idle", AnimatorParameterType::Trigger);
        controller->AddParameter("Wave", AnimatorParameterType::Trigger);
        AnimatorLayer layer;
        layer.states.push_back(State("Idle", TurnClip("Arm", 0.0f)));
        layer.states.push_back(State("Wave", TurnClip("Arm", 60.0f)));
        // Each trigger shares its name with the state it leads to, so one string fills both the
        // target and the condition. `from` stays unset, which makes the transition open to every
        // state, including its own target.
        for (const char* to : {"Idle", "Wave"}) {
            AnimatorTransition transition;
            transition.to = to;
            transition.duration = blend;
            transition.conditions.push_back(Condition(to, ConditionMode::If));
            layer.transitions.push_back(transition);
        }
        controller->layers.push_back(layer);
        return controller;
    }

    // Declaration order matters: members are initialised in this order, and both the arm and the
    // animator are made from root.
    SceneObject& root;
    SceneObject& arm;
    Animator& animator;
};

TEST(AnimatorHashTest, IdsComeFromNamesAndDifferByName) {
    EXPECT_EQ(Animator::NameToId("Ride"), Animator::NameToId(std::string("Ride")));
    EXPECT_NE(Animator::NameToId("TurnLeft"), Animator::NameToId("TurnRight"));
}

TEST_F(AnimatorFixture, TriggerCrossFadesBetweenStatesOverTheBlendTime) {
    animator.SetController(TwoStates(0.5f));
    // A step of zero time still enters the first state and writes its pose, giving the blend a
    // known start at 0 degrees.
    animator.Evaluate(0.0f);
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 0.0f, 1e-3f);

    animator.SetTrigger("Wave");
    // The trigger is taken in this same step, and its whole 0.25 s counts towards the 0.5 s blend:
    // halfway from 0 to 60 degrees is 30.
    animator.Evaluate(0.25f);  // half the blend
    EXPECT_TRUE(animator.IsInTransition(0));
    EXPECT_EQ(animator.CurrentStateName(0), "Wave");
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 30.0f, 0.5f);
    // GetBool also reads triggers, so false here shows that taking the transition cleared it.
    EXPECT_FALSE(animator.GetBool(Animator::NameToId("Wave"))) << "the trigger is used up";

    // The two steps add up to the full 0.5 s, so the blend ends exactly here and only Wave's 60
    // degrees remain.
    animator.Evaluate(0.25f);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 60.0f, 1e-3f);
}

TEST_F(AnimatorFixture, TriggerForTheStateAlreadyPlayingIsUsedUpWithoutRestart) {
    animator.SetController(TwoStates(0.0f));
    animator.SetTrigger("Wave");
    animator.Evaluate(0.1f);
    animator.Evaluate(0.3f);
    // Wave has played about 0.4 s by now. A restart would throw the time back to 0.1 at most,
    // while carrying on gives 0.5, still short of the clip's 1 s length.
    const float played = animator.CurrentStateTime(0);
    animator.SetTrigger("Wave");
    animator.Evaluate(0.1f);
    EXPECT_NEAR(animator.CurrentStateTime(0), played + 0.1f, 1e-5f);
    EXPECT_FALSE(animator.GetBool(Animator::NameToId("Wave")));
    // A stale trigger would otherwise fire later, out of turn.
    animator.SetTrigger("Idle");
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(0), "Idle");
}

TEST_F(AnimatorFixture, UnknownParametersAndResetTriggersChangeNothing) {
    animator.SetController(TwoStates(0.0f));
    animator.SetTrigger("NoSuchParameter");
    // Setting an id that the controller never declared must not create a parameter: the later read
    // gives 0, not 3.
    animator.SetInteger(Animator::NameToId("Nothing"), 3);
    animator.SetTrigger("Wave");
    animator.ResetTrigger("Wave");
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(0), "Idle");
    EXPECT_EQ(animator.GetInteger(Animator::NameToId("Nothing")), 0);
}

TEST_F(AnimatorFixture, IntegerConditionsAndExitTimesChooseTheNextState) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Variant", AnimatorParameterType::Int);
    AnimatorLayer layer;
    layer.states.push_back(State("Start", TurnClip("Arm", 0.0f)));
    layer.states.push_back(State("A", TurnClip("Arm", 10.0f)));
    layer.states.push_back(State("B", TurnClip("Arm", 20.0f, false, 0.5f)));
    AnimatorTransition toA;
    toA.from = "Start";
    toA.to = "A";
    toA.duration = 0.0f;
    toA.conditions.push_back(Condition("Variant", ConditionMode::Equals, 1.0f));
    // Copying toA keeps the same source state, zero blend and parameter, so the two transitions
    // differ only in target and in the number they compare with, 1 or 2.
    AnimatorTransition toB = toA;
    toB.to = "B";
    toB.conditions[0].threshold = 2.0f;
    AnimatorTransition backAfterB;  // when B has played through
    backAfterB.from = "B";
    backAfterB.to = "Start";
    backAfterB.duration = 0.0f;
    backAfterB.hasExitTime = true;
    // Exit time counts in clip lengths, not seconds: B lasts 0.5 s, so 1.0 means after half a
    // second.
    backAfterB.exitTime = 1.0f;
    layer.transitions = {toA, toB, backAfterB};
    controller->layers.push_back(layer);
    animator.SetController(controller);

    animator.SetInteger("Variant", 2);
    animator.Evaluate(0.1f);
    EXPECT_EQ(animator.CurrentStateName(0), "B");
    // Takes away B's own condition before B ends. With Variant still at 2, Start would lead
    // straight back to B.
    animator.SetInteger("Variant", 0);
    animator.Evaluate(0.3f);
    EXPECT_EQ(animator.CurrentStateName(0), "B") << "not yet played through";
    // B's time goes 0.1, 0.4, then 0.6 s; only the last passes its 0.5 s length and lets the
    // exit-time transition fire.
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
    // A copy of the clip is needed because a second track is added to it. The track is likewise
    // copied by value before push_back, which may move the vector's elements.
    auto both = std::make_shared<AnimationClip>(*TurnClip("Arm", 20.0f));
    ClipTrack legTrack = both->tracks[0];
    legTrack.path = "Leg";
    both->tracks.push_back(legTrack);
    base.states.push_back(State("Base", AssetRef<AnimationClip>("", both)));
    AnimatorLayer upper;
    upper.weight = 0.5f;
    upper.mask = {"Arm"};
    auto over = std::make_shared<AnimationClip>(*TurnClip("Arm", 60.0f));
    ClipTrack overLeg = over->tracks[0];
    overLeg.path = "Leg";
    over->tracks.push_back(overLeg);  // outside the mask: ignored
    upper.states.push_back(State("Over", AssetRef<AnimationClip>("", over)));
    // Order sets the precedence: the later layer is laid over the pose left by the earlier one,
    // and its index 1 is what SetLayerWeight uses below.
    controller->layers = {base, upper};
    animator.SetController(controller);

    animator.Evaluate(0.1f);
    // The arm is in the mask, so it goes half of the way from 20 to 60 degrees, which is 40. The
    // leg is outside it and keeps the base layer's 20.
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 40.0f, 0.5f);
    EXPECT_NEAR(PitchOf(leg.GetTransform()), 20.0f, 1e-3f);
    animator.SetLayerWeight(1, 0.0f);
    animator.Evaluate(0.1f);
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 20.0f, 1e-3f);
}

TEST_F(AnimatorFixture, RunsInAfterUpdateEveryFrame) {
    animator.SetController(TwoStates(0.0f));
    animator.SetTrigger("Wave");
    // Nothing calls Evaluate here; the frame itself must drive the animator. With no blend and a
    // constant clip, one frame is enough to reach 60 whatever its length.
    Frames(1);
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 60.0f, 1e-3f);
}

TEST(AnimationClipTest, SamplesLinearSmoothAndStepKeys) {
    ClipTrack track;
    track.keys = {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(10.0f)}};
    struct Case {
        ClipInterpolation interpolation;
        float at;
        float expected;
    };
    // Smooth eases with 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10 gives
    // 1.5625. Step keeps the earlier key's value until the next key, so 0.75 still gives 0. Times
    // before the first key or after the last clamp to that key's value.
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
    // Looping is the default, so 5 s into a 2 s clip wraps twice and lands at 1 s; the one-shot
    // case below clamps to 2.
    EXPECT_NEAR(clip.LocalTime(5.0f), 1.0f, 1e-5f);
    clip.loop = false;
    EXPECT_NEAR(clip.LocalTime(5.0f), 2.0f, 1e-5f);
}

void Write(const TempFolder& folder, const std::string& path, const std::string& text) {
    // An output stream does not create folders, so the parent must exist first. The stream in the
    // next statement is a temporary, closed and flushed when that statement ends, so a load right
    // after sees the whole text.
    std::filesystem::create_directories((folder / path).parent_path());
    std::ofstream(folder / path) << text;
}

TEST(AnimationClipTest, BadClipsNameTheFileAndThePlaceOfTheFault) {
    struct Case {
        const char* fields;
        const char* where;
    };
    // Each case breaks one rule: a length above zero, at least one key, three numbers per value,
    // key times that do not run backwards, and a known property name. For keys out of order, the
    // later one (index 1) is blamed.
    const Case cases[] = {
        {R"({"length": 0})", "/fields/length"},
        {R"({"tracks": [{"path": "A", "keys": []}]})", "/fields/tracks/0/keys"},
        {R"({"tracks": [{"path": "A", "keys": [{"time": 0, "value": [0, 0]}]}]})",
         "/fields/tracks/0/keys/0/value"},
        {R"({"tracks": [{"path": "A", "keys": [{"time": 1}, {"time": 0}]}]})",
         "/fields/tracks/0/keys/1/time"},
        {R"({"tracks": [{"path": "A", "property": "Colour"}]})", "/fields/tracks/0/property"},
    };
    int n = 0;
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string name = "animations/bad" + std::to_string(n++) + ".json";
        Write(folder, name,
              std::string(R"({"type": "AnimationClip", "fields": )") + c.fields + "}");
        AssetDatabase assets(folder.Path());
        DataReport report;
        EXPECT_EQ(AnimationClip::Load(assets, name, report), nullptr) << c.fields;
        EXPECT_TRUE(report.Contains(name)) << report.ToString();
        EXPECT_TRUE(report.Contains(c.where)) << report.ToString();
    }
}

TEST(AnimatorControllerTest, LoadsFromFilesAndNamesBadStatesAndParameters) {
    TempFolder folder;
    Write(folder, "animations/Wave.json", R"({"type": "AnimationClip", "fields": {
        "name": "Wave", "length": 1, "tracks": [{"path": "Arm", "keys": [
            {"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [90, 0, 0]}]}]}})");
    // The transition from "Any" has zero duration, and Kind's default of 2 is read back below
    // without ever being set. The Wave track names no property, so the pitch check also relies on
    // rotation being the default.
    Write(folder, "animations/Body.json", R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Go", "type": "Trigger"},
                       {"name": "Kind", "type": "Int", "defaultInt": 2}],
        "layers": [{"name": "Base", "defaultState": "Rest",
            "states": [{"name": "Rest"}, {"name": "Wave", "clip": "animations/Wave.json"}],
            "transitions": [{"from": "Any", "to": "Wave", "duration": 0,
                             "conditions": [{"parameter": "Go", "mode": "If"}]}]}]}})");
    Write(folder, "animations/Escape.json", R"({"type": "AnimatorController", "fields": {
        "layers": [{"states": [{"name": "S", "clip": "../outside.json"}]}]}})");
    // Two separate faults sit in one controller, and both must show up in one report, so the
    // loader has to carry on after the first.
    Write(folder, "animations/BadNames.json", R"({"type": "AnimatorController", "fields": {
        "layers": [{"states": [{"name": "S"}], "transitions": [
            {"to": "Missing", "hasExitTime": true},
            {"to": "S", "conditions": [{"parameter": "Nope"}]}]}]}})");

    AssetDatabase assets(folder.Path());
    DataReport report;
    auto controller = AnimatorController::Load(assets, "animations/Body.json", report);
    ASSERT_NE(controller, nullptr) << report.ToString();
    World world;
    SceneObject& body = world.CreateObject("Body");
    SceneObject& arm = world.CreateObject("Arm", &body.GetTransform());
    Animator& animator = body.AddComponent<Animator>();
    animator.SetController(controller);
    EXPECT_EQ(animator.GetInteger(Animator::NameToId("Kind")), 2);
    animator.SetTrigger("Go");
    // Wave is entered at once and gets the whole 0.5 s step, which puts it halfway from 0 to 90
    // degrees.
    animator.Evaluate(0.5f);
    EXPECT_NEAR(PitchOf(arm.GetTransform()), 45.0f, 0.5f);

    // Reports accumulate across loads, so each one is cleared first; otherwise a match could come
    // from an earlier file.
    report.Clear();
    EXPECT_EQ(AnimatorController::Load(assets, "animations/Escape.json", report), nullptr);
    EXPECT_TRUE(report.Contains("/fields/layers/0/states/0/clip")) << report.ToString();
    report.Clear();
    EXPECT_EQ(AnimatorController::Load(assets, "animations/BadNames.json", report), nullptr);
    EXPECT_TRUE(report.Contains("/fields/layers/0/transitions/0/to")) << report.ToString();
    EXPECT_TRUE(report.Contains("/fields/layers/0/transitions/1/conditions/0/parameter"))
        << report.ToString();
}

TEST(AnimatorControllerTest, TheShippedRiderMachinesLoad) {
    // One report is shared by all three loads, so the final Ok check covers every file. These come
    // from the main asset database, not a temporary folder, so the project's own assets must be
    // reachable when the test runs.
    DataReport report;
    for (const char* path :
         {"animations/Rider.controller.json", "animations/RiderTargets.controller.json"}) {
        EXPECT_NE(AnimatorController::Load(AssetDatabase::Main(), path, report), nullptr) << path;
    }
    EXPECT_NE(AnimationClip::Load(AssetDatabase::Main(), "animations/WheelSpin.json", report),
              nullptr);
    EXPECT_TRUE(report.Ok()) << report.ToString();
}

TEST_F(AnimatorFixture, SingleClipPlayerPlaysStopsAndHoldsItsPose) {
    SceneObject& wheel = Make("Wheel");
    SceneObject& spokes = Make("Spokes", &wheel.GetTransform());
    auto spin = std::make_shared<AnimationClip>();
    spin->length = 1.0f;
    ClipTrack track;
    track.path = "Spokes";
    // Keys are blended as angles, not as orientations. 0 and 360 degrees are the same orientation,
    // so blending rotations would show no turn at all.
    track.keys = {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(360.0f, 0, 0)}};
    spin->tracks.push_back(track);
    Animation& player = wheel.AddComponent<Animation>(spin);
    player.Play();
    // Fifteen frames make a quarter of the one-second clip, so a frame is 1/60 s and the angle is
    // 360 × 0.25 = 90.
    Frames(15);  // a quarter turn
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(PitchOf(spokes.GetTransform()), 90.0f, 0.5f);
    player.Stop();
    // Had it kept playing, 25 frames would have brought the spokes to 150 degrees; staying at 90
    // shows that stopping neither advances nor resets the pose.
    Frames(10);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(PitchOf(spokes.GetTransform()), 90.0f, 0.5f);
}

}  // namespace
