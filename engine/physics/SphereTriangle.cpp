#include "engine/physics/SphereTriangle.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine::sphere_triangle {

glm::vec3 ClosestPoint(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                       const glm::vec3& c) {
    // Voronoi regions of the vertices, then the edges, then the face.
    const glm::vec3 ab = b - a;
    const glm::vec3 ac = c - a;
    const glm::vec3 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        const float span = d1 - d3;
        return span > 0.0f ? a + ab * (d1 / span) : a;
    }
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        const float span = d2 - d6;
        return span > 0.0f ? a + ac * (d2 / span) : a;
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        const float span = (d4 - d3) + (d5 - d6);
        return span > 0.0f ? b + (c - b) * ((d4 - d3) / span) : b;
    }
    const float sum = va + vb + vc;
    if (!(std::abs(sum) > 0.0f)) {
        return a;  // all three points on one spot
    }
    const float v = vb / sum;
    const float w = vc / sum;
    return a + ab * v + ac * w;
}

namespace {

// The sphere's centre reaching the cylinder of the given radius around segment pq.
bool SweepEdge(const glm::vec3& origin, const glm::vec3& unit, float radius, const glm::vec3& p,
               const glm::vec3& q, float& best, glm::vec3& point, glm::vec3& normal) {
    const glm::vec3 d = q - p;
    const glm::vec3 m = origin - p;
    const float dd = glm::dot(d, d);
    if (dd < 1e-12f) {
        return false;
    }
    const float md = glm::dot(m, d);
    const float ud = glm::dot(unit, d);
    const float a = dd - ud * ud;
    const float c = dd * (glm::dot(m, m) - radius * radius) - md * md;
    // Moving along the edge, or starting within its cylinder: the end spheres decide.
    if (a < 1e-9f * dd || c < 0.0f) {
        return false;
    }
    const float halfB = dd * glm::dot(m, unit) - md * ud;
    const float discriminant = halfB * halfB - a * c;
    if (discriminant < 0.0f || halfB >= 0.0f) {
        return false;
    }
    const float t = (-halfB - std::sqrt(discriminant)) / a;
    if (!(t >= 0.0f && t < best)) {
        return false;
    }
    const float s = (md + t * ud) / dd;
    if (s < 0.0f || s > 1.0f) {
        return false;
    }
    const glm::vec3 centre = origin + unit * t;
    const glm::vec3 touched = p + d * s;
    const glm::vec3 out = centre - touched;
    const float length = glm::length(out);
    if (!(length > 0.0f)) {
        return false;
    }
    best = t;
    point = touched;
    normal = out / length;
    return true;
}

bool SweepVertex(const glm::vec3& origin, const glm::vec3& unit, float radius, const glm::vec3& v,
                 float& best, glm::vec3& point, glm::vec3& normal) {
    const glm::vec3 m = origin - v;
    const float b = glm::dot(m, unit);
    const float c = glm::dot(m, m) - radius * radius;
    if (c <= 0.0f || b >= 0.0f) {
        return false;
    }
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) {
        return false;
    }
    const float t = -b - std::sqrt(discriminant);
    if (!(t >= 0.0f && t < best)) {
        return false;
    }
    const glm::vec3 out = origin + unit * t - v;
    const float length = glm::length(out);
    if (!(length > 0.0f)) {
        return false;
    }
    best = t;
    point = v;
    normal = out / length;
    return true;
}

}  // namespace

bool Sweep(const glm::vec3& origin, const glm::vec3& unit, float radius, const glm::vec3& a,
           const glm::vec3& b, const glm::vec3& c, float& best, glm::vec3& point,
           glm::vec3& normal) {
    bool found = false;
    const glm::vec3 face = glm::cross(b - a, c - a);
    const float area = glm::length(face);
    if (area > 1e-12f) {
        glm::vec3 n = face / area;
        float height = glm::dot(origin - a, n);
        if (height < 0.0f) {
            n = -n;
            height = -height;
        }
        const float approach = -glm::dot(unit, n);
        // A sphere already reaching through the plane can only meet an edge or a corner first.
        if (height > radius) {
            // Clear of the plane, the sphere meets it (and so any part of the triangle) only
            // when moving towards it, and no sooner than where it touches the plane. Close to
            // `best` the rim is still tried: its touch, worked out another way, may round to
            // just below the plane's.
            if (!(approach > 0.0f)) {
                return false;
            }
            const float t = (height - radius) / approach;
            if (!(t < best + 1e-3f * (1.0f + best))) {
                return false;
            }
            const glm::vec3 touched = origin + unit * t - n * radius;
            const bool inside = glm::dot(glm::cross(b - a, touched - a), face) >= 0.0f &&
                                glm::dot(glm::cross(c - b, touched - b), face) >= 0.0f &&
                                glm::dot(glm::cross(a - c, touched - c), face) >= 0.0f;
            if (inside && t < best) {
                best = t;
                point = touched;
                normal = n;
                return true;  // a face touch comes before any touch of its rim
            }
        }
    }
    found |= SweepEdge(origin, unit, radius, a, b, best, point, normal);
    found |= SweepEdge(origin, unit, radius, b, c, best, point, normal);
    found |= SweepEdge(origin, unit, radius, c, a, best, point, normal);
    found |= SweepVertex(origin, unit, radius, a, best, point, normal);
    found |= SweepVertex(origin, unit, radius, b, best, point, normal);
    found |= SweepVertex(origin, unit, radius, c, best, point, normal);
    return found;
}

}  // namespace engine::sphere_triangle
