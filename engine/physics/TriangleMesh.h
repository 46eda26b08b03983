#pragma once
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

namespace engine {

// Static triangle geometry for mesh colliders, shared between the colliders that use it.
// The search tree is built once, on first use; edit vertices and indices before that.
class TriangleMesh {
public:
    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    TriangleMesh();
    TriangleMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
    ~TriangleMesh();
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    size_t TriangleCount() const { return indices.size() / 3; }
    // None for a mesh without a whole triangle or with an index out of range.
    btBvhTriangleMeshShape* BulletShape() const;

private:
    mutable std::unique_ptr<btTriangleIndexVertexArray> m_arrays;
    mutable std::unique_ptr<btBvhTriangleMeshShape> m_shape;
    mutable bool m_built = false;
};

}  // namespace engine
