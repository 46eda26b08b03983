#pragma once
#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// A point on a path with the path's frame there, in world space.
struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit tangent, towards growing distance
    glm::vec3 up{0.0f, 1.0f, 0.0f};         // unit, perpendicular to direction
    float distance = 0.0f;
};

// A smooth path through control points given in the local space of its object, so that the
// path moves, turns and scales with it (a level and its track move as one). The curve is a
// centripetal Catmull-Rom spline: it passes through every point, without cusps or loops
// where points crowd. Everything is measured along the curve, in world units:
//
//   auto& path = level.AddComponent<SplinePath>();
//   path.SetPoints({{0, 0, 0}, {0, 0, 20}, {5, 0, 40}});
//   glm::vec3 p = path.PositionAt(12.5f);            // 12.5 units along
//   float along = path.Project(rider.Position());    // how far along the rider is
//
// After writing `points` directly, call MarkDirty() (SetPoints/AddPoint/SetPoint do).
class SplinePath : public Component {
public:
    std::vector<glm::vec3> points;

    void SetPoints(std::vector<glm::vec3> newPoints);
    void AddPoint(const glm::vec3& localPoint);
    void SetPoint(size_t index, const glm::vec3& localPoint);
    void MarkDirty() { m_dirty = true; }

    float Length() const;
    // Distances are clamped to [0, Length()].
    glm::vec3 PositionAt(float distance) const;
    glm::vec3 DirectionAt(float distance) const;
    // The object's up with the path direction taken out.
    glm::vec3 UpAt(float distance) const;
    glm::quat RotationAt(float distance) const;
    SplineSample Evaluate(float distance) const;
    // The distance along the path of the curve point nearest to worldPoint.
    float Project(const glm::vec3& worldPoint) const;

private:
    // p(s) = a + s (b + s (c + s d)) for s in [0, 1], in local space.
    struct Segment {
        glm::vec3 a, b, c, d;
    };

    void EnsureTable() const;
    void Rebuild(const glm::mat3& linear) const;
    void BuildCells() const;
    void AddSample(float distance, float param, const glm::vec3& rest) const;
    float ParamAt(float distance) const;
    // The segment a curve parameter falls in, the ends held to the first and the last, and the
    // parameter's place along it in `s` (0 at its start, 1 at its end; beyond them past the ends).
    const Segment& SegmentAt(float param, float& s) const;
    glm::vec3 LocalPoint(float param) const;
    glm::vec3 LocalTangent(float param) const;
    SplineSample EvaluateParam(float param, float distance) const;

    mutable std::vector<Segment> m_segments;
    // The arc-length table, one entry per sample along the curve, in separate arrays so that
    // the search over distances stays in cache.
    mutable std::vector<float> m_sampleDistance;
    mutable std::vector<float> m_sampleParam;     // segment index + s
    mutable std::vector<glm::vec3> m_sampleRest;  // under the object's rotation and scale only
    // Equal-width cells of distance, each with the last sample at or before its start, so
    // that a lookup starts next to its sample instead of searching the whole table.
    mutable std::vector<uint32_t> m_cellFirstSample;
    mutable float m_cellsPerUnit = 0.0f;
    mutable glm::mat3 m_linear{1.0f};
    mutable size_t m_builtPointCount = 0;
    mutable bool m_dirty = true;
};

}  // namespace engine
