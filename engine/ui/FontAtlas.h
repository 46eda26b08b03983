#pragma once
#include "engine/ui/Texture.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::ui {

// The UI's shared atlas: a white block for plain shapes and the glyphs of every font, so that
// images, shapes and labels of a canvas draw in one call. Glyphs are signed distance fields
// (value 0.5 on the outline), sharp at any size. One 8-bit channel: the field, or 255 in the
// white block. The CPU copy stays, as glyphs are baked while playing and a new GL context
// (a lost window) needs the whole atlas again.
class FontAtlas {
public:
    static constexpr int kSize = 1024;
    // How far a glyph's distance field reaches past its outline, in em: the field falls from
    // 0.5 on the outline to 0 there. A grown glyph can grow by a little less than this.
    static constexpr float kFieldReachEm = 6.0f / 48.0f;
    static FontAtlas& Shared();

    UITexture& Texture() { return m_texture; }
    // A texture coordinate inside the white block.
    glm::vec2 WhiteUV() const { return {2.0f / kSize, 2.0f / kSize}; }
    // Reserves a w×h block; false when the atlas is full.
    bool Allocate(int width, int height, int& x, int& y);

private:
    FontAtlas();
    UITexture m_texture;
    int m_penX = 0;
    int m_penY = 0;
    int m_rowHeight = 0;
};

// Where a glyph sits relative to the pen on the baseline, in em units (multiply by the font
// size), y up.
struct Glyph {
    float advance = 0.0f;
    glm::vec2 quadMin{0.0f};
    glm::vec2 quadMax{0.0f};
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    bool visible = false;  // has pixels in the atlas
};

// A TrueType font read with stb_truetype; glyphs are baked into the shared atlas on first use.
//   engine::ui::Font* font = engine::ui::Font::Default();   // DejaVu Sans
class Font {
public:
    // Null (logged once) when the file cannot be read or is not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // DejaVu Sans and DejaVu Sans Bold from the system's fonts (assets/fonts first, if there).
    static Font* Default();
    static Font* DefaultBold();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return m_path; }
    // Vertical metrics in em units: ascent above the baseline, descent below (negative).
    float Ascent() const { return m_ascent; }
    float Descent() const { return m_descent; }
    float LineGap() const { return m_lineGap; }
    float LineHeight() const { return m_ascent - m_descent + m_lineGap; }

    // The glyph of a code point, baking it on first use. A code point the font lacks gets the
    // font's missing-glyph box.
    const Glyph& GetGlyph(uint32_t codepoint);
    size_t BakedGlyphCount() const { return m_bakedCount; }

private:
    struct Impl;
    Font();
    const Glyph& Bake(uint32_t codepoint, Glyph& slot);

    std::unique_ptr<Impl> m_impl;
    std::string m_path;
    float m_ascent = 0.8f;
    float m_descent = -0.2f;
    float m_lineGap = 0.0f;
    Glyph m_ascii[128];
    bool m_asciiBaked[128] = {};
    std::unordered_map<uint32_t, Glyph> m_others;
    size_t m_bakedCount = 0;
};

}  // namespace engine::ui
