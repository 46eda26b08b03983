// Steering as a person's finger does it: timed touches go through the touch path (input
// system, UI, input panel, input manager) to the template's player on a straight track.
#include "engine/input/InputScript.h"
#include "game/input/InputManager.h"
#include "support/InputArea.h"
#include "tests/game/race/RiderTestWorld.h"

#include <sstream>

namespace {

class SteeringScriptTest : public RiderTestWorld {
protected:
    PlayerBehaviour& Ride(const std::string& touches) {
        engine::Screen::Of(world).SetSize({540, 960});  // density: the fallback
        MakeInputArea(world);
        Make("Input").AddComponent<InputManager>();
        PlayerBehaviour& player = MakePlayer(20.0f);
        // Rows of obstacles across the straight track, each leaving other lanes free.
        for (const Row row : {Row{120.0f, 0.0f}, Row{120.0f, -1.8f}, Row{220.0f, 0.0f},
                              Row{220.0f, 1.8f}, Row{320.0f, 0.0f}, Row{320.0f, -1.8f}}) {
            Box("Rock", {row.lane, 0.5f, row.distance}, glm::vec3(1.0f))
                .AddComponent<ObstacleBehaviour>();
        }
        manager->StartLevel();
        std::istringstream text(touches);
        engine::InputScript script;
        std::string error;
        EXPECT_TRUE(engine::ParseInputScript(text, "steering", script, error)) << error;
        engine::InputScriptPlayer::Of(world).Play(std::move(script));
        return player;
    }
    void RideTo(const PlayerBehaviour& player, float distance) {
        for (int frame = 0; frame < 60 * 60 && Along(player) < distance; ++frame) {
            world.Step();
        }
        ASSERT_GE(Along(player), distance);
    }
    static float Along(const PlayerBehaviour& player) { return player.GetTransform().Position().z; }
    struct Row {
        float distance;
        float lane;
    };
};

TEST_F(SteeringScriptTest, HoldingStraightHitsEveryRow) {
    PlayerBehaviour& player = Ride("1.0 down 0 0.5 0.7\n200 up 0 0.5 0.7\n");
    RideTo(player, 340.0f);
    EXPECT_EQ(player.Stats().obstacleHits, 3);
    EXPECT_EQ(player.Stats().borderJumps, 0);
}

// At 540 x 960 with no density reported the screen is a phone's 2.6 inches across: a lane is
// about a sixth of its width.
TEST_F(SteeringScriptTest, WeavingByASixthOfTheScreenPerLaneMissesEveryRow) {
    // A lane to the right, then two lanes to the left between the first two rows and two to
    // the right between the last two, each in two strokes: the finger is lifted and put down
    // again on the way, which carries on the turn.
    PlayerBehaviour& player = Ride(
        "1.0 down 0 0.4 0.7\n"
        "2.0 move 0 0.4 0.7\n"
        "2.2 move 0 0.557 0.7\n"
        "7.0 move 0 0.557 0.7\n"
        "7.15 move 0 0.4 0.7\n"
        "7.2 up 0 0.4 0.7\n"
        "7.25 down 0 0.6 0.7\n"
        "7.3 move 0 0.6 0.7\n"
        "7.5 move 0 0.443 0.7\n"
        "11.0 move 0 0.443 0.7\n"
        "11.2 move 0 0.6 0.7\n"
        "11.25 up 0 0.6 0.7\n"
        "11.3 down 0 0.4 0.7\n"
        "11.35 move 0 0.4 0.7\n"
        "11.55 move 0 0.557 0.7\n"
        "200 up 0 0.557 0.7\n");
    RideTo(player, 340.0f);
    EXPECT_EQ(player.Stats().obstacleHits, 0);
    EXPECT_EQ(player.Stats().borderJumps, 0);
    EXPECT_NEAR(player.GetTransform().LocalPosition().x, 1.8f, 0.1f)
        << "a lane right of the middle";
}

TEST_F(SteeringScriptTest, DragsFromTheMiddleToAnEdgeAndAcrossSetOffBorderJumps) {
    // From the middle to the right edge with the finger kept down: the rider reaches the
    // border and jumps. After landing, the same finger goes across to the left edge: the
    // other border.
    PlayerBehaviour& player = Ride(
        "1.0 down 0 0.5 0.7\n"
        "2.0 move 0 0.5 0.7\n"
        "2.3 move 0 0.98 0.7\n"
        "4.5 move 0 0.98 0.7\n"
        "4.9 move 0 0.02 0.7\n"
        "200 up 0 0.02 0.7\n");
    RideTo(player, 160.0f);
    EXPECT_EQ(player.Stats().borderJumps, 2);
    EXPECT_EQ(player.Stats().coins, 4);
}

}  // namespace
