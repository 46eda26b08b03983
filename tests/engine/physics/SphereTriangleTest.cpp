/*
 * Tests the sweep of a sphere against one triangle and the closest point on a triangle, with no
 * physics world involved. A table of hand-worked sweeps fixes exact distances, points and normals,
 * and a second test covers the closest point for each part of the triangle. The last test compares
 * random sweeps with a slow march that decides contact through ClosestPoint, so its verdict rests
 * on that function being right. Sweep's distance argument works both ways: it enters as the
 * longest travel allowed and leaves as the travel to the touch.
 */
#include "engine/physics/SphereTriangle.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cctype>
#include <random>
#include <string>

using namespace engine;
namespace st = engine::sphere_triangle;

namespace {

// The triangle most cases use: in the ground plane y = 0, corners at the origin, +x and +z.
const glm::vec3 kA{0, 0, 0};
// Together with the corner at the origin, the face covers x and z from 0 up to x + z = 2. So (0.5,
// 0.5) lies over it and (3, 3) beside it.
const glm::vec3 kB{2, 0, 0};
const glm::vec3 kC{0, 0, 2};

// The distance is the centre's travel, the point lies on the triangle, and the normal leads from
// that point to the centre. A row that misses leaves these three unread.
struct SweepCase {
    const char* name;
    glm::vec3 origin;
    glm::vec3 direction;
    float radius;
    float length;
    bool hits;
    float distance;
    glm::vec3 point;
    glm::vec3 normal;
};

const SweepCase kSweeps[] = {
    {"straight down onto the face",
     {0.5f, 3, 0.5f},
     {0, -1, 0},
     0.1f,
     30,
     true,
     2.9f,
     {0.5f, 0, 0.5f},
     {0, 1, 0}},
    {"from below onto the face's back",
     {0.5f, -3, 0.5f},
     {0, 1, 0},
     0.5f,
     30,
     true,
     2.5f,
     {0.5f, 0, 0.5f},
     {0, -1, 0}},
    {"slanted onto the face",
     {0.5f, 4, -2.5f},
     {0, -0.8f, 0.6f},
     0.2f,
     30,
     true,
     4.75f,
     {0.5f, 0, 0.35f},
     {0, 1, 0}},
    {"down beside an edge touches that edge",
     {1, 3, -0.18f},
     {0, -1, 0},
     0.3f,
     30,
     true,
     2.76f,
     {1, 0, 0},
     {0, 0.8f, -0.6f}},
    {"sideways at the edge along x",
     {1, 0, -3},
     {0, 0, 1},
     0.25f,
     30,
     true,
     2.75f,
     {1, 0, 0},
     {0, 0, -1}},
    {"down beside a corner touches the corner",
     {-0.18f, 2, -0.24f},
     {0, -1, 0},
     0.5f,
     30,
     true,
     1.6f,
     {0, 0, 0},
     {-0.36f, 0.8f, -0.48f}},
    {"along the plane straight at a corner", {5, 0, 0}, {1, 0, 0}, 0.5f, 30, false, 0, {}, {}},
    {"along the plane back at a corner",
     {5, 0, 0},
     {-1, 0, 0},
     0.5f,
     30,
     true,
     2.5f,
     {2, 0, 0},
     {1, 0, 0}},
    {"parallel above the face", {-3, 1, 0.5f}, {1, 0, 0}, 0.5f, 30, false, 0, {}, {}},
    {"moving away from the face", {0.5f, 3, 0.5f}, {0, 1, 0}, 0.1f, 30, false, 0, {}, {}},
    {"falling past the triangle", {3, 3, 3}, {0, -1, 0}, 0.1f, 30, false, 0, {}, {}},
    {"stopping short of the face", {0.5f, 3, 0.5f}, {0, -1, 0}, 0.1f, 2.8f, false, 0, {}, {}},
};

class SphereSweepCases : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SphereSweepCases, FindsTheFirstTouch) {
    const SweepCase& c = GetParam();
    // Sweep overwrites this on a hit, so the row's own length is kept for the check after a miss.
    float best = c.length;
    glm::vec3 point(0.0f);
    glm::vec3 normal(0.0f);
    // With a unit direction the swept parameter is a distance, which the resting check at the end
    // relies on.
    const glm::vec3 unit = glm::normalize(c.direction);
    ASSERT_EQ(st::Sweep(c.origin, unit, c.radius, kA, kB, kC, best, point, normal), c.hits);
    if (!c.hits) {
        EXPECT_EQ(best, c.length) << "a miss leaves the distance alone";
        return;
    }
    EXPECT_NEAR(best, c.distance, 1e-4f);
    EXPECT_NEAR(glm::distance(point, c.point), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(normal, c.normal), 0.0f, 1e-4f);
    // The sphere rests exactly on the touched point.
    EXPECT_NEAR(glm::distance(c.origin + unit * best, point), c.radius, 1e-4f);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the readable case
// names are rewritten: "face's back" ends as "face_s_back". Names must still differ from each
// other afterwards.
INSTANTIATE_TEST_SUITE_P(Table, SphereSweepCases, ::testing::ValuesIn(kSweeps),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char may hold.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// The seven cases take the face, the three corners and the three edges in turn. For edge bc, (2,
// -1, 2) drops onto the line x + z = 2 at (1, 0, 1).
TEST(SphereTriangle, ClosestPointInEachRegion) {
    struct Case {
        glm::vec3 p;
        glm::vec3 nearest;
    } const cases[] = {
        {{0.5f, 3, 0.5f}, {0.5f, 0, 0.5f}},  // over the face
        {{-1, 1, -1}, kA},                   // beyond corner a
        {{5, 0, -1}, kB},                    // beyond corner b
        {{-1, 0, 4}, kC},                    // beyond corner c
        {{1, 2, -3}, {1, 0, 0}},             // beyond edge ab
        {{-2, 0, 1}, {0, 0, 1}},             // beyond edge ca
        {{2, -1, 2}, {1, 0, 1}},             // beyond edge bc
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(glm::distance(st::ClosestPoint(c.p, kA, kB, kC), c.nearest), 0.0f, 1e-5f)
            << c.p.x << " " << c.p.y << " " << c.p.z;
    }
    // A triangle squeezed to a segment still gives a point on it.
    const glm::vec3 onSegment = st::ClosestPoint({1, 1, 0}, kA, kB, {1, 0, 0});
    // The third corner lies between the other two, so the triangle has no area and no usable face
    // normal. The nearest point is straight below, at that corner.
    EXPECT_NEAR(glm::distance(onSegment, glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
}

// Against a plain reference: march the sphere in small steps until it first reaches the
// triangle, then bisect. Random triangles, origins and directions; the sphere never starts
// touching.
TEST(SphereTriangle, SweepAgreesWithMarchingTheSphere) {
    // A fixed seed repeats the same casts from run to run, so a reported case number can be looked
    // up again.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-2.0f, 2.0f);
    std::uniform_real_distribution<float> size(0.05f, 0.8f);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 a(coordinate(random), coordinate(random), coordinate(random));
        const glm::vec3 b(coordinate(random), coordinate(random), coordinate(random));
        const glm::vec3 c(coordinate(random), coordinate(random), coordinate(random));
        const float radius = size(random);
        const glm::vec3 origin =
            glm::vec3(coordinate(random), coordinate(random), coordinate(random)) * 3.0f;
        // Aim near the triangle so that about half the casts hit.
        const glm::vec3 aim = (a + b + c) / 3.0f +
                              glm::vec3(coordinate(random), coordinate(random), coordinate(random));
        const glm::vec3 unit = glm::normalize(aim - origin);
        // Corners lie within 2 of the origin on each axis and sphere starts within 6, so they are
        // at most 8 * sqrt(3), about 13.9, apart. A miss is thus due to the aim and not to a short
        // sweep.
        const float length = 15.0f;
        auto touches = [&](float t) {
            const glm::vec3 centre = origin + unit * t;
            return glm::distance(centre, st::ClosestPoint(centre, a, b, c)) <= radius;
        };
        // Starting contact is left out, which also means the first marching interval begins at a
        // place known to be clear.
        if (touches(0.0f)) {
            continue;
        }
        float expected = -1.0f;
        const float step = 1e-3f;
        for (float t = step; t <= length; t += step) {
            if (touches(t)) {
                float lo = t - step;
                float hi = t;
                // Each halving keeps lo clear of the triangle and hi touching it, so hi closes in
                // on the first contact from the touching side.
                for (int k = 0; k < 30; ++k) {
                    const float mid = 0.5f * (lo + hi);
                    (touches(mid) ? hi : lo) = mid;
                }
                expected = hi;
                break;
            }
        }
        float best = length;
        glm::vec3 point(0.0f);
        glm::vec3 normal(0.0f);
        const bool hit = st::Sweep(origin, unit, radius, a, b, c, best, point, normal);
        // Still negative means that no marched position touched. Sweep may nevertheless be right
        // about a brief graze, so its hit is accepted if the sphere, half a step further on, is
        // within 1e-3 of touching.
        if (expected < 0.0f) {
            // A graze shorter than one step can slip between the marches.
            if (hit) {
                const glm::vec3 centre = origin + unit * (best + 0.5f * step);
                EXPECT_LT(glm::distance(centre, st::ClosestPoint(centre, a, b, c)) - radius, 1e-3f)
                    << "case " << i;
            }
            continue;
        }
        ++hits;
        ASSERT_TRUE(hit) << "case " << i;
        // The tolerance is two marching steps, wide enough for shallow contacts where small
        // rounding errors shift the touch along the path.
        EXPECT_NEAR(best, expected, 2e-3f) << "case " << i;
        EXPECT_NEAR(glm::distance(origin + unit * best, point), radius, 1e-3f) << "case " << i;
        EXPECT_NEAR(glm::length(normal), 1.0f, 1e-4f);
        // A point on the triangle is its own closest point, so the distance must vanish.
        EXPECT_LT(glm::distance(point, st::ClosestPoint(point, a, b, c)), 1e-3f)
            << "the touched point lies on the triangle";
    }
    // Only casts that the march confirms are counted; without this floor, a run of misses would
    // pass while testing little.
    EXPECT_GT(hits, 100) << "the random casts should hit often enough to mean something";
}

}  // namespace
