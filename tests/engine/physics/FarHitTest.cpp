#include "engine/physics/Physics.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Triangle {
    glm::vec3 a;
    glm::vec3 b;
    glm::vec3 c;
};

// Flat, facing up, 4 by 4 around the cast's line at the given height.
Triangle FloorAt(float y) {
    return {{-2, y, -2}, {-2, y, 2}, {2, y, 0}};
}

// Steep, its bounds reaching from y = 10 down to 0 around the cast's line, which it crosses
// at y = 10 / 3 only: a search of the first few metres below y = 10 meets it without meeting
// its surface there.
const Triangle kSteep{{-1, 10, -1}, {1, 10, -1}, {0, 0, 0.5f}};

struct FarCase {
    const char* name;
    std::vector<Triangle> triangles;
    std::optional<glm::vec3> box;  // a unit box there
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float rayDistance;     // the sphere's is 0.1 less: its radius
    glm::vec3 normal;
};

const glm::vec3 kSteepNormal = glm::normalize(glm::vec3(0, 1.5f, 10));

const FarCase kCases[] = {
    {"ground within the first metres", {FloorAt(8)}, {}, 30, "Mesh", 2, {0, 1, 0}},
    {"ground far below", {FloorAt(-10)}, {}, 30, "Mesh", 20, {0, 1, 0}},
    {"ground below a steep face rising near the start",
     {kSteep, FloorAt(5)},
     {},
     30,
     "Mesh",
     5,
     {0, 1, 0}},
    {"the steep face alone, met beyond the first metres",
     {kSteep},
     {},
     30,
     "Mesh",
     10 - 10.0f / 3,
     kSteepNormal},
    {"a box past the first metres before further faces",
     {kSteep, FloorAt(-10)},
     glm::vec3(0, 4.5f, 0),
     30,
     "Box",
     5,
     {0, 1, 0}},
    {"far ground beyond the cast's length", {FloorAt(-10)}, {}, 15, nullptr, 0, {}},
};

enum class Cast { Ray, Sphere };

class FarHitTest : public TestWorld,
                   public ::testing::WithParamInterface<std::tuple<Cast, FarCase>> {};

TEST_P(FarHitTest, LongCastsReportTheClosestHitWhereverItIs) {
    const Cast cast = std::get<0>(GetParam());
    const FarCase& c = std::get<1>(GetParam());
    auto mesh = std::make_shared<TriangleMesh>();
    for (const Triangle& triangle : c.triangles) {
        const auto first = static_cast<uint32_t>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(), {triangle.a, triangle.b, triangle.c});
        mesh->indices.insert(mesh->indices.end(), {first, first + 1, first + 2});
    }
    Make("Mesh").AddComponent<MeshCollider>().sharedMesh = mesh;
    if (c.box) {
        SceneObject& box = Make("Box");
        box.GetTransform().SetPosition(*c.box);
        box.AddComponent<BoxCollider>();
    }
    // Something far off, so that the world reaches well beyond every cast.
    Make("Far").AddComponent<SphereCollider>().GetTransform().SetPosition({0, -40, 60});
    auto& physics = world.GetSystem<PhysicsWorld>();
    physics.SyncTransforms();

    const glm::vec3 origin(0, 10, 0);
    const glm::vec3 down(0, -1, 0);
    const float radius = cast == Cast::Sphere ? 0.1f : 0.0f;
    RaycastHit hit;
    const bool found = cast == Cast::Sphere
                           ? physics.SphereCast(origin, radius, down, hit, c.maxDistance)
                           : physics.Raycast(origin, down, hit, c.maxDistance);
    ASSERT_EQ(found, c.expected != nullptr);
    if (!found) {
        return;
    }
    EXPECT_EQ(hit.GetSceneObject()->Name(), c.expected);
    // A sphere meets a face one radius sooner along the face's normal.
    const float expected = c.rayDistance - radius / glm::dot(c.normal, -down);
    EXPECT_NEAR(hit.distance, expected, 1e-3f);
    EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-3f);
    const glm::vec3 centre = origin + down * hit.distance;
    EXPECT_NEAR(glm::distance(hit.point, centre - c.normal * radius), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FarHitTest,
                         ::testing::Combine(::testing::Values(Cast::Ray, Cast::Sphere),
                                            ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                             std::string name =
                                 std::get<0>(info.param) == Cast::Ray ? "Ray_" : "Sphere_";
                             for (const char* ch = std::get<1>(info.param).name; *ch; ++ch) {
                                 name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
                             }
                             return name;
                         });

}  // namespace
