// The finish as the player sees it, in the game scene: once the level is won the finish camera
// shows the player's own rider in the picture, and the seat badge stands beside it, not over it.
#include "engine/camera/CameraBrain.h"
#include "engine/render/Camera.h"
#include "game/race/FinishCameraAim.h"
#include "game/race/PlayerBehaviour.h"
#include "support/GameStart.h"

#include <gtest/gtest.h>

namespace {

class FinishCameraTest : public ::testing::Test, protected GameStart {};

TEST_F(FinishCameraTest, TheWinShowsThePlayersRiderWithTheSeatBadgeBesideIt) {
    engine::DataReport report;
    ASSERT_TRUE(RegisterScenes(report)) << report.ToString();
    LoadGame(0, {1080, 1920});
    ASSERT_TRUE(WinByTouches("1.0 down 0 0.5 0.75\n200 up 0 0.5 0.75\n", "hold"))
        << "the level is won";
    Frames(3 * 60);  // the camera has blended over, the rider has turned round

    const PlayerBehaviour* player = world.FindObjectOfType<PlayerBehaviour>();
    ASSERT_TRUE(player);
    const FinishCameraAim* aim = world.FindObjectOfType<FinishCameraAim>();
    ASSERT_TRUE(aim && aim->finishCamera);
    EXPECT_TRUE(aim->Aiming());
    const engine::CameraBrain* brain = world.FindObjectOfType<engine::CameraBrain>();
    ASSERT_TRUE(brain);
    EXPECT_EQ(brain->ActiveVirtualCamera(), aim->finishCamera.Get()) << "the finish camera is live";

    const engine::Camera* camera = brain->GetComponent<engine::Camera>();
    ASSERT_TRUE(camera);
    const glm::vec3 feet = player->GetTransform().Position();
    const glm::vec3 head = feet + glm::vec3(0.0f, 2.2f, 0.0f);
    const glm::vec3 atFeet = camera->WorldToScreenPoint(feet);
    const glm::vec3 atHead = camera->WorldToScreenPoint(head);
    // In front of the camera, inside the picture's middle, and a good size.
    EXPECT_GT(atFeet.z, 0.0f);
    for (const glm::vec3& p : {atFeet, atHead}) {
        EXPECT_GT(p.x, 1080.0f * 0.1f);
        EXPECT_LT(p.x, 1080.0f * 0.9f);
        EXPECT_GT(p.y, 1920.0f * 0.15f);
        EXPECT_LT(p.y, 1920.0f * 0.85f);
    }
    EXPECT_GT(atHead.y - atFeet.y, 1920.0f * 0.12f) << "the rider fills part of the picture";

    glm::vec2 badgeMin;
    glm::vec2 badgeMax;
    ASSERT_TRUE(CanvasPart("Panels/Competition/Seat", badgeMin, badgeMax));
    // The badge does not cover the rider's middle line from head to feet.
    for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
        const glm::vec3 p = atFeet + (atHead - atFeet) * t;
        const bool covered =
            p.x > badgeMin.x && p.x < badgeMax.x && p.y > badgeMin.y && p.y < badgeMax.y;
        EXPECT_FALSE(covered) << "the badge covers the rider at " << t;
    }
}

}  // namespace
