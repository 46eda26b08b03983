/*
 * Spawns reward bursts and follows the coins through scatter, flight to a target and removal, with
 * the score rising as they land. The radius and time settings are ranges, so a pair of equal
 * values gives every coin the same timing and makes frame counts at 60 a second predictable.
 * UseTestSettings comes after the settings are written and before the burst.
 */
#include "EffectsTestScene.h"
#include "game/ui/ScoreManager.h"

namespace {

class RewardTest : public EffectsTest {
protected:
    std::vector<RewardEntityComponents*> Entities() {
        std::vector<RewardEntityComponents*> found;
        world.FindObjectsOfType<RewardEntityComponents>(found);
        return found;
    }
};

TEST_F(RewardTest, BurstOfZeroOrLessSpawnsNothing) {
    for (int count : {0, -3}) {
        effects->ShowRewardBurstScreenSpace(count);
        effects->ShowRewardBurstWorldSpace(count);
        EXPECT_TRUE(Entities().empty()) << count;
    }
}

TEST_F(RewardTest, EntitiesScatterFlyToTheDefaultTargetAndGo) {
    coinSettings.BurstRadiusMultiplier = {100.0f, 100.0f};
    coinSettings.TimeToScatterPoint = {0.5f, 0.5f};
    coinSettings.TimeToFinalPoint = {0.5f, 0.5f};
    coinSettings.DisableAfterSeconds = 1.0f;
    UseTestSettings();
    const glm::vec2 targetAtCall(300.0f, 800.0f);
    effects->ShowRewardBurstScreenSpace(5, glm::vec2(-50.0f, 0.0f));
    // The target moving later does not change where this burst goes.
    engine::ui::EnsureRectTransform(*target).SetPositionFromAnchor({0.0f, 0.0f});
    const auto entities = Entities();
    ASSERT_EQ(entities.size(), 5u);
    // Handles, because the entity pointers dangle once the objects are destroyed.
    std::vector<engine::Handle<engine::SceneObject>> objects;
    for (RewardEntityComponents* entity : entities) {
        EXPECT_EQ(entity->GetTransform().Parent(), &rewards->GetTransform());
        EXPECT_EQ(entity->_rectTransform->PositionFromAnchor(), glm::vec2(-50.0f, 0.0f));
        objects.emplace_back(entity->GetSceneObject());
    }
    // Just under the 30 frames of scattering, so the coins are still within the radius of 100
    // around their spawn point.
    Frames(29);
    for (RewardEntityComponents* entity : entities) {
        const glm::vec2 p = entity->_rectTransform->PositionFromAnchor();
        EXPECT_LE(glm::distance(p, glm::vec2(-50.0f, 0.0f)), 100.0f + 1e-3f) << "scattered";
    }
    // 62 frames, past the 60 that both legs take together.
    Frames(33);
    for (RewardEntityComponents* entity : entities) {
        EXPECT_NEAR(glm::distance(entity->_rectTransform->PositionFromAnchor(), targetAtCall), 0.0f,
                    1e-3f);
    }
    // Arrival at 1 s plus DisableAfterSeconds gives 120 frames: 112 is before that, and the 127
    // reached below is after.
    Frames(50);
    for (const auto& object : objects) {
        EXPECT_TRUE(object) << "visible for DisableAfterSeconds after arriving";
    }
    Frames(15);
    for (const auto& object : objects) {
        EXPECT_FALSE(object);
    }
}

TEST_F(RewardTest, EachCoinCountsOnTheScoreWhenItLandsInTheCounter) {
    ScoreManager& score = Make("Score").AddComponent<ScoreManager>();
    // Starting from 10 shows that coins add to the score: 10 + 3 + 2 = 15.
    score.SetScore(10);
    coinSettings.BurstRadiusMultiplier = {50.0f, 50.0f};
    coinSettings.TimeToScatterPoint = {0.5f, 0.5f};
    coinSettings.TimeToFinalPoint = {0.2f, 0.8f};
    UseTestSettings();
    effects->ShowRewardBurstScreenSpace(3);
    effects->ShowRewardBurstWorldSpace(2, glm::vec3(0.0f));
    // The quickest coin needs 0.5 + 0.2 s, 42 frames, so none has landed at 36; the slowest needs
    // 1.3 s, 78 frames, so all have by 96.
    Frames(36);
    EXPECT_EQ(score.Score(), 10) << "nothing before the first one arrives";
    bool sawSome = false;  // the flights differ, so the coins land one by one
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        sawSome = sawSome || (score.Score() > 10 && score.Score() < 15);
    }
    EXPECT_TRUE(sawSome);
    EXPECT_EQ(score.Score(), 15) << "one each, the world-space burst's too";
    Frames(120);
    EXPECT_EQ(score.Score(), 15) << "and only once";
}

TEST_F(RewardTest, ZeroRadiusScattersToTheSpawnPointAndWaits) {
    // With no radius the scatter point is the spawn point, so at frame 50 of the 60 the coins must
    // not have moved at all.
    coinSettings.BurstRadiusMultiplier = {0.0f, 0.0f};
    coinSettings.TimeToScatterPoint = {1.0f, 1.0f};
    coinSettings.TimeToFinalPoint = {0.5f, 0.5f};
    UseTestSettings();
    effects->ShowRewardBurstScreenSpace(3, glm::vec2(20.0f, 40.0f), glm::vec2(100.0f, 100.0f));
    Frames(50);
    for (RewardEntityComponents* entity : Entities()) {
        EXPECT_EQ(entity->_rectTransform->PositionFromAnchor(), glm::vec2(20.0f, 40.0f));
    }
    // 95 frames, past the 90 of the 1 s scatter and the 0.5 s flight.
    Frames(45);
    for (RewardEntityComponents* entity : Entities()) {
        EXPECT_NEAR(
            glm::distance(entity->_rectTransform->PositionFromAnchor(), glm::vec2(100.0f, 100.0f)),
            0.0f, 1e-3f)
            << "flies to the given destination";
    }
}

TEST_F(RewardTest, WorldSpaceBurstWithoutSpawnPointStartsAtScreenOrigin) {
    effects->ShowRewardBurstWorldSpace(2);
    const auto entities = Entities();
    ASSERT_EQ(entities.size(), 2u);
    for (RewardEntityComponents* entity : entities) {
        // Read before any frame runs, so this is where the coins start, not somewhere along their
        // way.
        const glm::vec3 p = entity->GetTransform().Position();
        EXPECT_NEAR(p.x, 0.0f, 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    }
}

}  // namespace
