/*
 * Checks which objects hear about a contact, in what order and how often. Tests place objects with
 * colliders, move them by setting their transforms, run a few frames so that a fixed physics step
 * happens, and compare the shared log of callbacks. A contact needs a Rigidbody on at least one
 * side and is reported when it begins, not while it lasts. Since log order is part of most
 * expectations, the order in which a test creates its objects matters.
 */
#include "engine/physics/Physics.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes every callback it gets into a log shared by the whole test.
class Recorder : public Component, public ContactListener {
public:
    explicit Recorder(std::vector<std::string>& log) : m_log(log) {}
    void OnTouchSolid(const Collision& collision) override {
        // The log entry and the normal are stored before the handler runs, because the handler may
        // destroy the other object and its name could not be read afterwards.
        m_log.push_back(GetSceneObject().Name() + " hit " + collision.object->Name());
        lastNormal = collision.normal;
        if (onCollision) {
            onCollision(collision);
        }
    }
    // Names the object that holds the collider, which can be a child of the one with the body.
    void OnTouchTrigger(Collider& other) override {
        m_log.push_back(GetSceneObject().Name() + " entered " + other.GetSceneObject().Name());
    }

    // Optional; lets a test change the world from inside a callback.
    std::function<void(const Collision&)> onCollision;
    glm::vec3 lastNormal{0.0f};

private:
    std::vector<std::string>& m_log;
};

class ContactTest : public TestWorld {
protected:
    // A rider: a capsule on a moving body.
    SceneObject& Rider(const char* name, glm::vec3 position) {
        SceneObject& rider = Make(name);
        rider.GetTransform().SetPosition(position);
        rider.AddComponent<Rigidbody>();
        auto& capsule = rider.AddComponent<CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 1.6f;
        rider.AddComponent<Recorder>(log);
        return rider;
    }
    // Has no Rigidbody, so a box gets callbacks only when something with a body meets it.
    SceneObject& Box(const char* name, glm::vec3 position, bool trigger = false) {
        SceneObject& box = Make(name);
        box.GetTransform().SetPosition(position);
        box.AddComponent<BoxCollider>().isTrigger = trigger;
        box.AddComponent<Recorder>(log);
        return box;
    }
    // Sets the position outright instead of giving the body a speed, so the whole distance is
    // covered in one step.
    void MoveTo(SceneObject& object, glm::vec3 position) {
        object.GetTransform().SetPosition(position);
        Frames(2);  // at least one fixed step
    }

    std::vector<std::string> log;
};

TEST_F(ContactTest, TriggerEnterFiresOncePerEntryAndAgainAfterLeaving) {
    SceneObject& rider = Rider("Rider", {0, 0, -5});
    Box("Gate", {0, 0, 0}, true);
    Frames(3);
    EXPECT_TRUE(log.empty());

    // All three positions overlap the gate, so only the first move may add entries.
    MoveTo(rider, {0, 0, -0.2f});
    MoveTo(rider, {0, 0, 0.1f});
    MoveTo(rider, {0, 0, 0.3f});
    EXPECT_EQ(log, (std::vector<std::string>{"Rider entered Gate", "Gate entered Rider"}))
        << "staying inside reports nothing more";

    // Leaving writes nothing to the log; it only makes the next entry count as new, taking the log
    // from two lines to four.
    MoveTo(rider, {0, 0, 5});
    MoveTo(rider, {0, 0, 0});
    EXPECT_EQ(log.size(), 4u);
}

// A long frame (the game was paused, the device is slow) moves a body far in one step: the
// triggers it jumped over are entered all the same, once, and those it did not reach are not.
TEST_F(ContactTest, ABodyThatJumpsOverATriggerInOneStepStillEntersIt) {
    struct Case {
        const char* name;
        float from;
        float to;
        size_t entries;  // of Rider into Gate, each heard on both sides
    };
    const Case cases[] = {
        {"over the gate", -5.0f, 5.0f, 1},
        {"over it backwards", 5.0f, -5.0f, 1},
        {"short of it", -9.0f, -2.0f, 0},
        {"far past it", -400.0f, 400.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        SceneObject& rider = Rider("Rider", {0, 0, c.from});
        SceneObject& gate = Box("Gate", {0, 0, 0}, true);
        // Lets physics take in the starting position, so that the jump is measured from there.
        Frames(3);
        MoveTo(rider, {0, 0, c.to});
        // A small further move shows that a gate already jumped over is not entered a second time.
        MoveTo(rider, {0, 0, c.to + 0.1f});
        EXPECT_EQ(log.size(), 2 * c.entries);
        if (c.entries > 0) {
            EXPECT_EQ(log[0], "Rider entered Gate");
        }
        world.Destroy(rider);
        world.Destroy(gate);
        // Clears both objects out before the next case makes new ones with the same names.
        Frames(1);
    }
}

TEST_F(ContactTest, SolidContactsGoToBothSidesInCreationOrderWithOpposedNormals) {
    SceneObject& wall = Box("Wall", {0, 0, 0});
    SceneObject& rider = Rider("Rider", {0, 0, -5});
    Frames(2);
    // The capsule's radius of 0.3 brings its front to z = -0.4, just inside the wall's near face.
    MoveTo(rider, {0, 0, -0.7f});
    // The wall was made first, so it is told first, even though the rider is the one that moved.
    ASSERT_EQ(log, (std::vector<std::string>{"Wall hit Rider", "Rider hit Wall"}));
    // The rider comes from -z: it is pushed back towards -z, the wall towards +z.
    EXPECT_LT(rider.GetComponent<Recorder>()->lastNormal.z, -0.9f);
    EXPECT_GT(wall.GetComponent<Recorder>()->lastNormal.z, 0.9f);
}

TEST_F(ContactTest, NoBodyOnEitherSideMeansNoContact) {
    Box("A", {0, 0, 0});
    SceneObject& b = Box("B", {5, 0, 0});
    Frames(2);
    // The boxes overlap now, but neither has a Rigidbody.
    MoveTo(b, {0.5f, 0, 0});
    EXPECT_TRUE(log.empty());
}

TEST_F(ContactTest, ADeactivatedColliderLeavesItsPairsAndReentersWhenBack) {
    SceneObject& rider = Rider("Rider", {0, 0, 0});
    SceneObject& gate = Box("Gate", {0, 0, 0}, true);
    Frames(2);
    ASSERT_EQ(log.size(), 2u);

    // Switching off the whole object, and below only the collider component, must both end the
    // pair. Each return then adds one entry per side: 2, 4, 6 lines.
    gate.SetActive(false);
    Frames(3);
    gate.SetActive(true);
    Frames(2);
    EXPECT_EQ(log.size(), 4u);

    rider.GetComponent<CapsuleCollider>()->SetEnabled(false);
    Frames(2);
    rider.GetComponent<CapsuleCollider>()->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(ContactTest, ALayerPairSwitchedOffInTheMatrixReportsNothing) {
    auto& physics = world.GetSystem<PhysicsWorld>();
    physics.IgnoreLayerCollision(9, 10);
    // Asked with the layers swapped, since the setting holds for the pair in either order.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(10, 9));
    SceneObject& rider = Rider("Rider", {0, 0, -5});
    rider.SetLayer(9);
    Box("Gate", {0, 0, 0}, true).SetLayer(10);
    Frames(2);
    MoveTo(rider, {0, 0, 0});
    EXPECT_TRUE(log.empty());

    physics.IgnoreLayerCollision(9, 10, false);
    Frames(2);
    EXPECT_EQ(log.size(), 2u) << "allowed again while overlapping: a new contact";
}

TEST_F(ContactTest, AColliderBelowTheBodyReportsToBothObjects) {
    SceneObject& rider = Make("Rider");
    rider.AddComponent<Rigidbody>();
    rider.AddComponent<Recorder>(log);
    rider.GetTransform().SetPosition({0, 0, -5});
    // The wheel has the collider and its parent the body, so the wheel follows the rider's moves
    // and collides on its behalf.
    SceneObject& wheel = Make("Wheel", &rider.GetTransform());
    wheel.AddComponent<SphereCollider>();
    wheel.AddComponent<Recorder>(log);
    Box("Gate", {0, 0, 0}, true);
    Frames(2);
    MoveTo(rider, {0, 0, 0});
    // The collider's own object hears first, then the object with the body. The gate hears once,
    // and is told of the wheel, not the rider.
    EXPECT_EQ(log, (std::vector<std::string>{"Wheel entered Gate", "Rider entered Gate",
                                             "Gate entered Wheel"}));
}

TEST_F(ContactTest, ABodyAddedLaterStartsReporting) {
    SceneObject& rider = Make("Rider");
    rider.AddComponent<SphereCollider>();
    rider.AddComponent<Recorder>(log);
    Box("Gate", {0, 0, 0}, true);
    // Both colliders overlap at the origin from the start; only the body is lacking.
    Frames(2);
    EXPECT_TRUE(log.empty());
    auto& body = rider.AddComponent<Rigidbody>();
    Frames(2);
    EXPECT_EQ(log.size(), 2u);
    // Disabling the body ends the pair without a log line, so enabling it again counts as a new
    // entry and adds two more.
    body.SetEnabled(false);
    Frames(2);
    body.SetEnabled(true);
    Frames(2);
    EXPECT_EQ(log.size(), 4u) << "without the body the pair ended";
}

TEST_F(ContactTest, SwitchingTheOtherSideOffInACallbackSkipsItsCallback) {
    // As an obstacle does when a rider touches it: the rider's handler switches it off.
    SceneObject& rider = Rider("Rider", {0, 0, -5});
    SceneObject& obstacle = Box("Obstacle", {0, 0, 0});
    rider.GetComponent<Recorder>()->onCollision = [&](const Collision& collision) {
        collision.object->SetActive(false);
    };
    Frames(2);
    MoveTo(rider, {0, 0, 0});
    // The rider was made first, so its handler runs before the obstacle's turn. By then the
    // obstacle is inactive and its own callback is dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"Rider hit Obstacle"}));
    EXPECT_FALSE(obstacle.ActiveItself());
    Frames(3);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ContactTest, DestroyingAnObjectInACallbackIsSafe) {
    SceneObject& rider = Rider("Rider", {0, 0, -5});
    Box("A", {0, 0, 0});
    Box("B", {0, 0, 0.5f});
    rider.GetComponent<Recorder>()->onCollision = [&](const Collision& collision) {
        // Removes the object during the callbacks, not at the end of the frame. The rider overlaps
        // A and B in the same step, so the contact with B must still be delivered after A is gone,
        // and neither box may be called once destroyed.
        world.DestroyAtOnce(*collision.object);
    };
    Frames(2);
    MoveTo(rider, {0, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Rider hit A", "Rider hit B"}));
}

TEST_F(ContactTest, DisabledListenersHearNothing) {
    SceneObject& rider = Rider("Rider", {0, 0, -5});
    Box("Gate", {0, 0, 0}, true);
    // Only the listener is off. Collider and body still work, so the gate hears of the rider as
    // usual.
    rider.GetComponent<Recorder>()->SetEnabled(false);
    Frames(2);
    MoveTo(rider, {0, 0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Gate entered Rider"}));
}

TEST_F(ContactTest, ContactsFollowAMeshTrack) {
    // A flat square of two triangles at y = 0, wound so that they face up.
    auto mesh = std::make_shared<TriangleMesh>(
        std::vector<glm::vec3>{{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}},
        std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    SceneObject& track = Make("Track");
    track.AddComponent<MeshCollider>().sharedMesh = mesh;
    track.AddComponent<Recorder>(log);
    SceneObject& rider = Rider("Rider", {0, 2, 0});
    Frames(2);
    EXPECT_TRUE(log.empty());
    // Half the capsule's height is 0.8, so its lower end goes from y = 1.2, clear of the track, to
    // -0.1, just through it.
    MoveTo(rider, {0, 0.7f, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"Track hit Rider", "Rider hit Track"}));
}

}  // namespace
