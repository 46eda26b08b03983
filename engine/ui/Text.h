#pragma once
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings {
    Font* font = nullptr;
    Font* boldFont = nullptr;
    float fontSize = 48.0f;  // em size in canvas units
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool richText = true;  // <color=#RRGGBB[AA]>, <color=name>, </color>, <b>, </b>
    bool wordWrap = true;
    bool bold = false;
    glm::vec4 color{1.0f};
};

// One glyph placed in the label's rectangle.
struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uvMin;
    glm::vec2 uvMax;
    glm::u8vec4 color;
};

// Lays text out in a rectangle (wrapping at its width when asked) and returns the size of the
// laid-out block. Glyphs are baked on first use; later layouts allocate nothing once `out` has
// grown.
glm::vec2 LayoutText(const TextSettings& settings, std::string_view text, const Rect& rect,
                     std::vector<GlyphQuad>& out);

// A text label in DejaVu Sans (or any font), with colour, alpha, alignment, rich-text colour
// tags and an optional outline drawn under the glyphs.
//   auto& label = object.AddComponent<engine::ui::Text>();
//   label.SetText("COMPLETE!");  label.SetFontSize(96);  label.SetOutlineColor({0, 0, 0, 1});
class Text : public Graphic {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text);

    float FontSize() const { return m_settings.fontSize; }
    void SetFontSize(float size);
    TextAnchor Alignment() const { return m_settings.alignment; }
    void SetAlignment(TextAnchor alignment);
    bool Bold() const { return m_settings.bold; }
    void SetBold(bool bold);
    bool WordWrap() const { return m_settings.wordWrap; }
    void SetWordWrap(bool wrap);
    bool RichText() const { return m_settings.richText; }
    void SetRichText(bool rich);
    float LineSpacing() const { return m_settings.lineSpacing; }
    void SetLineSpacing(float spacing);
    Font* GetFont() const { return m_font; }
    void SetFont(Font* font);  // null: DejaVu Sans

    // Scales the font down (never up) so that the text fits its rectangle on one line.
    bool ShrinkToFit() const { return m_shrinkToFit; }
    void SetShrinkToFit(bool shrink);

    // The outline is drawn when its colour is not fully transparent.
    const glm::vec4& OutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(const glm::vec4& color);
    float OutlineWidth() const { return m_outlineWidth; }
    void SetOutlineWidth(float width);

    // Unwrapped size of the text.
    glm::vec2 PreferredSize() override;
    const UITexture* MainTexture() const override { return nullptr; }
    // The glyphs of the last mesh build, in the rectangle's space.
    const std::vector<GlyphQuad>& Glyphs() const { return m_glyphs; }

protected:
    void OnPopulateMesh(std::vector<UIVertex>& vertices, const Rect& rect) override;
    bool MeshOutdated() const override;

private:
    TextSettings Settings() const;
    // Screen pixels per unit of the label's space, 0 where that is not fixed (world canvases).
    float ScreenPixelsPerUnit() const;
    // How much the label's transform scales its units (pixels on a screen canvas).
    float DrawnScale() const;

    std::string m_text;
    TextSettings m_settings;
    Font* m_font = nullptr;
    glm::vec4 m_outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float m_outlineWidth = 3.0f;
    bool m_shrinkToFit = false;
    std::vector<GlyphQuad> m_glyphs;
    std::vector<GlyphQuad> m_measureGlyphs;
    glm::vec2 m_preferred{0.0f};
    bool m_preferredDirty = true;
    // The scale the glyphs of the last mesh were trimmed for (0: not trimmed).
    float m_trimmedPixelsPerUnit = 0.0f;
};

}  // namespace engine::ui
