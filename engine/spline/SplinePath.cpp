/*
 * Fits a smooth curve through control points and answers questions about it by distance in world
 * units. Rebuild makes one cubic per pair of neighbouring points, then walks the curve to fill an
 * arc-length table, which BuildCells indexes for quick lookups. A query first calls EnsureTable;
 * ParamAt then turns the distance into a curve parameter (segment index plus place within the
 * segment), and the cubic gives the point. The table is a mutable cache that const queries may
 * rebuild, and the private helpers expect it to be current.
 */
#include "engine/spline/SplinePath.h"

#include "engine/core/Transform.h"
#include "engine/math/Euler.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kSampleSpacing = 0.25f;  // local units between table samples, at most
constexpr int kMinSamplesPerSegment = 16;
constexpr int kMaxSamplesPerSegment = 256;

// Knot spacing of the centripetal parameterisation: the square root of the chord length.
float Knot(const glm::vec3& a, const glm::vec3& b) {
    // The floor keeps the divisions in Rebuild finite even when an extended end point lands on its
    // neighbour: for x = 0, 1, 3 the point before the start is 3*0 - 3*1 + 3 = 0, the start
    // itself.
    return std::max(std::sqrt(glm::length(b - a)), 1e-4f);
}

}  // namespace

void SplinePath::SetPoints(std::vector<glm::vec3> newPoints) {
    points = std::move(newPoints);
    // Setters only mark the table stale; the next query pays for the rebuild, so a run of edits
    // costs one.
    m_dirty = true;
}

void SplinePath::AddPoint(const glm::vec3& localPoint) {
    points.push_back(localPoint);
    m_dirty = true;
}

void SplinePath::SetPoint(size_t index, const glm::vec3& localPoint) {
    // An index past the end is ignored; the list does not grow.
    if (index < points.size()) {
        points[index] = localPoint;
        m_dirty = true;
    }
}

void SplinePath::EnsureTable() const {
    // Taking the 3x3 part drops the translation, so moving the object keeps the table while
    // turning or scaling it forces a rebuild. The count check catches points added to or removed
    // from the public vector without MarkDirty, but not a point overwritten in place.
    const glm::mat3 linear(GetTransform().LocalToWorldMatrix());
    if (m_dirty || m_builtPointCount != points.size() || linear != m_linear) {
        Rebuild(linear);
    }
}

void SplinePath::Rebuild(const glm::mat3& linear) const {
    m_dirty = false;
    m_linear = linear;
    // The raw count, before repeats are dropped, because EnsureTable compares it with
    // points.size().
    m_builtPointCount = points.size();
    m_segments.clear();
    m_sampleDistance.clear();
    m_sampleParam.clear();
    m_sampleRest.clear();
    m_cellFirstSample.clear();
    m_cellsPerUnit = 0.0f;

    // Repeated points would make zero-length knots: keep one of each run.
    std::vector<glm::vec3> p;
    p.reserve(points.size());
    for (const glm::vec3& point : points) {
        if (p.empty() || glm::length(point - p.back()) > 1e-5f) {
            p.push_back(point);
        }
    }
    // Segments and samples stay empty here, which the queries test for before they index them.
    if (p.empty()) {
        return;
    }
    // A single point becomes a constant segment with one sample: length 0, and a zero tangent that
    // EvaluateParam replaces with the object's forward.
    if (p.size() == 1) {
        m_segments.push_back({p[0], glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)});
        AddSample(0.0f, 0.0f, linear * p[0]);
        return;
    }

    const size_t count = p.size();
    for (size_t i = 0; i + 1 < count; ++i) {
        const glm::vec3& p1 = p[i];
        const glm::vec3& p2 = p[i + 1];
        // Past the ends, continue the path with the parabola through the last three points
        // (a straight line for two), so that an end keeps the curvature leading up to it.
        const glm::vec3 p0 = i > 0       ? p[i - 1]
                             : count > 2 ? 3.0f * p1 - 3.0f * p2 + p[2]
                                         : 2.0f * p1 - p2;
        // Mirrors the rule for p0: with x = 0, 1, 4 the last segment gets 3*4 - 3*1 + 0 = 9, the
        // next square.
        const glm::vec3 p3 = i + 2 < count ? p[i + 2]
                             : count > 2   ? 3.0f * p2 - 3.0f * p1 + p[i - 1]
                                           : 2.0f * p2 - p1;
        const float t01 = Knot(p0, p1);
        const float t12 = Knot(p1, p2);
        const float t23 = Knot(p2, p3);
        // Tangents of the centripetal segment, scaled to the unit interval of p1..p2.
        const glm::vec3 m1 = t12 * ((p1 - p0) / t01 - (p2 - p0) / (t01 + t12) + (p2 - p1) / t12);
        const glm::vec3 m2 = t12 * ((p2 - p1) / t12 - (p3 - p1) / (t12 + t23) + (p3 - p2) / t23);
        // Hermite form rewritten as powers of s. At s = 1 the four terms add up to p2, so
        // neighbouring segments meet exactly where the next one starts.
        m_segments.push_back(
            {p1, m1, -3.0f * p1 + 3.0f * p2 - 2.0f * m1 - m2, 2.0f * p1 - 2.0f * p2 + m1 + m2});
    }

    // The loop below starts at k = 1 and measures from the previous sample, so the start must
    // already be in the table.
    AddSample(0.0f, 0.0f, linear * p[0]);
    float distance = 0.0f;
    for (size_t s = 0; s < m_segments.size(); ++s) {
        const float chord = glm::length(linear * (p[s + 1] - p[s]));
        // Clamped as a float: a chord too long for an int (or not finite) takes the most.
        const float wanted = std::ceil(chord / kSampleSpacing);
        // A chord of 10 takes 40 steps, one of 2 is raised from 8 to 16, and one of 100 is held to
        // 256. The negated test also sends a NaN to the least count, so it never reaches the cast.
        const int steps =
            !(wanted > static_cast<float>(kMinSamplesPerSegment)) ? kMinSamplesPerSegment
            : wanted >= static_cast<float>(kMaxSamplesPerSegment) ? kMaxSamplesPerSegment
                                                                  : static_cast<int>(wanted);
        for (int k = 1; k <= steps; ++k) {
            const float param = static_cast<float>(s) + static_cast<float>(k) / steps;
            const glm::vec3 rest = linear * LocalPoint(param);
            // Length is the sum of straight hops between samples, measured with rotation and scale
            // applied, hence in world units.
            distance += glm::length(rest - m_sampleRest.back());
            AddSample(distance, param, rest);
        }
    }
    if (!std::isfinite(distance)) {
        // Points so far apart that the length overflows: no usable path, only its start.
        const glm::vec3 start = p[0];
        m_segments.assign(1, Segment{start, glm::vec3(0.0f), glm::vec3(0.0f), glm::vec3(0.0f)});
        m_sampleDistance.clear();
        m_sampleParam.clear();
        m_sampleRest.clear();
        AddSample(0.0f, 0.0f, linear * start);
        return;
    }
    BuildCells();
}

// Splits the length into as many equal cells as there are samples and notes where a search in each
// should begin. Samples at 0, 1, 2, 3, 10 give cells 2 wide whose first samples are 0, 2, 3, 3, 3.
void SplinePath::BuildCells() const {
    const size_t count = m_sampleDistance.size();
    const float length = m_sampleDistance.back();
    if (count < 2 || !(length > 0.0f)) {
        return;
    }
    const size_t cells = count;
    m_cellsPerUnit = static_cast<float>(cells) / length;
    m_cellFirstSample.resize(cells);
    size_t sample = 0;
    for (size_t cell = 0; cell < cells; ++cell) {
        const float start = static_cast<float>(cell) / m_cellsPerUnit;
        // The sample index only moves forward, so one pass serves all cells. It stops at the last
        // but one, so that ParamAt can always read the sample after it.
        while (sample + 2 < count && m_sampleDistance[sample + 1] <= start) {
            ++sample;
        }
        m_cellFirstSample[cell] = static_cast<uint32_t>(sample);
    }
}

float SplinePath::Length() const {
    EnsureTable();
    return m_sampleDistance.empty() ? 0.0f : m_sampleDistance.back();
}

// Needs at least one segment, or the size minus one would wrap. With four segments, 2.5 gives
// segment 2 at s = 0.5, and 4.0 gives segment 3 at s = 1, the very end of the curve.
const SplinePath::Segment& SplinePath::SegmentAt(float param, float& s) const {
    const size_t last = m_segments.size() - 1;
    const size_t index = param > 0.0f && param < static_cast<float>(last)
                             ? static_cast<size_t>(param)
                         : param > 0.0f ? last
                                        : 0;
    s = param - static_cast<float>(index);
    return m_segments[index];
}

glm::vec3 SplinePath::LocalPoint(float param) const {
    float s = 0.0f;
    const Segment& g = SegmentAt(param, s);
    return g.a + s * (g.b + s * (g.c + s * g.d));
}

// The derivative by s, not unit length; EvaluateParam normalises it after applying the object's
// rotation and scale.
glm::vec3 SplinePath::LocalTangent(float param) const {
    float s = 0.0f;
    const Segment& g = SegmentAt(param, s);
    return g.b + s * (2.0f * g.c + s * 3.0f * g.d);
}

void SplinePath::AddSample(float distance, float param, const glm::vec3& rest) const {
    m_sampleDistance.push_back(distance);
    m_sampleParam.push_back(param);
    m_sampleRest.push_back(rest);
}

// Needs a filled table. Distances outside the path give its first or last parameter, and a NaN
// gives the first.
float SplinePath::ParamAt(float distance) const {
    const size_t count = m_sampleDistance.size();
    if (!(distance > 0.0f)) {
        return 0.0f;
    }
    if (distance >= m_sampleDistance[count - 1]) {
        return m_sampleParam[count - 1];
    }
    if (m_cellFirstSample.empty()) {
        return m_sampleParam[count - 1];
    }
    const float* d = m_sampleDistance.data();
    const size_t lastCell = m_cellFirstSample.size() - 1;
    const float at = distance * m_cellsPerUnit;
    const size_t cell = at < static_cast<float>(lastCell) ? static_cast<size_t>(at) : lastCell;
    size_t after = m_cellFirstSample[cell] + 1;
    // Ends without a bounds check because distance is already known to be below the last entry.
    // With samples at 0, 1, 2, 3, 10, a distance of 1.5 starts in cell 0, steps past 1 and stops
    // at 2, halfway between samples 1 and 2.
    while (d[after] <= distance) {
        ++after;
    }
    const size_t before = after - 1;
    const float span = d[after] - d[before];
    const float f = span > 0.0f ? (distance - d[before]) / span : 0.0f;
    return m_sampleParam[before] + f * (m_sampleParam[after] - m_sampleParam[before]);
}

SplineSample SplinePath::EvaluateParam(float param, float distance) const {
    const Transform& transform = GetTransform();
    SplineSample sample;
    sample.distance = distance;
    if (m_segments.empty()) {
        sample.position = transform.Position();
        sample.direction = transform.Forward();
        sample.up = transform.Up();
        return sample;
    }
    sample.position =
        glm::vec3(transform.LocalToWorldMatrix() * glm::vec4(LocalPoint(param), 1.0f));
    // Relies on m_linear matching the transform, which EnsureTable sees to beforehand.
    glm::vec3 direction = m_linear * LocalTangent(param);
    float length = glm::length(direction);
    if (length < 1e-6f) {
        direction = transform.Forward();
        length = 1.0f;
    }
    sample.direction = direction / length;
    glm::vec3 up = transform.Up();
    // Removes the part of up that runs along the path: up (0, 1, 0) with direction (0, 0.6, 0.8)
    // leaves (0, 0.64, -0.48), normalised to (0, 0.8, -0.6).
    up -= sample.direction * glm::dot(up, sample.direction);
    if (glm::length(up) < 1e-4f) {
        // A vertical stretch of path: lean the frame on the object's forward instead.
        up = transform.Forward() -
             sample.direction * glm::dot(transform.Forward(), sample.direction);
    }
    sample.up = glm::normalize(up);
    return sample;
}

SplineSample SplinePath::Evaluate(float distance) const {
    EnsureTable();
    if (m_sampleDistance.empty()) {
        return EvaluateParam(0.0f, 0.0f);
    }
    // The sample reports the clamped distance: asking for 50 on a path of 40 returns 40.
    const float clamped = std::clamp(distance, 0.0f, m_sampleDistance.back());
    return EvaluateParam(ParamAt(clamped), clamped);
}

// Skips the frame that Evaluate works out; ParamAt does the clamping.
glm::vec3 SplinePath::PositionAt(float distance) const {
    EnsureTable();
    if (m_segments.empty()) {
        return GetTransform().Position();
    }
    return glm::vec3(GetTransform().LocalToWorldMatrix() *
                     glm::vec4(LocalPoint(ParamAt(distance)), 1.0f));
}

glm::vec3 SplinePath::DirectionAt(float distance) const {
    return Evaluate(distance).direction;
}

glm::vec3 SplinePath::UpAt(float distance) const {
    return Evaluate(distance).up;
}

glm::quat SplinePath::RotationAt(float distance) const {
    const SplineSample sample = Evaluate(distance);
    return LookRotation(sample.direction, sample.up);
}

// Tries every straight piece between samples, so the cost grows with the table and the answer lies
// on those chords rather than on the exact curve.
float SplinePath::Project(const glm::vec3& worldPoint) const {
    EnsureTable();
    if (m_sampleDistance.size() < 2) {
        return 0.0f;
    }
    // The samples leave out the object's translation, so it is taken off the query point as well.
    const glm::vec3 q = worldPoint - glm::vec3(GetTransform().LocalToWorldMatrix()[3]);
    float bestDistanceSquared = INFINITY;
    float best = 0.0f;
    for (size_t i = 0; i + 1 < m_sampleRest.size(); ++i) {
        const glm::vec3& a = m_sampleRest[i];
        const glm::vec3 ab = m_sampleRest[i + 1] - a;
        const float lengthSquared = glm::dot(ab, ab);
        const float t = lengthSquared > 0.0f
                            ? std::clamp(glm::dot(q - a, ab) / lengthSquared, 0.0f, 1.0f)
                            : 0.0f;
        const glm::vec3 offset = a + ab * t - q;
        const float distanceSquared = glm::dot(offset, offset);
        // Strictly less, so of equally near places the one earliest on the path wins.
        if (distanceSquared < bestDistanceSquared) {
            bestDistanceSquared = distanceSquared;
            best = m_sampleDistance[i] + t * (m_sampleDistance[i + 1] - m_sampleDistance[i]);
        }
    }
    return best;
}

}  // namespace engine
