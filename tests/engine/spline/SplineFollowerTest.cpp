/*
 * Checks a component that carries an object along a path, mostly on a straight track of 30 units
 * along +z. The fixture builds the path, the rider and its follower, and counts reports of
 * reaching the end. The tests set a speed or a distance, step the test world by whole frames of
 * 1/60 second, and read the outcome from the follower, the rider's transform or the counter.
 */
#include "engine/math/Euler.h"
#include "engine/spline/Spline.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

namespace {

using engine::SplineFollower;
using engine::SplinePath;

class SplineFollowerTest : public TestWorld {
protected:
    SplineFollowerTest() {
        path = &Make("Track").AddComponent<SplinePath>();
        path->SetPoints({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
        rider = &Make("Rider");
        follower = &rider->AddComponent<SplineFollower>();
        follower->spline = path;
        follower->OnEndReached.Add([this] { ++ends; });
    }
    SplinePath* path;
    engine::SceneObject* rider;
    SplineFollower* follower;
    // GoogleTest builds a new fixture for each test, so the count starts from zero every time.
    int ends = 0;
};

TEST_F(SplineFollowerTest, DistanceGrowsBySpeedTimesFrameTime) {
    struct Case {
        float speed;
        int frames;
    };
    // The cases travel 3, 10 and 0 units (12.5 * 48 / 60 = 10), all short of the end at 30, so
    // clamping plays no part.
    for (const Case c : {Case{6.0f, 30}, Case{12.5f, 48}, Case{0.0f, 10}}) {
        follower->SetDistance(0.0f);
        follower->SetSpeed(c.speed);
        Frames(c.frames);
        const float expected = c.speed * static_cast<float>(c.frames) / 60.0f;
        EXPECT_NEAR(follower->Distance(), expected, 1e-4f) << c.speed;
        const glm::vec3 p = rider->GetTransform().Position();
        EXPECT_NEAR(glm::length(p - glm::vec3(0, 0, expected)), 0.0f, 1e-3f);
    }
}

TEST_F(SplineFollowerTest, StopsAtTheEndAndReportsItOnce) {
    follower->SetSpeed(60.0f);  // one unit per frame
    Frames(29);
    EXPECT_EQ(ends, 0);
    Frames(1);
    EXPECT_EQ(ends, 1);
    Frames(10);
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(follower->Distance(), 30.0f, 1e-3f);
    EXPECT_TRUE(follower->AtEnd());
    // Put back on the path, it can arrive again.
    follower->SetDistance(25.0f);
    EXPECT_FALSE(follower->AtEnd());
    Frames(5);
    EXPECT_EQ(ends, 2);
}

TEST_F(SplineFollowerTest, WritingTheDistancePlacesTheObjectAtOnceAndClamps) {
    follower->SetDistance(12.0f);
    EXPECT_NEAR(rider->GetTransform().Position().z, 12.0f, 1e-3f);
    follower->SetDistance(-4.0f);
    EXPECT_EQ(follower->Distance(), 0.0f);
    follower->SetSpeed(-5.0f);
    Frames(3);
    EXPECT_EQ(follower->Distance(), 0.0f);
    // The write itself counts as an arrival: no frame runs after it, yet ends goes from 0 to 1.
    follower->SetDistance(99.0f);
    EXPECT_NEAR(follower->Distance(), 30.0f, 1e-3f);
    EXPECT_EQ(ends, 1);
}

TEST_F(SplineFollowerTest, FacesAlongTheTrackAndCarriesChildren) {
    path->SetPoints({{0, 0, 0}, {10, 0, 0}});  // the track runs along +x here
    auto& body = Make("Body", &rider->GetTransform());
    body.GetTransform().SetLocalPosition({1, 0, 0});  // a sideways offset, to the right
    follower->SetSpeed(6.0f);
    // 6 units a second over 10 frames is 1 unit, which puts the rider at (1, 0, 0).
    Frames(10);
    const engine::Transform& t = rider->GetTransform();
    EXPECT_NEAR(glm::length(t.Forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(t.Up() - glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
    // Right of a rider facing +x is -z.
    EXPECT_NEAR(glm::length(body.GetTransform().Position() - glm::vec3(1, 0, -1)), 0.0f, 1e-3f);

    follower->applyRotation = false;
    // With applyRotation off, the next frame must leave this rotation alone. The identity faces +z
    // while the track runs along +x, so an overwrite would show.
    rider->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    Frames(1);
    EXPECT_NEAR(glm::length(t.Forward() - glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}

TEST_F(SplineFollowerTest, HoldsWhenNotFollowingOrWithoutAPath) {
    follower->SetSpeed(6.0f);
    follower->follow = false;
    Frames(10);
    EXPECT_EQ(follower->Distance(), 0.0f);
    follower->follow = true;
    world.Destroy(path->GetSceneObject());
    // After these frames the follower's reference to the destroyed path tests false, and from then
    // on the distance must not move.
    Frames(2);
    EXPECT_FALSE(follower->spline);
    const float held = follower->Distance();
    Frames(5);
    EXPECT_EQ(follower->Distance(), held);
}

}  // namespace
