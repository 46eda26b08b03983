/*
 * Builds a band mesh along a spline path and hands it to the renderer and collider on the same
 * object. Rebuild samples the path at even distances, moves each sample into this object's local
 * space, and lets Mesh::Ribbon make the surface. The collider mesh is made from the same vertices
 * and indices, so both follow one shape.
 */
#include "engine/spline/SplineRibbon.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {
// Sections of one ribbon at most: 40 km at the finest step.
constexpr int kMaxRibbonSections = 200000;
}  // namespace

void SplineRibbon::Rebuild() {
    const SplinePath* source = path ? path.Get() : GetComponent<SplinePath>();
    if (!source) {
        // Without a path, the meshes set earlier stay in place.
        return;
    }
    const float length = source->Length();
    const float spacing = std::max(step, 0.05f);
    // A very long path gets longer sections rather than an unbounded mesh.
    const float wanted = std::ceil(length / spacing);
    // Rounding up shortens the sections to fit: a length of 101 with a step of 2 gives 51 sections
    // of about 1.98. A zero or NaN length still gives one.
    const int sections = !(wanted > 1.0f) ? 1
                         : wanted >= static_cast<float>(kMaxRibbonSections)
                             ? kMaxRibbonSections
                             : static_cast<int>(wanted);
    const Transform& transform = GetTransform();
    std::vector<RibbonPoint> points;
    points.reserve(static_cast<size_t>(sections) + 1);
    for (int i = 0; i <= sections; ++i) {
        const SplineSample sample = source->Evaluate(length * static_cast<float>(i) / sections);
        RibbonPoint point;
        // Samples come in world space, and the path may sit on another object, hence the
        // conversion. Height is added before it, so it is in world units.
        point.position = transform.InverseTransformPoint(sample.position + sample.up * height);
        point.up = transform.InverseTransformDirection(sample.up);
        points.push_back(point);
    }
    RibbonShape shape;
    shape.width = width;
    shape.thickness = thickness;
    shape.offset = offset;
    shape.uvLength = uvLength;
    std::shared_ptr<Mesh> mesh = Mesh::Ribbon(points, shape);

    if (MeshRenderer* renderer = GetComponent<MeshRenderer>()) {
        renderer->mesh = mesh;
    }
    // With buildCollider off, a collider on the object keeps the mesh it has.
    if (MeshCollider* collider = buildCollider ? GetComponent<MeshCollider>() : nullptr) {
        std::vector<glm::vec3> vertices;
        vertices.reserve(mesh->vertices.size());
        for (const Vertex& vertex : mesh->vertices) {
            vertices.push_back(vertex.position);
        }
        collider->sharedMesh = std::make_shared<TriangleMesh>(std::move(vertices), mesh->indices);
    }
    // Nothing reads the ribbon's vertices once they are on the GPU: a rebuild makes a new mesh.
    for (Mesh* part = mesh.get(); part; part = part->lowDetail.get()) {
        part->keepVerticesAfterUpload = false;
    }
}

}  // namespace engine
