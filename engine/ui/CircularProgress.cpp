/*
 * Turns a progress value into a triangle mesh for a ring or a pie. The setters clamp where a range
 * applies and mark the vertices dirty only on a real change, so setting the same value each frame
 * costs no rebuild. OnPopulateMesh then reads the stored values and appends the arc segment by
 * segment.
 */
#include "engine/ui/CircularProgress.h"

#include "engine/ui/FontAtlas.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::ui {

void CircularProgress::SetProgress(float progress) {
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress != m_progress) {
        m_progress = progress;
        SetVerticesDirty();
    }
}

void CircularProgress::SetThickness(float thickness) {
    thickness = std::clamp(thickness, 0.0f, 1.0f);
    if (thickness != m_thickness) {
        m_thickness = thickness;
        SetVerticesDirty();
    }
}

void CircularProgress::SetClockwise(bool clockwise) {
    if (clockwise != m_clockwise) {
        m_clockwise = clockwise;
        SetVerticesDirty();
    }
}

void CircularProgress::SetStartAngle(float degrees) {
    if (degrees != m_startAngle) {
        m_startAngle = degrees;
        SetVerticesDirty();
    }
}

void CircularProgress::SetSegments(int segments) {
    segments = std::max(segments, 3);
    if (segments != m_segments) {
        m_segments = segments;
        SetVerticesDirty();
    }
}

void CircularProgress::OnPopulateMesh(std::vector<UIVertex>& vertices, const Rect& rect) {
    if (m_progress <= 0.0f || m_thickness <= 0.0f) {
        return;
    }
    const glm::vec2 center = rect.Center();
    const float outer = std::min(rect.size.x, rect.size.y) * 0.5f;
    const float inner = outer * (1.0f - m_thickness);
    // The segment count scales with the progress and is rounded up: 72 segments at 0.626 give
    // ceil(45.07) = 46 steps.
    const int steps = std::max(1, static_cast<int>(std::ceil(m_segments * m_progress)));
    // Angles grow counter-clockwise, so a clockwise fill needs a negative sweep: from 90 degrees,
    // progress 0.25 sweeps -90 and ends at 0, on +x.
    const float sweep = 360.0f * m_progress * (m_clockwise ? -1.0f : 1.0f);
    UIVertex v;
    v.uv = FontAtlas::Shared().WhiteUV();
    v.color = ToColor32(m_color);
    const auto at = [&](float radius, float degrees) {
        UIVertex p = v;
        const float radians = glm::radians(degrees);
        p.position = {center.x + std::cos(radians) * radius, center.y + std::sin(radians) * radius,
                      0.0f};
        return p;
    };
    for (int i = 0; i < steps; ++i) {
        // Both angles come from the index, not from a running sum, so a segment's end matches the
        // next one's start and no seam opens.
        const float a0 = m_startAngle + sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 =
            m_startAngle + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        const UIVertex outer0 = at(outer, a0);
        const UIVertex outer1 = at(outer, a1);
        // At thickness 1 the inner radius is 0 and the inner points would coincide, so one
        // triangle from the centre replaces the two of a ring segment.
        if (inner <= 0.0f) {
            UIVertex hub = v;
            hub.position = {center.x, center.y, 0.0f};
            AddTriangle(vertices, hub, outer0, outer1);
            continue;
        }
        const UIVertex inner0 = at(inner, a0);
        const UIVertex inner1 = at(inner, a1);
        AddTriangle(vertices, inner0, outer0, outer1);
        AddTriangle(vertices, inner0, outer1, inner1);
    }
}

}  // namespace engine::ui
