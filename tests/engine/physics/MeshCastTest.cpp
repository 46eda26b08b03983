#include "engine/physics/Physics.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

#include <random>

using namespace engine;

namespace {

constexpr int kMeshLayer = 10;
constexpr int kBoxLayer = 11;

// A unit cube as twelve triangles, wound outwards.
std::shared_ptr<TriangleMesh> CubeMesh() {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) {
        corners.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    }
    const std::vector<uint32_t> faces = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                         2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    return std::make_shared<TriangleMesh>(corners, faces);
}

struct Pose {
    const char* name;
    glm::vec3 position;
    glm::vec3 euler;
    glm::vec3 scale;
};

// The same solid twice: a cube mesh and a box collider with one pose, on two layers. Casts
// against the mesh must find what Bullet's box finds.
class MeshCastTest : public TestWorld, public ::testing::WithParamInterface<Pose> {
protected:
    void Place(SceneObject& object, int layer) {
        object.SetLayer(layer);
        object.GetTransform().SetPosition(GetParam().position);
        object.GetTransform().SetEulerAngles(GetParam().euler);
        object.GetTransform().SetLocalScale(GetParam().scale);
    }
    PhysicsWorld& physics() { return world.GetSystem<PhysicsWorld>(); }
};

TEST_P(MeshCastTest, SphereCastsMeetTheMeshWhereTheyMeetTheSameBox) {
    SceneObject& meshObject = Make("Mesh");
    Place(meshObject, kMeshLayer);
    meshObject.AddComponent<MeshCollider>().sharedMesh = CubeMesh();
    SceneObject& boxObject = Make("Box");
    Place(boxObject, kBoxLayer);
    boxObject.AddComponent<BoxCollider>().size = {1, 1, 1};
    physics().SyncTransforms();

    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const glm::vec3 centre = GetParam().position;
    for (int i = 0; i < 60; ++i) {
        // From a point well outside, aimed at a point inside the solid: every cast hits.
        glm::vec3 away(unit(random), unit(random), unit(random));
        if (glm::length(away) < 0.1f) {
            away = {0, 1, 0};
        }
        const glm::vec3 origin = centre + glm::normalize(away) * 8.0f;
        const glm::vec3 aim = centre + 0.2f * glm::vec3(unit(random), unit(random), unit(random));
        const float radius = 0.05f + 0.3f * (0.5f + 0.5f * unit(random));
        RaycastHit onMesh;
        RaycastHit onBox;
        ASSERT_TRUE(physics().SphereCast(origin, radius, aim - origin, onBox, 30.0f,
                                         LayerMask::Of(kBoxLayer)));
        ASSERT_TRUE(physics().SphereCast(origin, radius, aim - origin, onMesh, 30.0f,
                                         LayerMask::Of(kMeshLayer)))
            << "cast " << i;
        EXPECT_EQ(onMesh.GetSceneObject(), &meshObject);
        // Bullet rounds a box's edges and corners by its collision margin (0.04): the sharp
        // mesh may be met a little earlier there, never later.
        EXPECT_LE(onMesh.distance, onBox.distance + 2e-3f) << "cast " << i;
        EXPECT_GE(onMesh.distance, onBox.distance - 0.03f) << "cast " << i;
        EXPECT_LT(glm::distance(onMesh.point, onBox.point), 0.06f) << "cast " << i;
        EXPECT_GT(glm::dot(onMesh.normal, onBox.normal), 0.9f) << "cast " << i;
    }
}

TEST_P(MeshCastTest, ASphereStartingOnTheMeshIsPushedOffItsNearestFace) {
    SceneObject& meshObject = Make("Mesh");
    Place(meshObject, kMeshLayer);
    meshObject.AddComponent<MeshCollider>().sharedMesh = CubeMesh();
    physics().SyncTransforms();
    const Transform& transform = meshObject.GetTransform();
    // Sunk a little into the top face, in the mesh's own space. A mesh is a surface, not a
    // solid: the sphere leaves it on the side its centre is on.
    const glm::vec3 start = transform.TransformPoint({0.1f, 0.55f, -0.05f});
    const glm::vec3 top = transform.TransformPoint({0.1f, 0.5f, -0.05f});
    const float radius = 0.1f * GetParam().scale.y;
    RaycastHit hit;
    ASSERT_TRUE(physics().SphereCast(start, radius, {0, 0, 1}, hit, 30.0f));
    EXPECT_EQ(hit.GetSceneObject(), &meshObject);
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_LT(glm::distance(hit.point, top), 1e-3f);
    EXPECT_GT(glm::dot(hit.normal, transform.Up()), 0.999f);

    std::vector<Collider*> found;
    EXPECT_EQ(physics().OverlapSphere(start, radius, found), 1);
    EXPECT_EQ(physics().OverlapSphere(transform.TransformPoint({0, 0.9f, 0}), 0.1f, found), 0)
        << "clear of the top face";
}

const Pose kPoses[] = {
    {"Plain", {0, 0, 5}, {0, 0, 0}, {1, 1, 1}},
    {"Turned", {3, 1, -4}, {30, 45, 10}, {1, 1, 1}},
    {"Scaled", {-2, 0.5f, 7}, {0, 20, 0}, {3, 0.5f, 2}},
};

INSTANTIATE_TEST_SUITE_P(Poses, MeshCastTest, ::testing::ValuesIn(kPoses),
                         [](const auto& info) { return std::string(info.param.name); });

// Bounds are no surfaces: a cast that enters a large mesh's bounds first must still report
// the small box it reaches before that mesh's surface.
TEST(MeshCastBounds, TheNearestSurfaceWinsOverTheNearestBounds) {
    World world;
    auto ramp = std::make_shared<TriangleMesh>(
        std::vector<glm::vec3>{{-20, -5, 0}, {20, -5, 0}, {20, 5, 40}, {-20, 5, 40}},
        std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
    SceneObject& slope = world.CreateObject("Slope");
    slope.AddComponent<MeshCollider>().sharedMesh = ramp;
    SceneObject& crate = world.CreateObject("Crate");
    crate.GetTransform().SetPosition({0, 3, 10});
    crate.AddComponent<BoxCollider>().size = {1, 1, 1};
    // Behind where the slope rises through the ray's height: the slope comes first.
    SceneObject& far = world.CreateObject("Far");
    far.GetTransform().SetPosition({3, 3, 36});
    far.AddComponent<BoxCollider>().size = {1, 1, 1};
    auto& physics = world.GetSystem<PhysicsWorld>();
    physics.SyncTransforms();

    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({0, 3, 2}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetSceneObject(), &crate);
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    ASSERT_TRUE(physics.SphereCast({0, 3, 2}, 0.2f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetSceneObject(), &crate);
    EXPECT_NEAR(hit.distance, 7.3f, 1e-3f);
    // Beside the crate the slope's surface, which rises to height 3 at z = 32.
    ASSERT_TRUE(physics.Raycast({3, 3, 2}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.GetSceneObject(), &slope);
    EXPECT_NEAR(hit.distance, 30.0f, 1e-3f);
}

}  // namespace
