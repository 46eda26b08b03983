// Every component the scenes and level templates use survives the trip through a template:
// its fields are read from JSON, copied into an instance (references pointed at the copy's
// objects) and written back out unchanged.
#include "engine/data/Data.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "game/GameTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Sends component fields through a template and back, one component type per case. Each case pairs
// a type name with JSON fields; the parameterised test builds a small template around them, loads
// it, instantiates it, saves the copy and compares the result with the input. The comparison goes
// one way, from the expected fields to the saved ones. A separate test makes two copies of one
// template and checks that each copy's references stay within it.
struct Case {
    const char* type;
    const char* fields;  // JSON object
};

// Every member of `expected` is in `actual` with an equal value (objects may hold more).
void ExpectContains(const engine::Json& expected, const engine::Json& actual,
                    const std::string& where) {
    // Walks only the expected keys, so a case may list just some of a component's fields:
    // {"radius":1.5} still matches a saved object that also holds a center. Fields a case leaves
    // out are not checked.
    if (expected.is_object()) {
        ASSERT_TRUE(actual.is_object()) << where << ": " << actual.dump();
        for (const auto& [key, value] : expected.items()) {
            // A failed ASSERT returns from this call only, so the caller still goes on to the
            // sibling keys. It also keeps the lookup below from reading a key that is not there,
            // which a const object does not allow.
            ASSERT_TRUE(actual.contains(key)) << where << "/" << key << " missing";
            ExpectContains(value, actual[key], where + "/" + key);
        }
    } else if (expected.is_array()) {
        // Unlike objects, arrays must match in length, so a dropped or an added element fails. The
        // check also keeps the index below in range.
        ASSERT_TRUE(actual.is_array() && actual.size() == expected.size())
            << where << ": " << actual.dump();
        for (size_t i = 0; i < expected.size(); ++i) {
            ExpectContains(expected[i], actual[i], where + "/" + std::to_string(i));
        }
    } else if (expected.is_number()) {
        // Numbers are compared as doubles with a tolerance: a value such as 0.2 is not exact in a
        // float and may come back slightly changed, and 1 may come back as 1.0.
        ASSERT_TRUE(actual.is_number()) << where << ": " << actual.dump();
        EXPECT_NEAR(expected.get<double>(), actual.get<double>(), 1e-4) << where;
    } else {
        // Strings, booleans and null must match exactly, so a field given as null has to be
        // written back as null, not left out.
        EXPECT_EQ(expected, actual) << where;
    }
}

// Turns its arguments into JSON text: COLOR(1, 0.5, 0, 1) becomes {"r":1,"g":0.5,"b":0,"a":1}.
// Macros are not expanded inside a raw string, so the cases close the raw string before COLOR and
// open a new one after it; the compiler joins the pieces.
#define COLOR(r, g, b, a) "{\"r\":" #r ",\"g\":" #g ",\"b\":" #b ",\"a\":" #a "}"

// A reference field holds the name of an object in the template the test builds. "A" is the child
// that carries the target components, so a case that refers to a new kind of component needs that
// kind added to kTargets as well.
const Case kCases[] = {
    // Rendering.
    {"MeshRenderer", R"({"mesh":"Sphere","material":{"shader":"Lit","colors":{"_BaseColor":)" COLOR(
                         1, 0.5, 0, 1) R"(}},"drawOrder":2})"},
    {"Light",
     R"({"type":"Point","color":)" COLOR(1, 0.25, 0.5, 1) R"(,"intensity":2,"shadows":"Hard"})"},
    {"Camera", R"({"fieldOfView":50,"nearClipPlane":0.5,"farClipPlane":200,"orthographic":true,
       "orthographicSize":3,"backgroundColor":)" COLOR(0, 0.5, 1, 1) R"(,"depth":1})"},
    {"ParticleSystem",
     R"({"material":{"shader":"Particles"},"drawOrder":1,
       "main":{"duration":2,"loop":false,"startLifetime":{"min":0.5,"max":1},
               "startColor":{"mode":"TwoColors","color":)" COLOR(
         1, 0, 0, 1) R"(,"colorMax":)" COLOR(1, 1, 0, 1) R"(},
               "gravityModifier":1.5,"simulationSpace":"World","playOnAwake":false,"maxParticles":50},
       "emission":{"rateOverTime":5,"bursts":[{"time":0.25,"count":12,"cycleCount":2,"repeatInterval":0.5}]},
       "shape":{"shapeType":"Sphere","radius":2,"angle":10},
       "sizeOverLifetime":{"enabled":true,"startMultiplier":1,"endMultiplier":0.5}})"},
    {"TrailRenderer",
     R"({"time":2,"minVertexDistance":0.25,"startWidth":1,"endWidth":0.5,"emitting":false,
       "maxPoints":64,"colorGradient":{"mode":"Blend","colorKeys":[{"time":0,"color":{"r":1,"g":1,"b":1}},
       {"time":1,"color":{"r":0,"g":0,"b":1}}],"alphaKeys":[{"time":0,"alpha":1},{"time":1,"alpha":0}]}})"},
    {"SpriteRenderer",
     R"({"sprite":null,"color":)" COLOR(0.5, 0.5, 1, 1) R"(,"flipX":true,"drawOrder":3})"},
    {"SceneRenderSettings", R"({"fog":true,"fogColor":)" COLOR(0.25, 0.5, 0.75, 1) R"(,
       "fogStartDistance":10,"fogEndDistance":90,"sky":false,"skyExponent":1.5})"},
    // Physics.
    {"BoxCollider", R"({"center":[0,1,0],"isTrigger":true,"size":[2,3,4]})"},
    {"SphereCollider", R"({"center":[0,0.5,0],"radius":1.5})"},
    {"CapsuleCollider", R"({"radius":0.25,"height":1.5,"direction":2})"},
    {"MeshCollider", R"({"isTrigger":true})"},
    {"Rigidbody", R"({"movedByCode":true})"},
    // Cameras.
    {"VirtualCamera", R"({"priority":5,"follow":"A","followOffset":[0,5,-9],"followSpace":"Target",
       "followDamping":[0.5,0.25,0],"lookAt":"A","lookAtDamping":0.5,
       "lens":{"fieldOfView":40,"nearClipPlane":0.5,"farClipPlane":300}})"},
    {"CameraBrain", R"({"defaultBlend":{"style":"Linear","time":0.5},"ignoreTimeScale":true})"},
    {"ImpulseSource", R"({"impulseDefinition":{"rawSignal":"settings/impulses/light.json",
       "amplitudeGain":2,"frequencyGain":0.5,"timeGain":1.5},"defaultVelocity":[1,0,0]})"},
    {"ImpulseListener", R"({"gain":0.5})"},
    // Splines.
    {"SplinePath", R"({"points":[[0,0,0],[1,0,10],[0,2,20]]})"},
    {"SplineFollower", R"({"spline":"A","followSpeed":3,"follow":false,"applyRotation":false,
       "startDistance":2})"},
    {"SplineSnap", R"({"path":"A","distance":1,"offset":[1.5,0,0],"alignToPath":false})"},
    {"SplineRibbon", R"({"path":"A","width":4,"thickness":0.5,"offset":1,"height":0.25,
       "uvLength":2,"step":1,"buildCollider":false})"},
    // Managers.
    {"GameSettingsProvider", R"({"settings":"settings/VadivurarUrarerSettings.json"})"},
    {"LevelManager",
     R"({"GoToNextLevelOnLevelWin":false,"shouldCompleteLevelOnLevelComplete":true})"},
    {"TimeCounter", R"({"syncTimerWithLevelPlayBack":true,"format":"{0:00}","countDown":true,
       "defaultTimeInSeconds":30})"},
    {"InputManager", "{}"},
    {"InputPanel", R"({"swipeDistance":0.25})"},
    {"CameraManager", R"({"ActiveCamera":"A"})"},
    {"CameraTarget", R"({"UpdateMethod":"EveryPhysicsStep","Target":"A","LockX":true,"LockY":true,
       "LockZ":false,"FollowRotation":true})"},
    {"CameraImpulseController",
     R"({"impulseSource":"A","lightSignal":"settings/impulses/light.json",
       "mediumSignal":"settings/impulses/medium.json","heavySignal":"settings/impulses/heavy.json"})"},
    {"HapticManager", R"({"minTimeBetweenHaptic":0.25})"},
    {"AnalyticsAdapter", "{}"},
    {"AdsManager", R"({"editorInterstitialFrequncy":3,"androidSettings":{"interstitialFrequency":2,
       "adUnitId":"unit-a"},"iOSSettings":{"interstitialFrequency":4,"adUnitId":"unit-i"}})"},
    // Track objects.
    {"ObstacleBehaviour",
     R"({"targetParent":"A","hitEffect":"A","downgradeSpeedEffectDuration":0.75,
       "reboundDistancePerStep":0.2})"},
    {"BreakableObstacle",
     R"({"targetParent":"A","hitEffect":"A","crashedGo":"A","disableDuration":5,
       "disablingParent":"A","reboundDistancePerStep":0.25})"},
    {"SpeedUpZoneBehaviour", R"({"effectDuration":2,"maxSpeedMultiplier":1.75})"},
    {"FinishComponent", R"({"finishController":"A","offset":10})"},
    {"ObstacleSelector", R"({"obstacles":["A","."],"isRandomActivate":false})"},
    {"LookToTarget", R"({"canvas":null})"},
    {"SimpleRotation",
     R"({"rotationOverTime":[0,90,0],"rotationSpace":"World","rotateOnEnable":false})"},
    {"LevelBehaviour", R"({"finishCamera":"A"})"},
    // Shifters, told not to shift so that they stay to be written back.
    {"TransformPositionShifter", R"({"shiftOnStart":false,"autoDestroyOnshift":false,
       "range":{"Min":[-1,0,-2],"Max":[1,0,2]},"local":false})"},
    {"TransformRotationShifter", R"({"shiftOnStart":false,"range":{"Min":[0,-90,0],"Max":[0,90,0]},
       "space":"World"})"},
    {"TransformScaleShifter", R"({"shiftOnStart":false,"range":{"Min":[0,0,0],"Max":[1,1,1]},
       "uniformScaling":false})"},
    {"TransformPRSShifter", R"({"shiftOnStart":false,"positionRange":{"Min":[-1,0,0],"Max":[1,0,0]},
       "rotationRange":{"Min":[0,0,0],"Max":[0,180,0]},"localScaleRange":{"Min":[0,0,0],"Max":[0.5,0.5,0.5]},
       "local":false,"space":"World","uniformScaling":false})"},
    // Examples.
    {"CubeBumpLevelBehaviour", R"({"MoveSpeed":[0,0,4],"cube":"A","finishTransform":"A"})"},
    {"ShakyPlaneBehaviour", R"({"ImpulseType":"Heavy","meshRenderer":"A","popUpText":"+10",
       "scoreToAdd":25,"isFinish":true,"win":true,"rewardCount":3})"},
    {"ExampleChildPanel", "{}"},
};

// Serves both the parameterised test and the plain one below. GetParam() has a value only in the
// TEST_P body; the plain test must not call it.
class RoundTripTest : public TestWorld, public ::testing::WithParamInterface<Case> {
protected:
    RoundTripTest() { RegisterGameTypes(); }
};

// "A" carries one component of every kind the reference fields above point at.
constexpr const char* kTargets = R"([
    {"type":"SplinePath","fields":{"points":[[0,0,0],[0,0,10]]}},
    {"type":"SplineFollower"},
    {"type":"ParticleSystem","fields":{"main":{"playOnAwake":false}}},
    {"type":"VirtualCamera","fields":{"priority":0}},
    {"type":"MeshRenderer"},
    {"type":"ImpulseSource"},
    {"type":"Camera"}])";

// The component under test sits alone on the root and its reference targets on the child "A", so
// the saved root has it at index 0.
TEST_P(RoundTripTest, FieldsComeBackAsWritten) {
    const Case& c = GetParam();
    const engine::Json fields = engine::Json::parse(c.fields);
    // The lists of components and children are wrapped in Json::array because a bare brace list of
    // string and value pairs would be turned into an object.
    engine::Json document = {
        {"type", "Template"},
        {"root",
         {{"name", "Root"},
          {"components", engine::Json::array({{{"type", c.type}, {"fields", fields}}})},
          {"children", engine::Json::array(
                           {{{"name", "A"}, {"components", engine::Json::parse(kTargets)}}})}}}};
    engine::DataReport report;
    engine::LoadedFile file =
        engine::AssetDatabase::Main().LoadText("roundtrip.json", document.dump(), report);
    // Stops here on a failed load, since the next step dereferences the loaded objects.
    ASSERT_TRUE(file.objects) << report.ToString();

    // No frame is run between making the copy and saving it, so frame updates cannot change the
    // fields before they are compared.
    engine::SceneObject& copy = engine::Instantiate(*file.objects);
    // Ends the test with a clear failure if the component was not created, before the saved list
    // is read at index 0.
    ASSERT_FALSE(copy.Components().empty());
    const engine::Json saved = engine::SaveTemplate(copy, report);
    // The same report went into the load and the save, so this looks at both directions at once.
    EXPECT_TRUE(report.Ok()) << report.ToString();
    const engine::Json& component = saved["root"]["components"][0];
    EXPECT_EQ(component["type"], c.type);
    ExpectContains(fields, component["fields"], c.type);
}

// The type name becomes the last part of the test name, as in
// Components/RoundTripTest.FieldsComeBackAsWritten/BoxCollider. Each type can therefore appear
// only once in kCases, and its name may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Components, RoundTripTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.type);
                         });

TEST_F(RoundTripTest, ReferencesPointAtTheCopy) {
    engine::DataReport report;
    // The references cross between siblings, as in Crate to Track, and also point back at their
    // own object, as in Finish to Finish. The track is straight along z, which makes the expected
    // positions easy to work out.
    engine::LoadedFile file = engine::AssetDatabase::Main().LoadText("references.json", R"({
        "type": "Template", "root": { "name": "Level", "children": [
          { "name": "Track", "components": [
            { "type": "SplinePath", "fields": { "points": [[0, 0, 0], [0, 0, 50]] } } ] },
          { "name": "Crate", "components": [
            { "type": "SplineSnap", "fields": { "path": "Track", "distance": 20, "offset": [2, 0, 0] } } ] },
          { "name": "Finish", "components": [
            { "type": "SplineFollower", "fields": { "spline": "Track", "follow": false, "startDistance": 40 } },
            { "type": "FinishComponent", "fields": { "finishController": "Finish" } } ] } ] } })",
                                                                     report);
    ASSERT_TRUE(file.objects) << report.ToString();
    engine::SceneObject& first = engine::Instantiate(*file.objects);
    // The second level is moved 10 units along x and not turned (the quaternion's first number is
    // w), so the two tracks lie apart and a reference into the wrong level shows up in the
    // positions.
    engine::SceneObject& second =
        engine::Instantiate(*file.objects, {10, 0, 0}, glm::quat(1, 0, 0, 0));
    // Gives the components of both levels a frame to run before their positions and distances are
    // read.
    Frames(1);
    for (engine::SceneObject* level : {&first, &second}) {
        auto* path = level->GetTransform()
                         .Find("Track")
                         ->GetSceneObject()
                         .GetComponent<engine::SplinePath>();
        auto* follower = level->GetTransform()
                             .Find("Finish")
                             ->GetSceneObject()
                             .GetComponent<engine::SplineFollower>();
        ASSERT_TRUE(path && follower);
        // Compares addresses, not values: the template and both copies hold tracks with the same
        // points, so only the address tells whether the follower uses its own level's track.
        EXPECT_EQ(follower->spline.Get(), path);
        // With follow set to false the frame must not move the follower on, so it is still at its
        // start distance.
        EXPECT_FLOAT_EQ(follower->Distance(), 40.0f);
    }
    // Each crate sits on its own level's track, two units to the right.
    const glm::vec3 a = first.GetTransform().Find("Crate")->Position();
    // The second crate is expected at x = 10 + 2 = 12. Had it snapped to the first level's track,
    // it would be at x = 2 like the first crate.
    const glm::vec3 b = second.GetTransform().Find("Crate")->Position();
    EXPECT_NEAR(a.x, 2.0f, 1e-3f);
    EXPECT_NEAR(a.z, 20.0f, 1e-2f);
    EXPECT_NEAR(b.x, 12.0f, 1e-3f);
}

}  // namespace
