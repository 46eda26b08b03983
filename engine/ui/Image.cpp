/*
 * Builds the triangles of an image: plain, rounded, gradient, or partly filled along an axis or
 * around a point. The setters mark the mesh dirty only on a real change, and OnPopulateMesh later
 * picks one builder from the type, fill method, corner radius and gradient. Without a texture,
 * every vertex samples the white block of the shared atlas, so the colour alone shows. Partial
 * shapes take their texture coordinates from the whole rectangle, which cuts the picture instead
 * of squeezing it.
 */
#include "engine/ui/Image.h"

#include "engine/ui/FontAtlas.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::ui {

namespace {

// Where a ray from `from` (inside or on the rectangle) at `degrees` leaves the rectangle.
glm::vec2 RectExit(const Rect& rect, glm::vec2 from, float degrees) {
    const float radians = glm::radians(degrees);
    const glm::vec2 direction{std::cos(radians), std::sin(radians)};
    const glm::vec2 max = rect.Max();
    // Takes the nearest side the ray meets. From the centre (50, 25) of a 100×50 rectangle at 45
    // degrees, the right side is about 70.7 away and the top 35.4, so the ray leaves at (75, 50).
    float t = 1e30f;
    // The cosine of 90 degrees is not quite zero in floats; the threshold treats such a ray as
    // parallel to the side instead of dividing by a tiny number.
    if (direction.x > 1e-6f) {
        t = std::min(t, (max.x - from.x) / direction.x);
    } else if (direction.x < -1e-6f) {
        t = std::min(t, (rect.min.x - from.x) / direction.x);
    }
    if (direction.y > 1e-6f) {
        t = std::min(t, (max.y - from.y) / direction.y);
    } else if (direction.y < -1e-6f) {
        t = std::min(t, (rect.min.y - from.y) / direction.y);
    }
    if (t > 1e29f) {
        t = 0.0f;
    }
    // Rounding can put the start a hair outside the rectangle, and the ray must not run backwards
    // then.
    return from + direction * std::max(t, 0.0f);
}

float Wrap360(float degrees) {
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 below.
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

// A vertex at a point of the rectangle, with the texture coordinates the point has there.
UIVertex VertexIn(const Rect& rect, glm::vec2 p, glm::vec2 uvMin, glm::vec2 uvMax,
                  glm::u8vec4 color) {
    UIVertex v;
    v.position = {p.x, p.y, 0.0f};
    // The floor avoids dividing by zero when the rectangle has no width or height.
    const glm::vec2 t = (p - rect.min) / glm::max(rect.size, glm::vec2(1e-6f));
    v.uv = uvMin + (uvMax - uvMin) * t;
    v.color = color;
    return v;
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite != m_sprite) {
        m_sprite = std::move(sprite);
        SetVerticesDirty();
    }
}

void Image::SetType(ImageType type) {
    if (type != m_type) {
        m_type = type;
        SetVerticesDirty();
    }
}

void Image::SetFillMethod(FillMethod method) {
    if (method != m_fillMethod) {
        m_fillMethod = method;
        SetVerticesDirty();
    }
}

void Image::SetFillAmount(float amount) {
    // Clamped before comparing, so asking for 1.5 on a full image causes no rebuild.
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount != m_fillAmount) {
        m_fillAmount = amount;
        SetVerticesDirty();
    }
}

// Stored as given, because its meaning depends on the fill method: straight fills only tell 1 from
// the rest, and radial fills wrap it into 0 to 3.
void Image::SetFillOrigin(int origin) {
    if (origin != m_fillOrigin) {
        m_fillOrigin = origin;
        SetVerticesDirty();
    }
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise != m_fillClockwise) {
        m_fillClockwise = clockwise;
        SetVerticesDirty();
    }
}

void Image::SetCornerRadius(float radius) {
    radius = std::max(radius, 0.0f);
    if (radius != m_cornerRadius) {
        m_cornerRadius = radius;
        SetVerticesDirty();
    }
}

void Image::SetGradient(bool gradient) {
    if (gradient != m_gradient) {
        m_gradient = gradient;
        SetVerticesDirty();
    }
}

void Image::SetGradientTop(const glm::vec4& color) {
    if (color != m_gradientTop) {
        m_gradientTop = color;
        SetVerticesDirty();
    }
}

void Image::SetGradientBottom(const glm::vec4& color) {
    if (color != m_gradientBottom) {
        m_gradientBottom = color;
        SetVerticesDirty();
    }
}

void Image::SetGradientExponent(float exponent) {
    // A positive lower bound matters: 0 to the power 0 is 1, which would paint the bottom edge in
    // the top colour. Infinity and NaN give a linear gradient.
    exponent = std::isfinite(exponent) ? std::clamp(exponent, 0.01f, 100.0f) : 1.0f;
    if (exponent != m_gradientExponent) {
        m_gradientExponent = exponent;
        SetVerticesDirty();
    }
}

void Image::AddGradient(std::vector<UIVertex>& vertices, const Rect& rect, glm::vec2 uv) const {
    // Bands are thinner near an edge where the curve bends most (the bottom for exponents
    // below 1, the top above), so that straight pieces stay within a level or two of it.
    constexpr int kBands = 32;
    const bool bendsAtBottom = m_gradientExponent < 1.0f;
    // Squaring makes bands thin at one end. Below exponent 1 the lowest band covers 1/1024 of the
    // height and the highest 63/1024; otherwise it is the reverse.
    const auto heightAt = [&](int band) {
        const float s = static_cast<float>(band) / kBands;
        return bendsAtBottom ? s * s : 1.0f - (1.0f - s) * (1.0f - s);
    };
    // With exponent 2, the middle of the height is only a quarter of the way to the top colour.
    // The image's own colour multiplies the result, so tinting and fading still work.
    const auto colorAt = [&](float height) {
        const float t = std::pow(height, m_gradientExponent);
        return ToColor32(glm::mix(m_gradientBottom, m_gradientTop, t) * m_color);
    };
    UIVertex v;
    v.uv = uv;
    for (int band = 0; band < kBands; ++band) {
        const float h0 = heightAt(band);
        const float h1 = heightAt(band + 1);
        const float y0 = rect.min.y + rect.size.y * h0;
        // The last band ends on the rectangle's own top edge rather than a computed height that
        // could be rounded differently.
        const float y1 = band + 1 == kBands ? rect.Max().y : rect.min.y + rect.size.y * h1;
        UIVertex corners[4] = {v, v, v, v};
        corners[0].position = {rect.min.x, y0, 0.0f};
        corners[1].position = {rect.Max().x, y0, 0.0f};
        corners[2].position = {rect.Max().x, y1, 0.0f};
        corners[3].position = {rect.min.x, y1, 0.0f};
        // A band's upper colour is computed from the same height as the next band's lower one, so
        // no seam shows between them.
        corners[0].color = corners[1].color = colorAt(h0);
        corners[2].color = corners[3].color = colorAt(h1);
        AddTriangle(vertices, corners[0], corners[1], corners[2]);
        AddTriangle(vertices, corners[0], corners[2], corners[3]);
    }
}

const UITexture* Image::MainTexture() const {
    // A sprite that has no texture counts as none, and the image is then drawn from the shared
    // atlas.
    return m_sprite && m_sprite->texture ? m_sprite->texture.get() : nullptr;
}

glm::vec2 Image::PreferredSize() {
    return m_sprite ? m_sprite->size : glm::vec2(0.0f);
}

void Image::OnPopulateMesh(std::vector<UIVertex>& vertices, const Rect& rect) {
    const glm::u8vec4 color = ToColor32(m_color);
    glm::vec2 uvMin = FontAtlas::Shared().WhiteUV();
    // Both ends are the same point, so interpolating across any shape stays on white.
    glm::vec2 uvMax = uvMin;
    if (MainTexture()) {
        uvMin = m_sprite->uvMin;
        uvMax = m_sprite->uvMax;
    }
    const glm::vec2 max = rect.Max();
    if (m_type == ImageType::Simple) {
        // The gradient applies only to a simple, untextured image with square corners; in other
        // cases the flat colour is used.
        if (m_gradient && !MainTexture() && m_cornerRadius <= 0.0f) {
            AddGradient(vertices, rect, uvMin);
            return;
        }
        if (m_cornerRadius > 0.0f) {
            AddRounded(vertices, rect, rect.min, max, color, uvMin, uvMax);
            return;
        }
        AddQuad(vertices, rect.min, max, color, uvMin, uvMax);
        return;
    }
    // An empty fill leaves no vertices, which also makes MeshVisible false.
    if (m_fillAmount <= 0.0f) {
        return;
    }
    const auto uvAt = [&](glm::vec2 p) {
        const glm::vec2 t = (p - rect.min) / glm::max(rect.size, glm::vec2(1e-6f));
        return uvMin + (uvMax - uvMin) * t;
    };
    if (m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical) {
        const int axis = m_fillMethod == FillMethod::Horizontal ? 0 : 1;
        glm::vec2 from = rect.min;
        glm::vec2 to = max;
        // With a width of 200 and an amount of 0.25 the strip is 50 wide: at the right end for
        // origin 1, at the left otherwise. Vertical fills do the same with top and bottom.
        const float length = rect.size[axis] * m_fillAmount;
        if (m_fillOrigin == 1) {
            from[axis] = max[axis] - length;
        } else {
            to[axis] = rect.min[axis] + length;
        }
        if (m_cornerRadius > 0.0f) {
            AddRounded(vertices, rect, from, to, color, uvMin, uvMax);
            return;
        }
        AddQuad(vertices, from, to, color, uvAt(from), uvAt(to));
        return;
    }
    // Radial fills take no account of the corner radius.
    AddRadial(vertices, rect, color, uvMin, uvMax);
}

// The shape covers min to max, while rect only anchors the texture coordinates; the two differ for
// a partial fill.
void Image::AddRounded(std::vector<UIVertex>& vertices, const Rect& rect, glm::vec2 min,
                       glm::vec2 max, glm::u8vec4 color, glm::vec2 uvMin, glm::vec2 uvMax) const {
    const glm::vec2 size = max - min;
    // Limited to half the shorter side, so opposite corners cannot overlap. A 40×20 shape asking
    // for 15 gets 10 and becomes a capsule.
    const float radius = std::min({m_cornerRadius, size.x * 0.5f, size.y * 0.5f});
    const auto vertexAt = [&](glm::vec2 p) { return VertexIn(rect, p, uvMin, uvMax, color); };
    const auto quad = [&](glm::vec2 a, glm::vec2 b) {
        // Drops bands without area, such as both side bands of that capsule.
        if (b.x - a.x > 0.0f && b.y - a.y > 0.0f) {
            const UIVertex v00 = vertexAt(a);
            const UIVertex v10 = vertexAt({b.x, a.y});
            const UIVertex v11 = vertexAt(b);
            const UIVertex v01 = vertexAt({a.x, b.y});
            AddTriangle(vertices, v00, v10, v11);
            AddTriangle(vertices, v00, v11, v01);
        }
    };
    // A cross of three bands and a quarter fan in each corner.
    quad({min.x + radius, min.y}, {max.x - radius, max.y});
    quad({min.x, min.y + radius}, {min.x + radius, max.y - radius});
    quad({max.x - radius, min.y + radius}, {max.x, max.y - radius});
    if (radius <= 0.0f) {
        return;
    }
    constexpr int kSegments = 8;
    // Top right, top left, bottom left, bottom right: corner n owns the arc from 90n to 90n + 90
    // degrees, so this order must match the angles below.
    const glm::vec2 centers[4] = {{max.x - radius, max.y - radius},
                                  {min.x + radius, max.y - radius},
                                  {min.x + radius, min.y + radius},
                                  {max.x - radius, min.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        const UIVertex hub = vertexAt(centers[corner]);
        const float from = 90.0f * static_cast<float>(corner);
        glm::vec2 previous = centers[corner] + radius * glm::vec2(std::cos(glm::radians(from)),
                                                                  std::sin(glm::radians(from)));
        for (int i = 1; i <= kSegments; ++i) {
            // Each step turns 11.25 degrees. The arc's ends lie on the edges of the neighbouring
            // bands.
            const float angle = glm::radians(from + 90.0f * static_cast<float>(i) / kSegments);
            const glm::vec2 next =
                centers[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle));
            AddTriangle(vertices, hub, vertexAt(previous), vertexAt(next));
            previous = next;
        }
    }
}

void Image::AddRadial(std::vector<UIVertex>& vertices, const Rect& rect, glm::u8vec4 color,
                      glm::vec2 uvMin, glm::vec2 uvMax) const {
    const glm::vec2 max = rect.Max();
    // The remainder of a negative number is negative in C++, so adding 4 and reducing again maps
    // -1 to 3.
    const int origin = ((m_fillOrigin % 4) + 4) % 4;
    glm::vec2 center = rect.Center();
    float span = 360.0f;
    float start = 0.0f;
    if (m_fillMethod == FillMethod::Radial360) {
        const float starts[4] = {270.0f, 180.0f, 90.0f, 0.0f};  // bottom, left, top, right
        start = starts[origin];
    } else {
        float inward = 0.0f;
        if (m_fillMethod == FillMethod::Radial180) {
            span = 180.0f;
            // The hub sits in the middle of the origin's side, in the order bottom, left, top,
            // right, and inward is the angle pointing from there across the rectangle.
            const glm::vec2 centers[4] = {{center.x, rect.min.y},
                                          {rect.min.x, center.y},
                                          {center.x, max.y},
                                          {max.x, center.y}};
            const float inwards[4] = {90.0f, 0.0f, 270.0f, 180.0f};
            center = centers[origin];
            inward = inwards[origin];
        } else {
            span = 90.0f;
            // Here the hub is a corner, in the order bottom left, top left, top right, bottom
            // right, with inward along the diagonal of a square.
            const glm::vec2 corners[4] = {rect.min, {rect.min.x, max.y}, max, {max.x, rect.min.y}};
            const float inwards[4] = {45.0f, 315.0f, 225.0f, 135.0f};
            center = corners[origin];
            inward = inwards[origin];
        }
        // Starts half a span to one side of inward, so a full fill is centred on it. From the
        // bottom with a span of 180, clockwise runs from 180 down to 0 and counter-clockwise from
        // 0 up to 180.
        start = m_fillClockwise ? inward + span * 0.5f : inward - span * 0.5f;
    }
    const float direction = m_fillClockwise ? -1.0f : 1.0f;
    const float sweep = span * m_fillAmount;

    // The edge points of the fan: the start, every corner swept past, the end. Consecutive
    // points then lie on one side of the rectangle, so the fan covers it exactly.
    float angles[6];
    // Angles are kept as the distance swept from the start, growing in either direction of fill;
    // direction turns them back into real angles later.
    int count = 0;
    angles[count++] = 0.0f;
    const glm::vec2 corners[4] = {rect.min, {max.x, rect.min.y}, max, {rect.min.x, max.y}};
    for (const glm::vec2& corner : corners) {
        const glm::vec2 toCorner = corner - center;
        // In a 90-degree fill one corner is the hub itself and has no direction.
        if (glm::dot(toCorner, toCorner) < 1e-8f) {
            continue;
        }
        const float angle = glm::degrees(std::atan2(toCorner.y, toCorner.x));
        // In a square filled clockwise from the bottom, start is 270. The bottom left corner at
        // 225 lies 45 along the sweep, and the bottom right at 315 gives -45, which wraps to 315.
        const float along = Wrap360((angle - start) * direction);
        // Corners right at the start or end are left out, since those points are added anyway and
        // would make slivers.
        if (along > 1e-4f && along < sweep - 1e-4f) {
            angles[count++] = along;
        }
    }
    angles[count++] = sweep;
    // At most six entries: an insertion sort.
    for (int i = 1; i < count; ++i) {
        for (int j = i; j > 0 && angles[j] < angles[j - 1]; --j) {
            std::swap(angles[j], angles[j - 1]);
        }
    }

    const auto vertexAt = [&](glm::vec2 p) { return VertexIn(rect, p, uvMin, uvMax, color); };
    const UIVertex hub = vertexAt(center);
    UIVertex previous = vertexAt(RectExit(rect, center, start + direction * angles[0]));
    // Joins each pair of neighbouring edge points to the hub. The triangles wind clockwise for a
    // clockwise fill and counter-clockwise otherwise.
    for (int i = 1; i < count; ++i) {
        const UIVertex next = vertexAt(RectExit(rect, center, start + direction * angles[i]));
        AddTriangle(vertices, hub, previous, next);
        previous = next;
    }
}

}  // namespace engine::ui
