#include "engine/physics/Physics.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>

#include <random>

using namespace engine;

namespace {

// Rays from all around one turned, scaled solid: a ray that passes clearly through it reports
// it with a point on its surface, one that passes clearly beside it or starts inside it does
// not. The solid's surface is described here on its own, in its local space.
struct Solid {
    const char* name;
    int kind;  // 0 box, 1 sphere, 2 capsule
    int axis;  // of the capsule
    glm::vec3 scale;
};

class RaySolidTest : public TestWorld, public ::testing::WithParamInterface<Solid> {
protected:
    // Distance from a local point to the solid's surface, negative inside (for the box, its
    // largest axis excess, enough to tell clearly inside, outside and on it).
    float SignedDistance(const glm::vec3& p) const {
        const Solid& solid = GetParam();
        if (solid.kind == 0) {
            const glm::vec3 excess = glm::abs(p) - m_half;
            return std::max(excess.x, std::max(excess.y, excess.z));
        }
        glm::vec3 q = p;
        if (solid.kind == 2) {
            q[solid.axis] -= std::clamp(p[solid.axis], -m_straightHalf, m_straightHalf);
        }
        return glm::length(q) - m_radius;
    }
    // Smallest signed distance along a local segment, by sampling.
    float Closest(const glm::vec3& a, const glm::vec3& b) const {
        float best = SignedDistance(a);
        for (int i = 1; i <= 4000; ++i) {
            best = std::min(best, SignedDistance(a + (b - a) * (static_cast<float>(i) / 4000)));
        }
        return best;
    }

    glm::vec3 m_half{0.0f};
    float m_radius = 0.0f;
    float m_straightHalf = 0.0f;
};

TEST_P(RaySolidTest, RaysReportTheSolidOnlyWhenTheyPassThroughIt) {
    const Solid& solid = GetParam();
    SceneObject& object = Make("Solid");
    Transform& transform = object.GetTransform();
    transform.SetPosition({1, 2, 3});
    transform.SetEulerAngles({25, -40, 15});
    transform.SetLocalScale(solid.scale);
    if (solid.kind == 0) {
        object.AddComponent<BoxCollider>().size = {1.0f, 2.0f, 0.5f};
        m_half = glm::vec3(0.5f, 1.0f, 0.25f);
    } else if (solid.kind == 1) {
        object.AddComponent<SphereCollider>().radius = 0.5f;
        m_radius = 0.5f;
    } else {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.radius = 0.3f;
        capsule.height = 2.0f;
        capsule.direction = solid.axis;
        m_radius = 0.3f;
        m_straightHalf = 0.7f;
    }
    auto& physics = world.GetSystem<PhysicsWorld>();
    physics.SyncTransforms();
    // The local description above is unscaled: use unit scale per axis or a uniform scale.
    const float scale = solid.scale.x;
    m_half *= scale;
    m_radius *= scale;
    m_straightHalf *= scale;

    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int through = 0;
    int beside = 0;
    for (int i = 0; i < 200; ++i) {
        // Local origins from inside the solid to well outside, aimed near it.
        const glm::vec3 localOrigin =
            glm::vec3(unit(random), unit(random), unit(random)) * (i % 4 == 0 ? 0.4f : 4.0f);
        const glm::vec3 localAim = glm::vec3(unit(random), unit(random), unit(random)) * 1.2f;
        const glm::vec3 origin = transform.TransformPoint(localOrigin / solid.scale);
        const glm::vec3 aim = transform.TransformPoint(localAim / solid.scale);
        const glm::vec3 direction = glm::normalize(aim - origin);
        const float length = 20.0f;
        const glm::vec3 localEnd =
            transform.InverseTransformPoint(origin + direction * length) * solid.scale;
        RaycastHit hit;
        const bool found = physics.Raycast(origin, direction, hit, length);
        const float start = SignedDistance(localOrigin);
        const float closest = Closest(localOrigin, localEnd);
        if (start < -0.02f) {
            EXPECT_FALSE(found) << "a ray does not see the solid it starts in, ray " << i;
        } else if (start > 0.02f && closest < -0.02f) {
            ++through;
            ASSERT_TRUE(found) << "ray " << i;
            const glm::vec3 local = transform.InverseTransformPoint(hit.point) * solid.scale;
            EXPECT_NEAR(SignedDistance(local), 0.0f, 0.01f) << "ray " << i;
        } else if (closest > 0.02f) {
            ++beside;
            EXPECT_FALSE(found) << "ray " << i;
        }
    }
    EXPECT_GT(through, 20);
    EXPECT_GT(beside, 20);
}

const Solid kSolids[] = {
    {"Box", 0, 1, {1, 1, 1}},
    {"ScaledBox", 0, 1, {1.5f, 1.5f, 1.5f}},
    {"Sphere", 1, 1, {1, 1, 1}},
    {"ScaledSphere", 1, 1, {2, 2, 2}},
    {"CapsuleY", 2, 1, {1, 1, 1}},
    {"CapsuleX", 2, 0, {1, 1, 1}},
    {"ScaledCapsuleZ", 2, 2, {1.5f, 1.5f, 1.5f}},
};

INSTANTIATE_TEST_SUITE_P(Solids, RaySolidTest, ::testing::ValuesIn(kSolids),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
