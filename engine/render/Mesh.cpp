#include "engine/render/Mesh.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Counts up from 1 and never goes back, so the id of a destroyed mesh is not given to a later one.
uint64_t g_nextMeshId = 1;
constexpr float kPi = glm::pi<float>();

// The index the next vertex added will get. Take it before pushing the vertices it is meant to be
// the base of.
uint32_t Index(const Mesh& mesh) {
    return static_cast<uint32_t>(mesh.vertices.size());
}

// A face with outward normal n and "up" v as a viewer in front of it sees it.
void AddQuad(Mesh& mesh, glm::vec3 center, glm::vec3 n, glm::vec3 v, glm::vec2 half) {
    const glm::vec3 u = glm::cross(n, v);  // the viewer's right
    const uint32_t base = Index(mesh);
    // Lower left, upper left, upper right, lower right: clockwise for the viewer, which is the
    // front side by FixWinding's rule. The uv follows from the same numbers: (-1, -1) becomes (0,
    // 0) and (1, 1) becomes (1, 1).
    const glm::vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const glm::vec2& c : corners) {
        Vertex vertex;
        vertex.position = center + u * (c.x * half.x) + v * (c.y * half.y);
        vertex.normal = n;
        vertex.uv = c * 0.5f + 0.5f;
        mesh.vertices.push_back(vertex);
    }
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Triangles between consecutive rows of a (rows+1) x (columns+1) vertex grid.
void AddGridIndices(Mesh& mesh, uint32_t base, int rows, int columns) {
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // a is the vertex at (r, c) and b the one in the next row. With 8 columns the stride
            // is 9, so for base 0, r = 1, c = 2 the cell gives 11, 20, 21 and 11, 21, 12. Which
            // way these face depends on how the caller laid out its rows, so FixWinding has to run
            // afterwards.
            const uint32_t a = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            const uint32_t b = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
}

// A flat fan around a centre vertex. The rim has segments + 1 vertices, the last at the place of
// the first, so a + 1 needs no wrap-around. Both values of up give the same index order; only the
// normal differs, and FixWinding later turns the triangles that disagree with it.
void AddDisc(Mesh& mesh, float y, float radius, int segments, bool up) {
    const uint32_t center = Index(mesh);
    const glm::vec3 n(0.0f, up ? 1.0f : -1.0f, 0.0f);
    mesh.vertices.push_back(Vertex{{0.0f, y, 0.0f}, n, {0.5f, 0.5f}, glm::vec4(1.0f)});
    for (int i = 0; i <= segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 d(std::cos(a), std::sin(a));
        mesh.vertices.push_back(
            Vertex{{d.x * radius, y, d.y * radius}, n, d * 0.5f + 0.5f, glm::vec4(1.0f)});
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t a = center + 1 + static_cast<uint32_t>(i);
        mesh.indices.insert(mesh.indices.end(), {center, a, a + 1});
    }
}

// The common last step of the primitive builders. Normals must be set by now, because FixWinding
// decides by them.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh, const char* name) {
    mesh->name = name;
    mesh->FixWinding();
    mesh->RecalculateBounds();
    return mesh;
}

// The round primitives with about half the triangles, and with a quarter for when they are
// only a few pixels wide: seen from afar the difference is below a pixel or two, and every
// triangle costs vertex work on a software rasteriser.
std::shared_ptr<Mesh> CreateLowDetail(PrimitiveType type, bool tiny) {
    switch (type) {
        case PrimitiveType::Sphere:
            return tiny ? Mesh::Sphere(0.5f, 6, 4) : Mesh::Sphere(0.5f, 8, 6);
        case PrimitiveType::Cylinder:
            return tiny ? Mesh::Cylinder(0.5f, 2.0f, 6) : Mesh::Cylinder(0.5f, 2.0f, 8);
        case PrimitiveType::Capsule:
            return tiny ? Mesh::Capsule(0.5f, 2.0f, 6, 1) : Mesh::Capsule(0.5f, 2.0f, 8, 2);
        case PrimitiveType::Torus:
            return tiny ? Mesh::Torus(0.5f, 0.15f, 8, 4) : Mesh::Torus(0.5f, 0.15f, 12, 6);
        case PrimitiveType::Cube:
        case PrimitiveType::Plane:
        case PrimitiveType::Quad:
            break;
    }
    return nullptr;
}

// Radius on screen, in pixels, below which the low-detail stand-in draws its tiny one.
constexpr float kTinyPixels = 10.0f;

}  // namespace

// Ids of destroyed meshes, appended by ~Mesh. The reference is mutable, so a reader can remove the
// ids it has dealt with.
std::vector<uint64_t>& ReleasedMeshIds() {
    // Never destroyed: meshes held in statics are released after every other static is gone.
    static auto* ids = new std::vector<uint64_t>();
    return *ids;
}

Mesh::Mesh() : m_id(g_nextMeshId++) {}

Mesh::~Mesh() {
    ReleasedMeshIds().push_back(m_id);
}

void Mesh::MarkChanged() {
    ++m_version;
    RecalculateBounds();
    // The stand-in showed the shape the mesh had.
    lowDetail.reset();
}

// An empty mesh gets a box of zero size at the origin, and its sections are left as they are.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        m_boundsMin = m_boundsMax = glm::vec3(0.0f);
        return;
    }
    m_boundsMin = m_boundsMax = vertices[0].position;
    for (const Vertex& v : vertices) {
        m_boundsMin = glm::min(m_boundsMin, v.position);
        m_boundsMax = glm::max(m_boundsMax, v.position);
    }
    // Without this test a section could reach past the end of the index list in the loop below.
    // Sections that do not fit keep their old boxes.
    if (!SectionsFit()) {
        return;
    }
    for (MeshSection& section : sections) {
        bool first = true;
        for (uint32_t i = section.firstIndex; i < section.firstIndex + section.indexCount; ++i) {
            // Indices without a vertex are passed over instead of read. The first valid one starts
            // the box, so the section's previous box has no influence.
            if (indices[i] >= vertices.size()) {
                continue;
            }
            const glm::vec3& p = vertices[indices[i]].position;
            section.boundsMin = first ? p : glm::min(section.boundsMin, p);
            section.boundsMax = first ? p : glm::max(section.boundsMax, p);
            first = false;
        }
        // No valid index at all: the box shrinks to one corner of the mesh's box, so it still lies
        // within the mesh's bounds.
        if (first) {
            section.boundsMin = section.boundsMax = m_boundsMin;
        }
    }
}

// True when the sections follow each other from index 0 to the end with no gap or overlap.
// Sections of 48 and 12 indices starting at 0 and 48 fit a list of 60. An empty section list fits
// only an empty index list.
bool Mesh::SectionsFit() const {
    size_t next = 0;
    for (const MeshSection& section : sections) {
        if (section.firstIndex != next) {
            return false;
        }
        next += section.indexCount;
    }
    return next == indices.size();
}

// Expects vertex normals and indices that are in range; unlike RecalculateBounds it does not check
// them. One or two indices left over at the end are ignored.
void Mesh::FixWinding() {
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex& a = vertices[indices[i]];
        const Vertex& b = vertices[indices[i + 1]];
        const Vertex& c = vertices[indices[i + 2]];
        // Clockwise seen from the front means cross(b - a, c - a) points along the front.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // With a = (0, 0, 0), b = (1, 0, 0), c = (0, 1, 0) and normals (0, 0, -1), face is (0, 0,
        // 1) and the dot product -3, so b and c change places. Triangles without area, as at a
        // sphere's poles, give 0 and stay as they are.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
    }
}

std::shared_ptr<Mesh> Mesh::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Sphere:
            return Sphere();
        case PrimitiveType::Cylinder:
            return Cylinder();
        case PrimitiveType::Capsule:
            return Capsule();
        case PrimitiveType::Torus:
            return Torus();
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
    }
    return Cube();
}

// Each type is built on first use and then shared, so an edit to the returned mesh shows wherever
// it is used. The array has one slot for each type that Create handles and the index is not
// checked: a new type needs a larger array.
const std::shared_ptr<Mesh>& Mesh::Primitive(PrimitiveType type) {
    static std::array<std::shared_ptr<Mesh>, 7> meshes;
    std::shared_ptr<Mesh>& mesh = meshes[static_cast<size_t>(type)];
    if (!mesh) {
        mesh = Create(type);
        mesh->lowDetail = CreateLowDetail(type, false);
        if (mesh->lowDetail) {
            // Makes a chain of three: full, low, tiny. The pixel limit is stored on the low mesh
            // because it governs the step from there to the tiny one.
            mesh->lowDetail->lowDetail = CreateLowDetail(type, true);
            mesh->lowDetail->lowDetailPixels = kTinyPixels;
        }
    }
    return mesh;
}

// Four vertices per face, 24 in all, since corners shared between faces could not hold three
// different normals. For the x faces the viewer's right runs along z, hence the half size (h.z,
// h.y); the y faces need an "up" along z, as theirs cannot be parallel to the normal.
std::shared_ptr<Mesh> Mesh::Cube(glm::vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 h = size * 0.5f;
    AddQuad(*mesh, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, {h.x, h.y});
    AddQuad(*mesh, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, {h.x, h.y});
    AddQuad(*mesh, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {h.z, h.y});
    AddQuad(*mesh, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, {h.z, h.y});
    AddQuad(*mesh, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, {h.x, h.z});
    AddQuad(*mesh, {0, -h.y, 0}, {0, -1, 0}, {0, 0, -1}, {h.x, h.z});
    return Finish(mesh, "Cube");
}

// Rows run from the bottom pole (phi = 0, y = -radius) to the top. Each has segments + 1 vertices:
// the last repeats the first one's position but has u = 1 instead of 0, so the texture does not
// run backwards across the seam. Too small counts are raised to 3 segments and 2 rings.
std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        const float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            mesh->vertices.push_back(
                Vertex{n * radius,
                       n,
                       {static_cast<float>(s) / segments, static_cast<float>(r) / rings},
                       glm::vec4(1.0f)});
        }
    }
    AddGridIndices(*mesh, 0, rings, segments);
    return Finish(mesh, "Sphere");
}

// The side and the two caps have separate vertices, because at the rim the side's normal points
// outwards and the cap's up or down. With 8 segments that makes 18 for the side and 10 for each
// cap, 38 together.
std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    for (int row = 0; row <= 1; ++row) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
            mesh->vertices.push_back(
                Vertex{{n.x * radius, row == 0 ? -half : half, n.z * radius},
                       n,
                       {static_cast<float>(s) / segments, static_cast<float>(row)},
                       glm::vec4(1.0f)});
        }
    }
    AddGridIndices(*mesh, 0, 1, segments);
    AddDisc(*mesh, half, radius, segments, true);
    AddDisc(*mesh, -half, radius, segments, false);
    return Finish(mesh, "Cylinder");
}

// The height includes the round ends. Radius 0.5 and height 2 give body = 0.5, a straight part
// from y = -0.5 to 0.5. A height below twice the radius gives body = 0, a plain sphere of that
// radius.
std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    const float body = std::max(height * 0.5f - radius, 0.0f);
    // Two half spheres, the lower one shifted down and the upper one up, joined by their
    // equators: 2 * rings + 1 rows from the bottom pole to the top one.
    const int rows = rings * 2 + 1;
    for (int r = 0; r <= rows; ++r) {
        // The equator is used twice, once in each half, and the band between the two copies is the
        // straight side. With 2 rings, r = 0 to 5 gives ring = 0, 1, 2, 2, 3, 4: r = 2 and r = 3
        // both have phi at a quarter turn but lie at -body and +body.
        const bool upper = r > rings;
        const int ring = upper ? r - 1 : r;
        const float phi = kPi * 0.5f * static_cast<float>(ring) / static_cast<float>(rings);
        const float y = -std::cos(phi) * radius + (upper ? body : -body);
        const float ringRadius = std::sin(phi) * radius;
        for (int s = 0; s <= segments; ++s) {
            const float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi),
                              std::sin(phi) * std::sin(theta));
            mesh->vertices.push_back(
                Vertex{{ringRadius * std::cos(theta), y, ringRadius * std::sin(theta)},
                       n,
                       {static_cast<float>(s) / segments, static_cast<float>(r) / rows},
                       glm::vec4(1.0f)});
        }
    }
    AddGridIndices(*mesh, 0, rows, segments);
    return Finish(mesh, "Capsule");
}

// The radius is measured to the middle of the tube: 0.5 with a tube of 0.15 reaches from 0.35 to
// 0.65 from the axis. The first position is repeated at the end in both directions, around the
// ring and around the tube, so that uv reaches 1 at both seams.
std::shared_ptr<Mesh> Mesh::Torus(float radius, float tube, int segments, int sides) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 around(std::cos(a), 0.0f, std::sin(a));
        for (int t = 0; t <= sides; ++t) {
            const float b = 2.0f * kPi * static_cast<float>(t) / static_cast<float>(sides);
            const glm::vec3 n = around * std::cos(b) + glm::vec3(0.0f, std::sin(b), 0.0f);
            mesh->vertices.push_back(
                Vertex{around * radius + n * tube,
                       n,
                       {static_cast<float>(s) / segments, static_cast<float>(t) / sides},
                       glm::vec4(1.0f)});
        }
    }
    AddGridIndices(*mesh, 0, segments, sides);
    return Finish(mesh, "Torus");
}

// Lies in y = 0, centred on the origin and facing up. The grid has divisions cells each way: 2
// divisions make 9 vertices and 8 triangles.
std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int divisions) {
    auto mesh = std::make_shared<Mesh>();
    divisions = std::max(divisions, 1);
    for (int z = 0; z <= divisions; ++z) {
        for (int x = 0; x <= divisions; ++x) {
            const glm::vec2 t(static_cast<float>(x) / divisions, static_cast<float>(z) / divisions);
            mesh->vertices.push_back(Vertex{{(t.x - 0.5f) * width, 0.0f, (t.y - 0.5f) * depth},
                                            {0.0f, 1.0f, 0.0f},
                                            t,
                                            glm::vec4(1.0f)});
        }
    }
    AddGridIndices(*mesh, 0, divisions, divisions);
    return Finish(mesh, "Plane");
}

// One-sided, facing -z: a viewer looking along +z sees its front.
std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    AddQuad(*mesh, glm::vec3(0.0f), {0, 0, -1}, {0, 1, 0}, {width * 0.5f, height * 0.5f});
    return Finish(mesh, "Quad");
}

std::shared_ptr<Mesh> Mesh::Ribbon(const std::vector<glm::vec3>& points,
                                   const std::vector<glm::vec3>& ups, const RibbonShape& shape) {
    std::vector<RibbonPoint> path;
    path.reserve(points.size());
    // Points beyond the end of ups get +y as their up; surplus ups are ignored.
    for (size_t i = 0; i < points.size(); ++i) {
        path.push_back({points[i], i < ups.size() ? ups[i] : glm::vec3(0.0f, 1.0f, 0.0f)});
    }
    return Ribbon(path, shape);
}

std::shared_ptr<Mesh> Mesh::Ribbon(const std::vector<RibbonPoint>& path, const RibbonShape& shape) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Ribbon";
    // One point has no direction to sweep along. The caller gets a named mesh without vertices,
    // not null.
    if (path.size() < 2) {
        return mesh;
    }
    // A frame (right, up) per point from the direction of travel around it.
    struct Frame {
        glm::vec3 center, right, up;
        float distance;
    };
    std::vector<Frame> frames;
    frames.reserve(path.size());
    float distance = 0.0f;
    for (size_t i = 0; i < path.size(); ++i) {
        // The direction at a point is taken from its two neighbours, which spreads a bend over
        // both sides of it. The first and last point have one neighbour and use themselves as the
        // other.
        const glm::vec3 prev = path[i > 0 ? i - 1 : i].position;
        const glm::vec3 next = path[i + 1 < path.size() ? i + 1 : i].position;
        glm::vec3 forward = next - prev;
        // Neighbours in the same place give no direction, and normalizing a zero vector would put
        // NaN into the vertices.
        if (glm::dot(forward, forward) < 1e-12f) {
            forward = glm::vec3(0.0f, 0.0f, 1.0f);
        }
        forward = glm::normalize(forward);
        glm::vec3 right = glm::cross(path[i].up, forward);
        if (glm::dot(right, right) < 1e-12f) {
            right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);
        }
        right = glm::normalize(right);
        // Up is derived again from forward and right, so the path's up only has to lean the right
        // way, not stand square to the travel. Forward +z with up +y gives right +x.
        const glm::vec3 up = glm::normalize(glm::cross(forward, right));
        if (i > 0) {
            distance += glm::length(path[i].position - path[i - 1].position);
        }
        // The offset moves the frame sideways, but distance is measured along the path itself, so
        // ribbons of different offsets on one path have the same texture position at the same
        // point.
        frames.push_back({path[i].position + right * shape.offset, right, up, distance});
    }
    const float halfWidth = shape.width * 0.5f;
    const float uvLength = shape.uvLength > 0.0f ? shape.uvLength : 1.0f;
    // The cross-section: one strip per side, (from, to) corner offsets and the side's normal.
    struct Strip {
        float fromX, fromY, toX, toY;
        int normalSide;
    };
    // The top side lies at the height of the path, and a thickness grows downwards from it.
    // Without thickness the top is the only strip. The two ends stay open.
    std::vector<Strip> strips{{-halfWidth, 0.0f, halfWidth, 0.0f, 0}};
    if (shape.thickness > 0.0f) {
        const float t = -shape.thickness;
        strips.push_back({-halfWidth, t, halfWidth, t, 1});
        strips.push_back({halfWidth, 0.0f, halfWidth, t, 2});
        strips.push_back({-halfWidth, 0.0f, -halfWidth, t, 3});
    }
    // Places the vertices in sweep and also serves the error measurement at the end, so both work
    // from the same cross-section.
    const auto corner = [&](const Frame& f, const Strip& strip, int k) {
        const float x = k == 0 ? strip.fromX : strip.toX;
        const float y = k == 0 ? strip.fromY : strip.toY;
        return f.center + f.right * x + f.up * y;
    };
    // Sweeps the strips through the frames `kept` (indices into frames, in order) and groups
    // the triangles so that every run of rowsPerSection rows, all strips, is one section.
    const auto sweep = [&](Mesh& target, const std::vector<size_t>& kept, size_t rowsPerSection) {
        // Needs at least two kept frames and a target without vertices or indices: the regrouping
        // below counts on strip 0 starting at index 0.
        const int rows = static_cast<int>(kept.size()) - 1;
        for (const Strip& strip : strips) {
            const uint32_t base = Index(target);
            for (const size_t frame : kept) {
                const Frame& f = frames[frame];
                const glm::vec3 n = strip.normalSide == 0   ? f.up
                                    : strip.normalSide == 1 ? -f.up
                                    : strip.normalSide == 2 ? f.right
                                                            : -f.right;
                // Two vertices per frame and strip, not shared with the neighbouring strip, which
                // keeps the edges sharp. v counts lengths of uvLength: at distance 10 with
                // uvLength 4 it is 2.5.
                for (int k = 0; k < 2; ++k) {
                    target.vertices.push_back(Vertex{corner(f, strip, k),
                                                     n,
                                                     {static_cast<float>(k), f.distance / uvLength},
                                                     glm::vec4(1.0f)});
                }
            }
            AddGridIndices(target, base, rows, 1);
        }
        // The strips do not all wind the same way. Corners are swapped only within a triangle, so
        // each row keeps its place in the list for the regrouping.
        target.FixWinding();
        // Each strip holds its rows in order (two triangles a row): regroup them.
        const size_t rowIndices = 6;
        const size_t rowCount = static_cast<size_t>(rows);
        std::vector<uint32_t> grouped;
        grouped.reserve(target.indices.size());
        // With 4 strips, 10 rows and 4 rows a section, the sections hold rows 0-3, 4-7 and 8-9, so
        // 96, 96 and 48 of the 240 indices. Row 4 of strip 2 is read from (2 * 10 + 4) * 6 = 144.
        for (size_t firstRow = 0; firstRow < rowCount; firstRow += rowsPerSection) {
            const size_t endRow = std::min(rowCount, firstRow + rowsPerSection);
            MeshSection section;
            section.firstIndex = static_cast<uint32_t>(grouped.size());
            for (size_t s = 0; s < strips.size(); ++s) {
                const auto begin =
                    target.indices.begin() +
                    static_cast<std::ptrdiff_t>((s * rowCount + firstRow) * rowIndices);
                grouped.insert(
                    grouped.end(), begin,
                    begin + static_cast<std::ptrdiff_t>((endRow - firstRow) * rowIndices));
            }
            section.indexCount = static_cast<uint32_t>(grouped.size()) - section.firstIndex;
            target.sections.push_back(section);
        }
        target.indices = std::move(grouped);
        // Has to follow the exchange of the index list, as the section boxes are computed from the
        // indices in the new order.
        target.RecalculateBounds();
    };
    const size_t sectionRows = static_cast<size_t>(kRibbonSectionRows);
    const size_t coarseStep = static_cast<size_t>(kRibbonCoarseStep);
    std::vector<size_t> all(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        all[i] = i;
    }
    sweep(*mesh, all, sectionRows);

    // The stand-in keeps the frames at every coarseStep-th row of each section and at the ends
    // of sections, so that both meshes share the frames where their sections meet: a coarse
    // section beside a full one leaves no crack.
    std::vector<size_t> kept;
    const size_t lastFrame = frames.size() - 1;
    // With 8 rows a section, a step of 3 and 21 frames, this keeps 0, 3, 6, 8, 11, 14, 16, 19 and,
    // after the loop, 20. The step starts afresh in each section, so 8 and 16 are kept although
    // they are no multiples of 3.
    for (size_t first = 0; first < lastFrame; first += sectionRows) {
        const size_t end = std::min(lastFrame, first + sectionRows);
        for (size_t frame = first; frame < end; frame += coarseStep) {
            kept.push_back(frame);
        }
    }
    kept.push_back(lastFrame);
    auto coarse = std::make_shared<Mesh>();
    coarse->name = "Ribbon (coarse)";
    // Rounded up to count the shorter last step of a section: 8 rows at a step of 3 become 3
    // coarse rows (0-3, 3-6, 6-8).
    const size_t coarseRowsPerSection = (sectionRows + coarseStep - 1) / coarseStep;
    sweep(*coarse, kept, coarseRowsPerSection);
    if (coarse->sections.size() == mesh->sections.size()) {
        // How far each skipped frame's corners lie from where the coarse rows put them.
        for (size_t k = 0; k + 1 < kept.size(); ++k) {
            const size_t from = kept[k];
            const size_t to = kept[k + 1];
            float error = 0.0f;
            for (size_t frame = from + 1; frame < to; ++frame) {
                // The position between the kept frames goes by frame count, not by distance: frame
                // 4 between 3 and 6 is compared with the point a third of the way along.
                const float t = static_cast<float>(frame - from) / static_cast<float>(to - from);
                for (const Strip& strip : strips) {
                    for (int c = 0; c < 2; ++c) {
                        const glm::vec3 onCoarse = glm::mix(corner(frames[from], strip, c),
                                                            corner(frames[to], strip, c), t);
                        error = std::max(error,
                                         glm::length(corner(frames[frame], strip, c) - onCoarse));
                    }
                }
            }
            // The start of every section is a kept frame, so no gap between kept frames spans two
            // sections and from alone tells which one it is: with 8 rows a section, 6 belongs to
            // section 0 and 16 to section 2. The section keeps the largest error among its gaps.
            MeshSection& section = coarse->sections[from / sectionRows];
            section.detailError = std::max(section.detailError, error);
        }
        mesh->lowDetail = std::move(coarse);
    }
    return mesh;
}

}  // namespace engine
