/*
 * Checks the components that move, turn or scale an object by a random amount when it starts. A
 * shifter adds a value drawn from its range to the current transform, by itself during the first
 * frame or when Shift() is called, and then by default removes itself from the object. Ranges must
 * be set before that first frame runs. Most tests use a range whose two ends are equal, so the
 * random draw has only one possible result.
 */
#include "engine/core/Random.h"
#include "engine/math/Euler.h"
#include "game/util/TransformPRSShifter.h"
#include "game/util/TransformPositionShifter.h"
#include "game/util/TransformRotationShifter.h"
#include "game/util/TransformScaleShifter.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

namespace {

RangeVector3 Box(const glm::vec3& min, const glm::vec3& max) {
    RangeVector3 range;
    range.Min = min;
    range.Max = max;
    return range;
}

class TransformShifterTest : public TestWorld {
protected:
    // A fixed seed makes the tests with real ranges draw the same numbers on every run.
    TransformShifterTest() { engine::Random::InitState(99); }
};

// The shift is added to the existing position: (10, 0, 0) + (1, 2, 3) = (11, 2, 3). The three
// further frames show that it is not applied again, and only the component goes, not the object.
TEST_F(TransformShifterTest, ShiftsOnceBeforeTheFirstFrameAndRemovesItself) {
    auto& rock = Make("Rock");
    rock.GetTransform().SetLocalPosition({10, 0, 0});
    auto& shifter = rock.AddComponent<TransformPositionShifter>();
    shifter.range = Box({1, 2, 3}, {1, 2, 3});
    Frames(1);
    EXPECT_EQ(rock.GetTransform().LocalPosition(), glm::vec3(11, 2, 3));
    EXPECT_EQ(rock.GetComponent<TransformPositionShifter>(), nullptr);
    Frames(3);
    EXPECT_EQ(rock.GetTransform().LocalPosition(), glm::vec3(11, 2, 3));
    EXPECT_FALSE(rock.IsDestroyed());
}

TEST_F(TransformShifterTest, WithoutStartUpShiftItWaitsAndStays) {
    auto& rock = Make("Rock");
    auto& shifter = rock.AddComponent<TransformPositionShifter>();
    shifter.range = Box({1, 0, 0}, {1, 0, 0});
    shifter.shiftOnStart = false;
    Frames(3);
    EXPECT_EQ(rock.GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(rock.GetComponent<TransformPositionShifter>(), &shifter);
    // With the automatic shift off, a call by hand still works and takes effect at once.
    shifter.Shift();
    EXPECT_EQ(rock.GetTransform().LocalPosition(), glm::vec3(1, 0, 0));

    auto& keeper = Make("Keeper").AddComponent<TransformScaleShifter>();
    // This one does shift at the start but is told to stay on its object afterwards.
    keeper.autoDestroyOnshift = false;
    Frames(1);
    EXPECT_EQ(keeper.GetSceneObject().GetComponent<TransformScaleShifter>(), &keeper);
}

// The parent is turned by 90 degrees, so an offset of 2 along the child's local z would end up at
// x = 2 in the world. With local off it must land at z = 2.
TEST_F(TransformShifterTest, WorldPositionShiftIgnoresTheParentsTurn) {
    auto& parent = Make("Parent");
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    auto& child = Make("Child", &parent.GetTransform());
    auto& shifter = child.AddComponent<TransformPositionShifter>();
    shifter.range = Box({0, 0, 2}, {0, 0, 2});
    shifter.local = false;
    Frames(1);
    EXPECT_NEAR(glm::length(child.GetTransform().Position() - glm::vec3(0, 0, 2)), 0.0f, 1e-5f);
}

// One number is drawn and used for the three axes. The scale starts at 1 and the draw lies between
// 0 and 1, so the result lies between 1 and 2.
TEST_F(TransformShifterTest, UniformScaleAddsTheSameAmountToEveryAxis) {
    for (int i = 0; i < 20; ++i) {
        auto& bush = Make("Bush");
        auto& shifter = bush.AddComponent<TransformScaleShifter>();
        shifter.range = Box({0, 0, 0}, {1, 1, 1});
        shifter.Shift();
        const glm::vec3 s = bush.GetTransform().LocalScale();
        EXPECT_EQ(s.x, s.y);
        EXPECT_EQ(s.y, s.z);
        EXPECT_GE(s.x, 1.0f);
        EXPECT_LE(s.x, 2.0f);
    }
    auto& uneven = Make("Uneven").AddComponent<TransformScaleShifter>();
    uneven.range = Box({0, 0, 0}, {1, 1, 1});
    // Each axis now gets its own draw, which the fixed seed keeps from being a matter of luck.
    uneven.uniformScaling = false;
    uneven.Shift();
    const glm::vec3 s = uneven.GetTransform().LocalScale();
    EXPECT_FALSE(s.x == s.y && s.y == s.z);
}

TEST_F(TransformShifterTest, RotationAndCombinedShifters) {
    auto& sign = Make("Sign");
    auto& rotation = sign.AddComponent<TransformRotationShifter>();
    rotation.range = Box({0, 90, 0}, {0, 90, 0});
    rotation.Shift();
    // A yaw of 90 degrees carries forward from +z to +x.
    const glm::vec3 forward = sign.GetTransform().Forward();
    EXPECT_NEAR(glm::length(forward - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);

    auto& all = Make("All");
    all.GetTransform().SetEulerAngles({0, 90, 0});
    auto& prs = all.AddComponent<TransformPRSShifter>();
    prs.positionRange = Box({0, 0, 1}, {0, 0, 1});
    prs.rotationRange = Box({90, 0, 0}, {90, 0, 0});
    prs.localScaleRange = Box({1, 1, 1}, {1, 1, 1});
    // World space matters because the object is already turned. Along its own axes the move would
    // go to +x instead of +z, and the pitch would swing forward away from +x.
    prs.space = engine::Space::World;
    Frames(1);
    EXPECT_EQ(all.GetTransform().LocalPosition(), glm::vec3(0, 0, 1));
    // The scale is added, not multiplied: 1 + 1 = 2.
    EXPECT_EQ(all.GetTransform().LocalScale(), glm::vec3(2));
    // Pitched about the world x axis after the yaw: forward (+x) stays, up tips forward to +z.
    EXPECT_NEAR(glm::length(all.GetTransform().Forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(all.GetTransform().Up() - glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
    EXPECT_EQ(all.GetComponent<TransformPRSShifter>(), nullptr);
}

}  // namespace
