#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace {

using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;

TEST(Shader, BuiltinsAreFoundByNameWithTheirProperties) {
    for (const char* name : {"Lit", "Unlit", "Sky/Gradient", "Particles", "Sprites/Default",
                             "Shader Graphs/Gradient", "Trail"}) {
        EXPECT_NE(engine::Shader::Find(name), nullptr) << name;
    }
    EXPECT_EQ(engine::Shader::Find("Nope"), nullptr);
    const engine::Shader* gradient = engine::Shader::Find("Shader Graphs/Gradient");
    EXPECT_TRUE(gradient->HasProperty(engine::Shader::PropertyNameToId("_TopColor")));
    EXPECT_TRUE(gradient->HasProperty(engine::Shader::PropertyNameToId("_BottomColor")));
    EXPECT_EQ(engine::Shader::PropertyNameToId("_BaseColor"),
              engine::Shader::PropertyNameToId("_BaseColor"));
}

TEST(Material, PropertiesByNameAndId) {
    auto m = Material::Create("Lit");
    EXPECT_EQ(m->GetColor("_BaseColor"), glm::vec4(1.0f));
    EXPECT_EQ(m->GetColor("_EmissionColor"), glm::vec4(0, 0, 0, 1));
    m->SetColor(engine::Shader::PropertyNameToId("_EmissionColor"), {1, 0, 0, 1});
    EXPECT_EQ(m->GetColor("_EmissionColor"), glm::vec4(1, 0, 0, 1));
    EXPECT_TRUE(m->HasProperty("_BaseMap"));
    EXPECT_FALSE(m->HasProperty("_TopColor"));
    EXPECT_EQ(m->GetColor("_TopColor"), glm::vec4(0.0f));  // missing: transparent black
}

// StateHash stands for what a batch has in common: shader and textures count, the base colour does
// not. Two objects may then differ in colour within one batch; if colour entered the hash, each
// tint would split it.
TEST(Material, ColourChangesKeepTheBatchOtherChangesSplitIt) {
    auto a = Material::Create("Lit");
    auto b = Material::Create("Lit");
    EXPECT_EQ(a->StateHash(), b->StateHash());
    b->SetColor("_BaseColor", {0, 1, 0, 1});
    EXPECT_EQ(a->StateHash(), b->StateHash());
    b->SetTexture("_BaseMap", engine::Texture::White());
    EXPECT_NE(a->StateHash(), b->StateHash());
    EXPECT_NE(Material::Create("Unlit")->StateHash(), a->StateHash());
}

TEST(Material, UnknownShaderFallsBackToLitWithAnError) {
    // The capture has to exist before Create runs, as the error is logged there. The console is
    // silenced around that one call, and the capture hears the message all the same.
    engine::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    auto m = Material::Create("Missing/Shader");
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(m->GetShader()->Name(), "Lit");
    EXPECT_TRUE(log.Contains("Shader not found: Missing/Shader"));
}

class Renderers : public TestWorld {};

TEST_F(Renderers, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    auto shared = Material::Create("Lit");
    auto& first =
        Make("A").AddComponent<MeshRenderer>(Mesh::Primitive(engine::PrimitiveType::Cube), shared);
    auto& second =
        Make("B").AddComponent<MeshRenderer>(Mesh::Primitive(engine::PrimitiveType::Cube), shared);
    // The first GetMaterial call swaps the shared material for a copy owned by this renderer, so
    // the red goes to the copy.
    first.GetMaterial().SetColor("_BaseColor", {1, 0, 0, 1});
    EXPECT_EQ(shared->GetColor("_BaseColor"), glm::vec4(1.0f));
    EXPECT_EQ(second.SharedMaterial(), shared);
    EXPECT_NE(first.SharedMaterial(), shared);
    EXPECT_EQ(&first.GetMaterial(), first.SharedMaterial().get());  // made once
    EXPECT_TRUE(first.HasOwnMaterial());
    // A renderer without a material makes its own from its type's default shader.
    auto& bare = Make("C").AddComponent<MeshRenderer>();
    EXPECT_EQ(bare.GetMaterial().GetShader()->Name(), "Lit");
}

TEST(Mesh, PrimitivesAreSharedAndClosed) {
    EXPECT_EQ(Mesh::Primitive(engine::PrimitiveType::Sphere),
              Mesh::Primitive(engine::PrimitiveType::Sphere));
    const auto cube = Mesh::Cube();
    // Six faces with four corners of their own give 24, since a corner shared between faces could
    // not hold three normals. Two triangles a face give 6 * 2 * 3 = 36 indices.
    EXPECT_EQ(cube->vertices.size(), 24u);
    EXPECT_EQ(cube->indices.size(), 36u);
    EXPECT_EQ(cube->BoundsMin(), glm::vec3(-0.5f));
    EXPECT_EQ(cube->BoundsMax(), glm::vec3(0.5f));
    const auto capsule = Mesh::Capsule();
    EXPECT_FLOAT_EQ(capsule->BoundsMax().y, 1.0f);
    EXPECT_FLOAT_EQ(capsule->BoundsMin().y, -1.0f);
}

TEST(Mesh, RibbonFollowsItsPathWithItsWidthAndUp) {
    // A quarter turn from +z to +x: the band's right side is +x first, then -z.
    const std::vector<engine::RibbonPoint> path = {
        {{0, 0, 0}, {0, 1, 0}}, {{0, 0, 10}, {0, 1, 0}}, {{10, 0, 10}, {0, 1, 0}}};
    // Width 4 puts the edges 2 to either side of the path. With uvLength 5 the v coordinate grows
    // by 1 every 5 units, so the second point, 10 along, has v = 10 / 5 = 2.
    engine::RibbonShape shape;
    shape.width = 4.0f;
    shape.uvLength = 5.0f;
    const auto ribbon = Mesh::Ribbon(path, shape);
    // Each path point gives a left and a right vertex, in that order: 3 * 2 = 6. Each of the two
    // rows between points gives two triangles: 2 * 2 * 3 = 12 indices.
    ASSERT_EQ(ribbon->vertices.size(), 6u);
    EXPECT_EQ(ribbon->indices.size(), 12u);
    EXPECT_EQ(ribbon->vertices[0].position, glm::vec3(-2, 0, 0));
    EXPECT_EQ(ribbon->vertices[1].position, glm::vec3(2, 0, 0));
    EXPECT_NEAR(ribbon->vertices[5].position.z, 8.0f, 1e-5f);  // last point: right is -z
    EXPECT_FLOAT_EQ(ribbon->vertices[2].uv.y, 2.0f);
    for (const engine::Vertex& v : ribbon->vertices) {
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
    }
    // Front faces look up: seen from above every triangle winds clockwise.
    for (size_t i = 0; i < ribbon->indices.size(); i += 3) {
        const glm::vec3 a = ribbon->vertices[ribbon->indices[i]].position;
        const glm::vec3 b = ribbon->vertices[ribbon->indices[i + 1]].position;
        const glm::vec3 c = ribbon->vertices[ribbon->indices[i + 2]].position;
        // For corners (-2,0,0), (-2,0,10), (2,0,0) the edges are (0,0,10) and (4,0,0), and their
        // cross product (0,40,0) points up. Swapping two corners would flip the sign.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), glm::vec3(0, 1, 0)), 0.0f);
    }
    // A slab adds bottom and sides; a banked up tilts the band.
    shape.thickness = 0.5f;
    // Four strips with two vertices at each point, not shared between strips: 3 * 4 * 2 = 24.
    EXPECT_EQ(Mesh::Ribbon(path, shape)->vertices.size(), 24u);
    // Up leans towards +x and the path runs along +z, so the right side, up cross forward, is
    // (1,-1,0) normalised and its edge lies below zero.
    const auto banked =
        Mesh::Ribbon({{0, 0, 0}, {0, 0, 10}},
                     {glm::normalize(glm::vec3(1, 1, 0)), glm::normalize(glm::vec3(1, 1, 0))},
                     engine::RibbonShape{});
    EXPECT_LT(banked->vertices[1].position.y, 0.0f);  // the right edge dips
    EXPECT_TRUE(Mesh::Ribbon(std::vector<engine::RibbonPoint>{{}}, shape)->vertices.empty());
}

TEST(Mesh, RibbonSectionsHoldEveryTriangleOnceWithinTheirBounds) {
    std::vector<engine::RibbonPoint> path;
    for (int i = 0; i <= 50; ++i) {  // 50 rows: three full sections and a short one
        path.push_back(
            {{std::sin(static_cast<float>(i) * 0.1f) * 5.0f, 0.0f, static_cast<float>(i) * 2.0f},
             {0, 1, 0}});
    }
    for (const float thickness : {0.0f, 0.5f}) {
        engine::RibbonShape shape;
        shape.width = 3.0f;
        shape.thickness = thickness;
        const auto ribbon = Mesh::Ribbon(path, shape);
        const size_t strips = thickness > 0.0f ? 4 : 1;
        ASSERT_EQ(ribbon->indices.size(), 50 * strips * 6);
        ASSERT_EQ(ribbon->sections.size(), 4u);
        EXPECT_TRUE(ribbon->SectionsFit());
        // A full section holds 16 rows, so 50 rows make 16 + 16 + 16 + 2. The last has 2 rows of 6
        // indices a strip: 12 when flat, 48 as a slab.
        EXPECT_EQ(ribbon->sections.back().indexCount, 2 * strips * 6);
        // Every triangle once: the set of triangles is the one before regrouping.
        std::multiset<std::array<uint32_t, 3>> triangles;
        for (size_t i = 0; i < ribbon->indices.size(); i += 3) {
            std::array<uint32_t, 3> t = {ribbon->indices[i], ribbon->indices[i + 1],
                                         ribbon->indices[i + 2]};
            // Corners are sorted so that a triangle listed twice with its corners in another order
            // still counts as the same one.
            std::sort(t.begin(), t.end());
            triangles.insert(t);
        }
        EXPECT_EQ(triangles.size(), ribbon->indices.size() / 3);
        for (const auto& t : triangles) {
            EXPECT_EQ(triangles.count(t), 1u);
        }
        for (const engine::MeshSection& section : ribbon->sections) {
            // Bounds are checked through the indices, not the vertex list, because a section's box
            // has to hold the corners its own triangles use.
            for (uint32_t i = section.firstIndex; i < section.firstIndex + section.indexCount;
                 ++i) {
                const glm::vec3 p = ribbon->vertices[ribbon->indices[i]].position;
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, section.boundsMin)));
                EXPECT_TRUE(glm::all(glm::lessThanEqual(p, section.boundsMax)));
            }
        }
    }
}

// The coarse stand-in has the same sections, made of the full ribbon's frames (so a coarse
// section beside a full one leaves no crack), and knows how far it strays from the full one.
TEST(Mesh, RibbonStandInSharesItsSectionsEndsAndMeasuresItsError) {
    struct Case {
        const char* name;
        float bend;  // sideways swing of the path
        bool exact;
    };
    const Case cases[] = {{"straight", 0.0f, true}, {"winding", 6.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<engine::RibbonPoint> path;
        for (int i = 0; i <= 48; ++i) {  // three whole sections
            path.push_back({{std::sin(static_cast<float>(i) * 0.2f) * c.bend, 0.0f,
                             static_cast<float>(i) * 2.0f},
                            {0, 1, 0}});
        }
        engine::RibbonShape shape;
        shape.width = 3.0f;
        shape.thickness = 0.5f;
        const auto ribbon = Mesh::Ribbon(path, shape);
        ASSERT_NE(ribbon->lowDetail, nullptr);
        const Mesh& coarse = *ribbon->lowDetail;
        ASSERT_EQ(coarse.sections.size(), ribbon->sections.size());
        EXPECT_TRUE(coarse.SectionsFit());
        EXPECT_EQ(coarse.indices.size() * Mesh::kRibbonCoarseStep, ribbon->indices.size());
        // Every coarse corner is a corner of the full ribbon.
        for (const engine::Vertex& v : coarse.vertices) {
            // Exact equality is meant: coarse corners are taken over from the full ribbon. Corners
            // computed anew could differ in the last bits and open a gap.
            const bool shared = std::any_of(
                ribbon->vertices.begin(), ribbon->vertices.end(),
                [&](const engine::Vertex& full) { return full.position == v.position; });
            EXPECT_TRUE(shared);
        }
        for (const engine::MeshSection& section : coarse.sections) {
            if (c.exact) {
                // On a straight path the skipped points lie on the line between the kept ones, so
                // the error is zero but for rounding.
                EXPECT_NEAR(section.detailError, 0.0f, 1e-4f);
            } else {
                EXPECT_GT(section.detailError, 0.01f);
                EXPECT_LT(section.detailError, 2.0f);
            }
        }
    }
}

TEST(Mesh, SectionsFollowChangesAndStopFittingWhenTheIndicesChange) {
    std::vector<engine::RibbonPoint> path;
    for (int i = 0; i <= 40; ++i) {
        path.push_back({{0.0f, 0.0f, static_cast<float>(i)}, {0, 1, 0}});
    }
    const auto ribbon = Mesh::Ribbon(path, engine::RibbonShape{});
    for (engine::Vertex& v : ribbon->vertices) {
        v.position.y += 3.0f;
    }
    ASSERT_NE(ribbon->lowDetail, nullptr);
    ribbon->MarkChanged();
    for (const engine::MeshSection& section : ribbon->sections) {
        EXPECT_FLOAT_EQ(section.boundsMin.y, 3.0f);
    }
    EXPECT_EQ(ribbon->lowDetail, nullptr);  // it showed the road where it was
    // Dropping one triangle leaves the section ranges describing a longer index list than there
    // is, which SectionsFit reports.
    ribbon->indices.resize(ribbon->indices.size() - 3);
    EXPECT_FALSE(ribbon->SectionsFit());
}

}  // namespace
