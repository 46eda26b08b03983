/*
 * Checks the physics world's ray casts, sphere casts and sphere overlaps in one small scene whose
 * distances can be worked out by hand. The fixture's constructor builds that scene anew for each
 * test and ends by syncing the poses, so a test can query straight away. A test that then moves,
 * scales or resizes something has to run a step or sync again first, as queries answer from the
 * last synced poses. Layer, active and enabled changes count at once, without a step. Plain ray
 * cases sit in a table run by one test; the other tests change the scene or try one kind of query.
 */
#include "engine/physics/Physics.h"
#include "support/TestWorld.h"

#include <glm/gtc/epsilon.hpp>

#include <cmath>

using namespace engine;

namespace {

// Only the pickup's object is put on this layer, so its mask selects the sphere alone and the
// complement leaves out just the sphere.
constexpr int kPickupLayer = 8;

// A small level: a box ahead, a sphere to the right on its own layer, a trigger further on,
// and a floor mesh under it all.
class QueryTest : public TestWorld {
protected:
    // The order of creation matters: the overlap test expects the box before the sphere in its
    // results.
    QueryTest() {
        box = &Make("Box").AddComponent<BoxCollider>();
        box->size = {2, 2, 2};
        // Spans z 9 to 11, so a ray from the origin along +z meets the front face at 9.
        box->GetTransform().SetPosition({0, 0, 10});

        SceneObject& pickup = Make("Pickup");
        pickup.SetLayer(kPickupLayer);
        // The sphere reaches from x = 4 to 6, which leaves a gap of 3 to the box's side at x = 1.
        pickup.GetTransform().SetPosition({5, 0, 10});
        sphere = &pickup.AddComponent<SphereCollider>();
        sphere->radius = 1.0f;

        trigger = &Make("Gate").AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {2, 2, 2};
        // Spans z 19 to 21, straight behind the box: a ray along +z that gets past the box meets
        // this one next.
        trigger->GetTransform().SetPosition({0, 0, 20});

        // Two triangles at y = -2, wound so that their edges' cross product points up. The table
        // still expects a downward normal for a ray from below, so the reported normal depends on
        // the side that is hit.
        auto mesh = std::make_shared<TriangleMesh>(
            std::vector<glm::vec3>{{-10, -2, -10}, {-10, -2, 30}, {10, -2, 30}, {10, -2, -10}},
            std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
        floor = &Make("Floor").AddComponent<MeshCollider>();
        floor->sharedMesh = mesh;
        // Poses set after AddComponent reach the colliders at the next fixed step.
        physics().SyncTransforms();
    }

    PhysicsWorld& physics() { return world.GetSystem<PhysicsWorld>(); }

    // Components owned by their objects in the world, not by the fixture. A pointer must not be
    // followed after its object is destroyed.
    BoxCollider* box;
    SphereCollider* sphere;
    BoxCollider* trigger;
    MeshCollider* floor;
};

// Compares axis by axis: the tolerance bounds each component's difference, not the distance
// between the two points.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-3f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << "actual (" << actual.x << ", " << actual.y << ", " << actual.z << ") expected ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct RayCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    uint32_t mask;
    QueryTriggerInteraction triggers;
    const char* expectedObject;  // nullptr: a miss
    // In world units, whatever the direction's length: the floor case casts along (0, -2, 0) from
    // y = 5 and expects 7, not 3.5. For a miss, this and the normal are not read.
    float expectedDistance;
    glm::vec3 expectedNormal;
};

const RayCase kRayCases[] = {
    {"AheadHitsTheBox",
     {0, 0, 0},
     {0, 0, 1},
     kInfiniteDistance,
     LayerMask::kAllLayers,
     QueryTriggerInteraction::UseGlobal,
     "Box",
     9.0f,
     {0, 0, -1}},
    {"UpwardsMisses",
     {0, 0, 0},
     {0, 1, 0},
     kInfiniteDistance,
     LayerMask::kAllLayers,
     QueryTriggerInteraction::UseGlobal,
     nullptr,
     0,
     {}},
    {"TooShortMisses",
     {0, 0, 0},
     {0, 0, 1},
     8.9f,
     LayerMask::kAllLayers,
     QueryTriggerInteraction::UseGlobal,
     nullptr,
     0,
     {}},
    {"MaskWithoutTheLayerMisses",
     {5, 0, 0},
     {0, 0, 1},
     kInfiniteDistance,
     ~LayerMask::Of(kPickupLayer),
     QueryTriggerInteraction::UseGlobal,
     nullptr,
     0,
     {}},
    {"MaskWithTheLayerHits",
     {5, 0, 0},
     {0, 0, 1},
     kInfiniteDistance,
     LayerMask::Of(kPickupLayer),
     QueryTriggerInteraction::UseGlobal,
     "Pickup",
     9.0f,
     {0, 0, -1}},
    {"TriggerHitByDefault",
     {0, 0, 15},
     {0, 0, 1},
     kInfiniteDistance,
     LayerMask::kAllLayers,
     QueryTriggerInteraction::UseGlobal,
     "Gate",
     4.0f,
     {0, 0, -1}},
    {"TriggerIgnoredOnRequest",
     {0, 0, 15},
     {0, 0, 1},
     kInfiniteDistance,
     LayerMask::kAllLayers,
     QueryTriggerInteraction::Ignore,
     nullptr,
     0,
     {}},
    {"FromInsideTheBoxSeesWhatIsBeyond",
     {0, 0, 10},
     {0, 0, 1},
     kInfiniteDistance,
     LayerMask::kAllLayers,
     QueryTriggerInteraction::UseGlobal,
     "Gate",
     9.0f,
     {0, 0, -1}},
    {"DownHitsTheFloorFacingUp",
     {3, 5, 0},
     {0, -2, 0},
     kInfiniteDistance,
     LayerMask::kAllLayers,
     QueryTriggerInteraction::UseGlobal,
     "Floor",
     7.0f,
     {0, 1, 0}},
    {"UpFromBelowHitsTheFloorFacingDown",
     {3, -4, 0},
     {0, 1, 0},
     kInfiniteDistance,
     LayerMask::kAllLayers,
     QueryTriggerInteraction::UseGlobal,
     "Floor",
     2.0f,
     {0, -1, 0}},
    {"ZeroDirectionMisses",
     {0, 0, 0},
     {0, 0, 0},
     kInfiniteDistance,
     LayerMask::kAllLayers,
     QueryTriggerInteraction::UseGlobal,
     nullptr,
     0,
     {}},
};

TEST_F(QueryTest, RaycastCases) {
    for (const RayCase& c : kRayCases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so that a collider from an earlier hit can't hide a miss that
        // writes to it.
        RaycastHit hit;
        const bool found =
            physics().Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        // Ends the whole test on a mismatch, since the lines below would follow a null collider or
        // name.
        ASSERT_EQ(found, c.expectedObject != nullptr);
        if (!found) {
            EXPECT_EQ(hit.collider, nullptr) << "a miss leaves the hit untouched";
            continue;
        }
        EXPECT_EQ(hit.GetSceneObject()->Name(), c.expectedObject);
        EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-3f);
        ExpectNear(hit.normal, c.expectedNormal);
        // Normalising is fine here, as the case with a zero direction expects a miss and has
        // already moved on.
        ExpectNear(hit.point, c.origin + glm::normalize(c.direction) * c.expectedDistance);
    }
}

TEST_F(QueryTest, EndlessRayKeepsItsPrecisionFarAway) {
    SceneObject& far = Make("Far");
    far.AddComponent<BoxCollider>();
    // At height 50 the ray passes over the rest of the scene. The box keeps its default size of 1,
    // so its front is at 900 - 0.5 = 899.5.
    far.GetTransform().SetPosition({0, 50, 900});
    physics().SyncTransforms();
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 50, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetSceneObject(), &far);
    EXPECT_NEAR(hit.distance, 899.5f, 1e-2f);
}

TEST_F(QueryTest, SphereCastHitsTheSurfaceAheadOfTheSphere) {
    RaycastHit hit;
    ASSERT_TRUE(physics().SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 30.0f));
    EXPECT_EQ(hit.collider, box);
    // The distance is how far the centre travels, 9 - 0.5 = 8.5, while the point lies on the box's
    // surface at z = 9.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-2f);
    ExpectNear(hit.point, {0, 0, 9}, 1e-2f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-2f);
}

TEST_F(QueryTest, SphereCastStartingInsideReportsThatColliderAtDistanceZero) {
    // Inside the box, nearer its top face than any other.
    RaycastHit hit;
    // The centre is 0.2 below the top face at y = 1 and 1 away from the nearest side. The normal
    // must therefore point up, out of that face, and not back against the cast.
    ASSERT_TRUE(physics().SphereCast({0, 0.8f, 10}, 0.5f, {0, 0, 1}, hit, 30.0f));
    EXPECT_EQ(hit.collider, box);
    EXPECT_EQ(hit.distance, 0.0f);
    ExpectNear(hit.point, {0, 1, 10}, 1e-2f);
    ExpectNear(hit.normal, {0, 1, 0}, 1e-2f);
}

TEST_F(QueryTest, SphereCastStartingInsideAFilteredColliderLooksPastIt) {
    RaycastHit hit;
    // Starts at the pickup's centre. With that layer masked out, the box's side at x = 1 is met
    // after 5 - 1 - 0.5 = 3.5.
    ASSERT_TRUE(physics().SphereCast({5, 0, 10}, 0.5f, {-1, 0, 0}, hit, 30.0f,
                                     ~LayerMask::Of(kPickupLayer)));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-2f);
}

TEST_F(QueryTest, SphereCastDownOntoTheFloorMesh) {
    RaycastHit hit;
    // x = -5 is clear of the box. The centre falls from 3 to one radius above the floor: 3 + 2 -
    // 0.1 = 4.9.
    ASSERT_TRUE(physics().SphereCast({-5, 3, 0}, 0.1f, {0, -1, 0}, hit, 30.0f));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.point.y, -2.0f, 1e-2f);
    EXPECT_NEAR(hit.distance, 4.9f, 1e-2f);
}

TEST_F(QueryTest, SphereCastMissesBeyondItsLength) {
    RaycastHit hit;
    // Contact needs 8.5 of travel, so a length of 8 stops short even though the box's face is only
    // 9 away.
    EXPECT_FALSE(physics().SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit, 8.0f));
    EXPECT_FALSE(physics().SphereCast({0, 0, 0}, 0.5f, {0, 1, 0}, hit));
}

TEST_F(QueryTest, OverlapSphereFindsEveryTouchingColliderInCreationOrder) {
    std::vector<Collider*> found;
    // The centre is 1.5 from both the box's side and the sphere's surface, so a radius of 1.8
    // touches both and 1.0 neither. The floor, 2 below, stays out of reach.
    EXPECT_EQ(physics().OverlapSphere({2.5f, 0, 10}, 1.8f, found), 2);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], box);
    EXPECT_EQ(found[1], sphere);

    EXPECT_EQ(physics().OverlapSphere({2.5f, 0, 10}, 1.8f, found, ~LayerMask::Of(kPickupLayer)), 1);
    EXPECT_EQ(physics().OverlapSphere({2.5f, 0, 10}, 1.0f, found), 0) << "the gap between them";
    EXPECT_EQ(physics().OverlapSphere({0, 0, 20}, 0.1f, found, LayerMask::kAllLayers,
                                      QueryTriggerInteraction::Ignore),
              0);
    EXPECT_EQ(physics().OverlapSphere({0, 0, 20}, 0.1f, found), 1);
    // The list is reused across all these calls, so finding the trigger first also shows that a
    // query replaces old contents and doesn't append to them.
    EXPECT_EQ(found[0], trigger);
}

TEST_F(QueryTest, CollidersFollowTheirObjectsAtTheFixedStep) {
    box->GetTransform().SetPosition({0, 0, 5});
    box->GetTransform().SetLocalScale({2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f) << "queries see the last step's poses";
    Frames(2);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Scale 2 makes the box 4 wide around z = 5, so its front is at 5 - 2 = 3.
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);

    box->size = {1, 1, 1};
    box->center = {0, 0, 1};  // local units: 2 world units further
    Frames(2);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The centre is now at 5 + 2 = 7 and the half size is 1 after scaling, which puts the front at
    // 6.
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f);
}

// Static colliders and colliders on bodies take different ways into the broadphase at a
// step; queries after the step must see every move, also back to an earlier place and after
// a move to where the object already was.
TEST_F(QueryTest, QueriesAfterAStepSeeEveryMoveWithAndWithoutABody) {
    for (const bool onBody : {false, true}) {
        SCOPED_TRACE(onBody ? "on a body" : "static");
        SceneObject& mover = Make("Mover");
        mover.GetTransform().SetPosition({-5, 0, 3});
        if (onBody) {
            // Added before the collider, so that the body is already there when the collider
            // arrives.
            mover.AddComponent<Rigidbody>();
        }
        mover.AddComponent<BoxCollider>().size = {2, 2, 2};
        Frames(1);
        float before = 3.0f;
        // In turn: staying put twice, moving away, returning to the earlier place, and moving on.
        for (const float z : {3.0f, 3.0f, 7.0f, 3.0f, 12.0f}) {
            mover.GetTransform().SetPosition({-5, 0, z});
            Frames(1);
            RaycastHit hit;
            ASSERT_TRUE(physics().Raycast({-5, 0, 0}, {0, 0, 1}, hit)) << z;
            EXPECT_NEAR(hit.distance, z - 1.0f, 1e-3f);
            // Straight down onto the old place, stopping above the floor.
            ASSERT_TRUE(physics().Raycast({-5, 5, z}, {0, -1, 0}, hit, 5.0f)) << z;
            EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
            // Boxes 2 wide no longer overlap after a move of more than 2, so the old place must be
            // empty. The first two entries don't move and skip this.
            if (std::abs(before - z) > 2.0f) {
                EXPECT_FALSE(physics().Raycast({-5, 5, before}, {0, -1, 0}, hit, 5.0f))
                    << "nothing is left behind at " << before;
            }
            before = z;
        }
        // Gone before the next round, which puts its own mover in the same place.
        world.DestroyAtOnce(mover);
    }
}

TEST_F(QueryTest, InactiveAndDestroyedCollidersAreNotHit) {
    RaycastHit hit;
    box->GetSceneObject().SetActive(false);
    // Triggers are ignored because the ray would otherwise go on to the gate behind the box.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit, kInfiniteDistance,
                                   LayerMask::kAllLayers, QueryTriggerInteraction::Ignore));
    box->GetSceneObject().SetActive(true);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, box);

    box->SetEnabled(false);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, trigger);
    box->SetEnabled(true);

    world.Destroy(box->GetSceneObject());
    Frames(1);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, trigger);
    // The sphere, the trigger and the floor remain; the destroyed box has left the count.
    EXPECT_EQ(physics().ColliderCount(), 3u);
}

TEST_F(QueryTest, LayerChangesAreSeenByQueriesAtOnce) {
    box->GetSceneObject().SetLayer(LayerMask::kIgnoreRaycastLayer);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, trigger) << "default ray layers skip the ignore-raycast layer";
}

TEST_F(QueryTest, EmptyMeshIsNoCollider) {
    auto& empty = Make("Empty").AddComponent<MeshCollider>();
    empty.sharedMesh = std::make_shared<TriangleMesh>();
    // The step has to cope with a mesh that has no vertices.
    Frames(1);
    RaycastHit hit;
    EXPECT_FALSE(physics().Raycast({0, 0, -5}, {0, 0, -1}, hit));
}

TEST_F(QueryTest, StaticShortcutsUseTheCurrentWorld) {
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 20.0f));
    std::vector<Collider*> found;
    // The small sphere lies wholly inside the box and touches none of its faces, yet it counts as
    // an overlap.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 10}, 0.5f, found), 1);
}

}  // namespace

namespace {

TEST_F(QueryTest, AColliderFollowsItsParentsMovesAndScale) {
    SceneObject& holder = Make("Holder");
    SceneObject& child = Make("Child", &holder.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 1});
    child.AddComponent<SphereCollider>().radius = 0.5f;
    // Only the parent moves; the child is never touched. Its sphere ends up around (0, 10, 1) with
    // its front at z = 0.5, which is 5.5 from the ray's start.
    holder.GetTransform().SetPosition({0, 10, 0});
    Frames(2);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 10, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetSceneObject(), &child);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);

    holder.GetTransform().SetLocalScale({2, 2, 2});
    Frames(2);
    ASSERT_TRUE(physics().Raycast({0, 10, -5}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f) << "centre at z 2, radius 1";
}

TEST_F(QueryTest, CastsFromOutsideEverythingStillFindWhatTheyPointAt) {
    RaycastHit hit;
    EXPECT_FALSE(physics().Raycast({0, 500, 10}, {0, 1, 0}, hit));
    // Neither cast is given a length, so the default must reach from y = 500 to the box's top at y
    // = 1: 499 for the ray, and one radius less for the sphere.
    ASSERT_TRUE(physics().Raycast({0, 500, 10}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, box);
    EXPECT_NEAR(hit.distance, 499.0f, 1e-2f);
    ASSERT_TRUE(physics().SphereCast({0, 500, 10}, 0.5f, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 498.5f, 1e-2f);
}

}  // namespace
