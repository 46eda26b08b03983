#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine::ui {

class UITexture;

// How the fragment shader reads the texture of a vertex.
enum class VertexMode : uint8_t {
    Textured = 0,  // colour × texel
    Glyph = 1,     // colour × coverage from the glyph atlas's distance field
};

// One vertex of a UI mesh: position in the graphic's own space (or, in a batch, the canvas's
// draw space), texture coordinate and 8-bit colour.
struct UIVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::u8vec4 color{255, 255, 255, 255};
    VertexMode mode = VertexMode::Textured;
    // Glyphs only: how far the glyph is grown past its outline, in distance-field units of
    // 1/255 (an outline drawn as one grown copy under the glyph).
    uint8_t grow = 0;
    uint8_t padding[2] = {0, 0};
};

glm::u8vec4 ToColor32(const glm::vec4& color);

// Something drawn on a canvas: builds a triangle list in its rectangle's space (origin at the
// pivot). The mesh is rebuilt only when a property or the rectangle's size changed; group
// opacity is applied when batching, so fades cost no rebuild.
// A graphic with catchesPointers catches pointers over its rectangle (even when fully
// transparent), so a transparent Image plus a pointer handler makes an input area.
class Graphic : public Component {
public:
    const glm::vec4& Color() const { return m_color; }
    void SetColor(const glm::vec4& color);
    float Alpha() const { return m_color.a; }
    void SetAlpha(float alpha);

    // A multiplier applied when drawing, on top of the colour (controls tint by state).
    const glm::vec4& Tint() const { return m_tint; }
    void SetTint(const glm::vec4& tint) { m_tint = tint; }

    bool CatchesPointers() const { return m_catchesPointers; }
    void SetCatchesPointers(bool value) { m_catchesPointers = value; }

    RectTransform& GetRectTransform();
    void SetVerticesDirty() { m_dirty = true; }

    // The mesh for the rectangle's current size, rebuilding it when needed.
    const std::vector<UIVertex>& GetMesh();
    // Whether the mesh from the last GetMesh has a vertex that is not wholly transparent; an
    // invisible graphic (an input area) is hit-tested but costs no pixels.
    bool MeshVisible() const { return m_meshVisible; }
    // The texture to draw with; null means the shared UI atlas (white texel and glyphs).
    virtual const UITexture* MainTexture() const { return nullptr; }
    // The size this graphic would like (a content size fitter reads it).
    virtual glm::vec2 PreferredSize() { return GetRectTransform().GetRect().size; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnPopulateMesh(std::vector<UIVertex>& vertices, const Rect& rect) = 0;
    // True when the last mesh no longer suits how the graphic is drawn (asked every frame).
    virtual bool MeshOutdated() const { return false; }

    // Two triangles; uv spans the atlas's white texel unless given.
    static void AddQuad(std::vector<UIVertex>& vertices, glm::vec2 min, glm::vec2 max,
                        glm::u8vec4 color, glm::vec2 uvMin, glm::vec2 uvMax,
                        VertexMode mode = VertexMode::Textured);
    static void AddTriangle(std::vector<UIVertex>& vertices, const UIVertex& a, const UIVertex& b,
                            const UIVertex& c);

    glm::vec4 m_color{1.0f};

private:
    Handle<RectTransform> m_rect;
    std::vector<UIVertex> m_mesh;
    glm::vec2 m_meshSize{-1.0f};
    glm::vec4 m_tint{1.0f};
    bool m_dirty = true;
    bool m_meshVisible = false;
    bool m_catchesPointers = true;
};

// A component that rewrites the mesh of the graphic on the same object (outlines, shadows).
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(std::vector<UIVertex>& vertices) = 0;
    void OnEnable() override { DirtyGraphic(); }
    void OnDisable() override { DirtyGraphic(); }

protected:
    // After a property change. An effect that is not live changes no mesh (enabling it marks
    // the graphic), and one still being read from a file has no object yet.
    void MarkGraphicDirty() {
        if (IsLive()) {
            DirtyGraphic();
        }
    }

private:
    void DirtyGraphic();
};

}  // namespace engine::ui
