#pragma once
#include "engine/render/ColorGradient.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

// A ribbon left behind a moving object, facing the camera, fading along a colour gradient
// (0 at the object, 1 at the oldest point). Points older than `time` seconds drop off.
class TrailRenderer : public Renderer {
public:
    TrailRenderer() : Renderer(RendererType::Trail) {}

    float time = 1.0f;
    float minVertexDistance = 0.1f;
    float startWidth = 0.5f;
    float endWidth = 0.0f;
    float widthMultiplier = 1.0f;
    ColorGradient colorGradient;
    bool emitting = true;
    int maxPoints = 256;

    void Clear();
    int PositionCount() const { return static_cast<int>(m_points.size()); }
    glm::vec3 GetPosition(int index) const { return m_points[static_cast<size_t>(index)].position; }

    // Camera-facing strip of the points and the object's current position; returns false when
    // there is nothing to draw. Reuses the vectors' storage.
    bool BuildGeometry(const glm::vec3& cameraPosition, std::vector<Vertex>& vertices,
                       std::vector<uint32_t>& indices) const;

    void OnEnable() override;
    void AfterUpdate() override;

protected:
    const char* DefaultShaderName() const override { return "Trail"; }

private:
    struct Point {
        glm::vec3 position;
        double birth;
    };
    std::vector<Point> m_points;  // oldest first
};

}  // namespace engine
