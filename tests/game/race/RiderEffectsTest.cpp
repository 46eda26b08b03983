/*
 * Checks what a rider's effects show: the side-step curve, reward pop-ups, camera shakes, the
 * finish glide, wind, field of view and smoke. Apart from the first test, which samples the curve
 * directly, the tests make a player, set an effect off through its EffectsController, its
 * follower's speed or an input or trigger call, and step time with Frames. Sixty frames make a
 * second, so the waits are durations turned into frame counts, often with a frame or two to spare.
 */
#include "engine/camera/Cameras.h"
#include "game/effects/HapticManager.h"
#include "tests/game/race/RiderTestWorld.h"

#include <glm/gtc/quaternion.hpp>

namespace {

class RiderEffectsTest : public RiderTestWorld {};

TEST(RiderSideStepTest, SwervesAUnitTowardsTheMiddleThenSettlesAndBulgesForward) {
    struct Case {
        float x0;
        float swerve;
    };
    // From 3 a unit towards the middle gives 2, and a start at 0 goes to 1, as the negative side
    // does. From -5.5 a plain unit would give -4.5, but -4 is expected, so the far lane is pulled
    // in further.
    const Case cases[] = {{3.0f, 2.0f}, {4.5f, 3.5f}, {0.0f, 1.0f}, {-2.0f, -1.0f}, {-5.5f, -4.0f}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(EffectsController::SideStepAt(c.x0, 1.0f, 0.5f, 0.0f).x, c.x0);
        EXPECT_FLOAT_EQ(EffectsController::SideStepAt(c.x0, 1.0f, 0.5f, 0.5f).x, c.swerve)
            << "from " << c.x0;
        // The y part is the forward bulge: 6 at half progress, back to the 1 passed as second
        // argument at the end.
        EXPECT_FLOAT_EQ(EffectsController::SideStepAt(c.x0, 1.0f, 0.5f, 0.5f).y, 6.0f);
        EXPECT_FLOAT_EQ(EffectsController::SideStepAt(c.x0, 1.0f, 0.5f, 1.0f).x, 0.5f);
        EXPECT_FLOAT_EQ(EffectsController::SideStepAt(c.x0, 1.0f, 0.5f, 1.2f).y, 1.0f)
            << "held beyond the end";
    }
}

TEST_F(RiderEffectsTest, RewardShowsAGreenPlusTextAndABurst) {
    PlayerBehaviour& player = MakePlayer(20.0f);
    player.effectsController.Get()->AddReward(2);
    EXPECT_EQ(PopUpTexts(), std::vector<std::string>{"+2"});
    EXPECT_EQ(PopUpColours(), std::vector<glm::vec3>{glm::vec3(0, 1, 0)});
    EXPECT_EQ(RewardCoins(), 2u);
}

TEST_F(RiderEffectsTest, ShakesAndHapticsByKindAndShakesStillComeDuringAHapticCoolDown) {
    auto& haptics = Make("Haptics").AddComponent<HapticManager>();
    PlayerBehaviour& player = MakePlayer(20.0f);
    EffectsController& effects = *player.effectsController.Get();
    effects.ShakeCameraAndVibrate(ShakeAndVibrateType::Jump);
    const double played = haptics.hapticFeedbackCooldownTimeCheckpoint;
    effects.ShakeCameraAndVibrate(ShakeAndVibrateType::Hit);  // same frame: haptics drop it
    effects.ShakeCameraAndVibrate(ShakeAndVibrateType::Complete);
    // Jump gives the Heavy impulse, Hit and Complete a Medium one each, in the order of the calls.
    EXPECT_EQ(shakeEvents,
              (std::vector<CameraImpulseType>{CameraImpulseType::Heavy, CameraImpulseType::Medium,
                                              CameraImpulseType::Medium}));
    EXPECT_EQ(haptics.hapticFeedbackCooldownTimeCheckpoint, played);
}

TEST_F(RiderEffectsTest, WithoutAnEffectsManagerShakesAndRewardsShowNothing) {
    PlayerBehaviour& player = MakePlayer(20.0f);
    // The manager goes after the rider has been made, so the rider has to cope with losing it
    // midway, not just with starting without it.
    world.DestroyAtOnce(effects->GetSceneObject());
    player.effectsController.Get()->ShakeCameraAndVibrate(ShakeAndVibrateType::Jump);
    player.effectsController.Get()->AddReward(1);
    EXPECT_TRUE(shakeEvents.empty());
    EXPECT_TRUE(PopUpTexts().empty());
}

TEST_F(RiderEffectsTest, FinishGlideTurnsTheRiderAboutAndCrownsOnlyTheWinner) {
    struct Case {
        int seat;
        bool crowned;
    };
    const Case cases[] = {{1, true}, {2, false}};
    float distance = 20.0f;
    for (const Case& c : cases) {
        PlayerBehaviour& player = MakePlayer(distance);
        EffectsController& effects = *player.effectsController.Get();
        bool called = false;
        effects.DoWinEffect(c.seat, distance + 30.0f, [&called] { called = true; });
        EXPECT_EQ(effects.crown.Get()->ActiveItself(), c.crowned) << "seat " << c.seat;
        // 119 frames are 1.98 s, just short of the glide's end; the two after them pass it.
        Frames(119);
        EXPECT_FALSE(called);
        Frames(2);
        EXPECT_TRUE(called) << "when the 2 s glide ends";
        // The glide ends 6.5 beyond the distance handed to DoWinEffect.
        EXPECT_NEAR(Follower(player).Distance(), distance + 36.5f, 1e-3f);
        const glm::vec3 forward = player.GetTransform().Forward();
        EXPECT_NEAR(forward.z, -1.0f, 1e-3f) << "turned about";
        Frames(60);  // the side-step lasts 3 s and ends at targetXPosition
        EXPECT_NEAR(player.GetTransform().LocalPosition().x, effects.targetXPosition, 1e-3f);
        // Takes this rider out of play before the next case makes its own, 100 further along.
        RiderRoot(player).SetActive(false);
        distance += 100.0f;
    }
}

TEST_F(RiderEffectsTest, WindAtExactlyItsSpeedTogglesAtEveryCheck) {
    engine::SceneObject& cameraObject = Make("PlayerCamera");
    auto& playerCamera = cameraObject.AddComponent<engine::VirtualCamera>();
    PlayerBehaviour& player =
        *CreatePlayerRider(world, nullptr, RiderSetupAt(20.0f, 0.0f), &playerCamera);
    EffectsController& effects = *player.effectsController.Get();
    engine::SceneObject& wind = effects.windPartilce.Get()->GetSceneObject();
    engine::SplineFollower& follower = Follower(player);
    // Holds the rider still, so that the speed set by hand is the one the wind check reads.
    follower.follow = false;
    follower.SetSpeed(20.0f);  // SpeedToPlay
    std::vector<bool> states;
    for (int check = 0; check < 4; ++check) {
        Frames(12);  // a check every 0.2 s
        states.push_back(wind.ActiveItself());
    }
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
    follower.SetSpeed(25.0f);
    Frames(12);
    EXPECT_TRUE(wind.ActiveItself());
    Frames(60);
    // About one second into the ramp the rate should be near 37.5; the margin of 8 leaves room for
    // when the check fell.
    EXPECT_NEAR(effects.windPartilce.Get()->emission.rateOverTime, 50.0f * 0.75f, 8.0f)
        << "ramping up over 2 s";
    // The speed stays at 25, above the threshold, so winning is what must stop the wind. Thirteen
    // frames are sure to hold one check.
    manager->StartLevel();
    manager->WinLevel();
    Frames(13);
    EXPECT_FALSE(wind.ActiveItself()) << "no wind once the level is won";
}

TEST_F(RiderEffectsTest, FieldOfViewKicksOutAndBackFromItsStartingValue) {
    engine::SceneObject& cameraObject = Make("PlayerCamera");
    auto& playerCamera = cameraObject.AddComponent<engine::VirtualCamera>();
    // Set before the rider is made, because the effects take their starting value from the camera
    // at that time.
    playerCamera.lens.fieldOfView = 55.0f;
    PlayerBehaviour& player =
        *CreatePlayerRider(world, nullptr, RiderSetupAt(20.0f, 0.0f), &playerCamera);
    EffectsController& effects = *player.effectsController.Get();
    EXPECT_FLOAT_EQ(effects.StartFieldOfView(), 55.0f);
    effects.DOFieldOfViewEffect();
    Frames(20);  // a third of a second: at its widest
    EXPECT_NEAR(playerCamera.lens.fieldOfView, 65.0f, 1e-3f);
    Frames(41);  // back over two thirds of a second
    EXPECT_NEAR(playerCamera.lens.fieldOfView, 55.0f, 1e-3f);
}

TEST_F(RiderEffectsTest, SmokeBurstsAtTheStartAndIsHiddenInTheAir) {
    PlayerBehaviour& player = MakePlayer(20.0f);
    engine::ParticleSystem& smoke = *player.effectsController.Get()->smoke.Get();
    player.OnInputStart({0, 0});  // riding from standstill
    EXPECT_TRUE(smoke.IsPlaying());
    Frames(91);
    EXPECT_FALSE(smoke.IsEmitting()) << "one burst of SmokeDuration";
    // Called by hand, with no frame stepped before the next check: the smoke must be hidden within
    // the call itself.
    player.TriggerEnter(Trampoline(100.0f));
    EXPECT_FALSE(smoke.GetSceneObject().ActiveItself());
    Frames(90);
    EXPECT_TRUE(smoke.GetSceneObject().ActiveItself());
}

}  // namespace
