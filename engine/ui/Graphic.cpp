/*
 * Keeps a cached triangle list for each UI graphic and rebuilds it on demand. Setters and mesh
 * effects only raise a dirty flag; GetMesh does the work when that flag, a new rectangle size or
 * MeshOutdated calls for it. A rebuild has the subclass fill the mesh, then passes it through the
 * object's live effects, and last notes whether anything in it can be seen.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/FontAtlas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

glm::u8vec4 ToColor32(const glm::vec4& color) {
    const auto channel = [](float v) {
        // Clamping first keeps the cast in range, and rounding sends 0.5 to 128 instead of 127.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

void Graphic::SetColor(const glm::vec4& color) {
    if (color != m_color) {
        m_color = color;
        m_dirty = true;
    }
}

void Graphic::SetAlpha(float alpha) {
    glm::vec4 color = m_color;
    color.a = alpha;
    SetColor(color);
}

RectTransform& Graphic::GetRectTransform() {
    if (!m_rect) {
        m_rect = &EnsureRectTransform(GetSceneObject());
    }
    return *m_rect;
}

void Graphic::Awake() {
    GetRectTransform();
}

void Graphic::OnEnable() {
    GetRectTransform().m_graphic = this;
    m_dirty = true;
}

void Graphic::OnDisable() {
    // Clears the link only if it is still this graphic's, as another one may have registered on
    // the same rectangle since.
    if (m_rect && m_rect->m_graphic == this) {
        m_rect->m_graphic = nullptr;
    }
}

const std::vector<UIVertex>& Graphic::GetMesh() {
    const Rect& rect = GetRectTransform().GetRect();
    if (m_dirty || rect.size != m_meshSize || MeshOutdated()) {
        // Cleared before populating, so a change made during the rebuild marks the mesh for
        // another one.
        m_dirty = false;
        m_meshSize = rect.size;
        m_mesh.clear();
        OnPopulateMesh(m_mesh, rect);
        // Effects run in component order, each on the output of the one before, so reordering them
        // can change the result.
        for (const auto& component : GetSceneObject().Components()) {
            if (auto* effect = dynamic_cast<MeshEffect*>(component.get())) {
                if (effect->IsLive()) {
                    effect->ModifyMesh(m_mesh);
                }
            }
        }
        // Checked after the effects, since they can add or fade vertices.
        m_meshVisible = std::any_of(m_mesh.begin(), m_mesh.end(),
                                    [](const UIVertex& v) { return v.color.a != 0; });
    }
    return m_mesh;
}

void Graphic::AddQuad(std::vector<UIVertex>& vertices, glm::vec2 min, glm::vec2 max,
                      glm::u8vec4 color, glm::vec2 uvMin, glm::vec2 uvMax, VertexMode mode) {
    UIVertex v;
    v.color = color;
    v.mode = mode;
    UIVertex corners[4] = {v, v, v, v};
    corners[0].position = {min.x, min.y, 0.0f};
    corners[0].uv = {uvMin.x, uvMin.y};
    corners[1].position = {max.x, min.y, 0.0f};
    corners[1].uv = {uvMax.x, uvMin.y};
    corners[2].position = {max.x, max.y, 0.0f};
    corners[2].uv = {uvMax.x, uvMax.y};
    corners[3].position = {min.x, max.y, 0.0f};
    corners[3].uv = {uvMin.x, uvMax.y};
    // Both triangles share the diagonal from corner 0 to corner 2 and run counter-clockwise with y
    // up.
    vertices.push_back(corners[0]);
    vertices.push_back(corners[1]);
    vertices.push_back(corners[2]);
    vertices.push_back(corners[0]);
    vertices.push_back(corners[2]);
    vertices.push_back(corners[3]);
}

void Graphic::AddTriangle(std::vector<UIVertex>& vertices, const UIVertex& a, const UIVertex& b,
                          const UIVertex& c) {
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
}

void MeshEffect::DirtyGraphic() {
    if (auto* graphic = GetComponent<Graphic>()) {
        graphic->SetVerticesDirty();
    }
}

}  // namespace engine::ui
