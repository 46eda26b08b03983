/*
 * Builds a Bullet triangle shape over the mesh's own arrays on the first request and hands out the
 * same pointer afterwards.
 */
#include "engine/physics/TriangleMesh.h"

#include <btBulletCollisionCommon.h>

namespace engine {

TriangleMesh::TriangleMesh() = default;

TriangleMesh::TriangleMesh(std::vector<glm::vec3> vertices_, std::vector<uint32_t> indices_)
    : vertices(std::move(vertices_)), indices(std::move(indices_)) {}

TriangleMesh::~TriangleMesh() = default;

btBvhTriangleMeshShape* TriangleMesh::BulletShape() const {
    if (m_built) {
        return m_shape.get();
    }
    // Set before the checks, so a rejected mesh is remembered too: later calls return the null
    // m_shape without testing the indices again.
    m_built = true;
    if (TriangleCount() == 0 || vertices.empty()) {
        return nullptr;
    }
    for (uint32_t index : indices) {
        if (index >= vertices.size()) {
            return nullptr;
        }
    }
    // Bullet keeps these pointers instead of copying the data, so neither vector may reallocate
    // while the shape is in use.
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(TriangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    m_arrays = std::make_unique<btTriangleIndexVertexArray>();
    m_arrays->addIndexedMesh(part, PHY_INTEGER);
    m_shape = std::make_unique<btBvhTriangleMeshShape>(m_arrays.get(), true);
    return m_shape.get();
}

}  // namespace engine
