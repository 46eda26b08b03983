/*
 * Records where an object has been and turns that path into a camera-facing ribbon. AfterUpdate
 * drops expired points and adds new ones, oldest first; BuildGeometry reads them without changing
 * them and adds the object's present position as a live head. When emitting is off, no points are
 * added, but the stored ones still age away.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {

void TrailRenderer::Clear() {
    m_points.clear();
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    m_points.reserve(static_cast<size_t>(std::max(maxPoints, 2)));
}

void TrailRenderer::AfterUpdate() {
    const double now = engine::Time::GameTime();
    size_t expired = 0;
    // Points are stored in order of birth, so the expired ones sit at the front and the scan can
    // stop at the first live one.
    while (expired < m_points.size() && now - m_points[expired].birth >= time) {
        ++expired;
    }
    if (expired > 0) {
        m_points.erase(m_points.begin(), m_points.begin() + static_cast<std::ptrdiff_t>(expired));
    }
    if (!emitting) {
        return;
    }
    const glm::vec3 position = GetTransform().Position();
    const float minDistance = std::max(minVertexDistance, 0.0f);
    // The floor of 1e-5 keeps an object at rest from piling up identical points, even with a
    // minVertexDistance of zero.
    if (!m_points.empty() &&
        glm::length(position - m_points.back().position) < std::max(minDistance, 1e-5f)) {
        return;
    }
    if (static_cast<int>(m_points.size()) >= std::max(maxPoints, 2)) {
        m_points.erase(m_points.begin());
    }
    m_points.push_back({position, now});
}

bool TrailRenderer::BuildGeometry(const glm::vec3& cameraPosition, std::vector<Vertex>& vertices,
                                  std::vector<uint32_t>& indices) const {
    vertices.clear();
    indices.clear();
    const double now = engine::Time::GameTime();
    const glm::vec3 head = GetTransform().Position();
    const size_t stored = m_points.size();
    // The live head closes the gap between the last stored point and the object, unless the two
    // coincide.
    const bool addHead =
        emitting && (stored == 0 || glm::length(head - m_points.back().position) > 1e-5f);
    const size_t count = stored + (addHead ? 1 : 0);
    if (count < 2) {
        return false;
    }
    auto pointAt = [&](size_t i) { return i < stored ? m_points[i].position : head; };
    auto ageAt = [&](size_t i) {
        const double age = i < stored ? now - m_points[i].birth : 0.0;
        return time > 0.0f ? std::clamp(static_cast<float>(age / time), 0.0f, 1.0f) : 0.0f;
    };
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3 p = pointAt(i);
        // The direction runs between both neighbours, or from the point itself at the ends.
        // Crossing it with the view direction turns the ribbon's width towards the camera; if the
        // two are parallel the cross product vanishes and the x axis is used.
        const glm::vec3 tangent = pointAt(std::min(i + 1, count - 1)) - pointAt(i > 0 ? i - 1 : 0);
        glm::vec3 side = glm::cross(tangent, cameraPosition - p);
        const float length = glm::length(side);
        side = length > 1e-6f ? side / length : glm::vec3(1.0f, 0.0f, 0.0f);
        const float t = ageAt(i);
        const float width = (startWidth + (endWidth - startWidth) * t) * widthMultiplier;
        const glm::vec4 color = colorGradient.Evaluate(t);
        for (int k = 0; k < 2; ++k) {
            const float s = k == 0 ? -0.5f : 0.5f;
            // The normal slot carries the side (0 or 1) and the age, not a direction. The u
            // coordinate falls from 1 at birth to 0 at the end of life.
            vertices.push_back(Vertex{p + side * (width * s),
                                      glm::vec3(static_cast<float>(k), t, 0.0f),
                                      {1.0f - t, static_cast<float>(k)},
                                      color});
        }
    }
    // Point i owns vertices 2i and 2i + 1, so each segment makes two triangles: the second one (a
    // = 2) uses 2, 3, 5 and 2, 5, 4.
    for (uint32_t i = 0; i + 1 < count; ++i) {
        const uint32_t a = i * 2;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    return true;
}

}  // namespace engine
