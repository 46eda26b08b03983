#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Torus, Plane, Quad };

// One point of a path a ribbon is extruded along: where it runs and which way is up there.
struct RibbonPoint {
    glm::vec3 position{0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
};

// The cross-section of a ribbon: a flat band, or a slab when thickness is above zero.
struct RibbonShape {
    float width = 1.0f;
    float thickness = 0.0f;
    float offset = 0.0f;    // sideways shift of the band's centre (+ is right)
    float uvLength = 1.0f;  // world units along the path per texture repeat
};

// A run of a mesh's triangles with bounds of its own, so that a long mesh (a ribbon along a
// whole level) draws only the runs in view.
struct MeshSection {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    // On a section of a coarser stand-in: how far, in the mesh's own units, the full mesh's
    // surface strays from it here (0: the two are the same surface).
    float detailError = 0.0f;
};

// Triangles with positions, normals, uvs and colours. Front faces wind clockwise when seen
// from the side their normal points to (the left-handed convention of the world); the
// renderer culls back faces. The GPU copy is made on first use and again after MarkChanged.
class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // Empty: the mesh is drawn whole. Otherwise they cover the indices in order; sections that
    // no longer fit the indices are ignored.
    std::vector<MeshSection> sections;
    // A coarser stand-in the renderer draws instead when the mesh's radius on screen is below
    // lowDetailPixels; null for meshes that have none. A stand-in can have a coarser one of
    // its own, for when it covers fewer pixels still.
    std::shared_ptr<Mesh> lowDetail;
    float lowDetailPixels = 28.0f;
    // False: once the GPU holds the vertices, the CPU copy is freed (indices, sections and
    // bounds stay). For static meshes whose vertices nothing reads again, such as a track
    // piece whose collision shape already took its own copy. Such a mesh is drawn only by the
    // graphics device that took it.
    bool keepVerticesAfterUpload = true;

    // After a change of the vertices or indices; drops the low-detail stand-in, which showed
    // the old shape.
    void MarkChanged();
    // Bounds of the mesh and of each section.
    void RecalculateBounds();
    glm::vec3 BoundsMin() const { return m_boundsMin; }
    glm::vec3 BoundsMax() const { return m_boundsMax; }
    uint64_t Id() const { return m_id; }
    uint64_t Version() const { return m_version; }
    // Reorders triangle corners so each triangle's front matches its vertex normals.
    void FixWinding();

    // Unit primitives centred on the origin: cube of side 1, sphere of diameter 1, cylinder and
    // capsule of diameter 1 and height 2 along y, torus of radius 0.5 with a 0.15 tube, plane of
    // 1 x 1 in x-z facing up, quad of 1 x 1 in x-y facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Create(PrimitiveType type);
    // One shared mesh per type, so renderers that use it draw in one batch. The round ones
    // carry a coarser lowDetail version of the same shape and bounds.
    static const std::shared_ptr<Mesh>& Primitive(PrimitiveType type);

    static std::shared_ptr<Mesh> Cube(glm::vec3 size = glm::vec3(1.0f));
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                          int segments = 12);
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                         int segments = 12, int rings = 3);
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 24,
                                       int sides = 8);
    static std::shared_ptr<Mesh> Plane(float width = 1.0f, float depth = 1.0f, int divisions = 1);
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

    // A band (or slab) swept along the points; sideways is cross(up, direction of travel).
    // Fewer than two points give an empty mesh. Sections of kRibbonSectionRows path steps each;
    // its lowDetail keeps every kRibbonCoarseStep-th step, with the same sections, for the
    // renderer to draw where the difference is below a pixel.
    static std::shared_ptr<Mesh> Ribbon(const std::vector<RibbonPoint>& path,
                                        const RibbonShape& shape);
    static std::shared_ptr<Mesh> Ribbon(const std::vector<glm::vec3>& points,
                                        const std::vector<glm::vec3>& ups,
                                        const RibbonShape& shape);

    static constexpr int kRibbonSectionRows = 16;
    static constexpr int kRibbonCoarseStep = 4;

    // The sections cover the indices exactly, one after the other.
    bool SectionsFit() const;

private:
    uint64_t m_id;
    uint64_t m_version = 1;
    glm::vec3 m_boundsMin{0.0f};
    glm::vec3 m_boundsMax{0.0f};
};

// Ids of meshes that are gone; the graphics device frees their buffers at its next frame.
std::vector<uint64_t>& ReleasedMeshIds();

}  // namespace engine
