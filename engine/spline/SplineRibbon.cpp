/*
 * Samples a spline at even distances, converts the samples to the object's local space and builds
 * one mesh from them, which feeds both the renderer and, if wanted, the collider. Without a path
 * it returns early, so an earlier mesh stays in place.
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

void SplineRibbon::Rebuild() {
    const SplinePath* source = path ? path.Get() : GetComponent<SplinePath>();
    if (!source) {
        return;
    }
    const float length = source->Length();
    const float spacing = std::max(step, 0.05f);
    // Rounding up keeps the real gap at or below the spacing: length 9 with step 2 gives 5
    // sections of 1.8 and 6 points. A zero length still gives one section.
    const int sections = std::max(1, static_cast<int>(std::ceil(length / spacing)));
    const Transform& transform = GetTransform();
    std::vector<RibbonPoint> points;
    points.reserve(static_cast<size_t>(sections) + 1);
    for (int i = 0; i <= sections; ++i) {
        const SplineSample sample = source->Evaluate(length * static_cast<float>(i) / sections);
        RibbonPoint point;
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
    if (MeshCollider* collider = buildCollider ? GetComponent<MeshCollider>() : nullptr) {
        std::vector<glm::vec3> vertices;
        vertices.reserve(mesh->vertices.size());
        // Vertex order is kept, so the render mesh's indices fit the collider's position list
        // unchanged.
        for (const Vertex& vertex : mesh->vertices) {
            vertices.push_back(vertex.position);
        }
        collider->sharedMesh = std::make_shared<TriangleMesh>(std::move(vertices), mesh->indices);
    }
}

}  // namespace engine
