/*
 * Lays text out into glyph quads and builds a label's mesh from them. LayoutText first walks the
 * UTF-8 text, consuming tags and breaking lines into scratch lists, then places the lines by
 * alignment and writes the visible glyphs. PreferredSize runs the same layout without wrapping and
 * caches the result; OnPopulateMesh runs it for the real rectangle, trims the quads to what the
 * drawn scale needs and adds outline copies first. The setters mark the mesh dirty, and the cached
 * size too when it depends on the setting.
 */
#include "engine/ui/Text.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace engine::ui {

namespace {

// The x is measured from the start of the character's line, and the glyph is null for a line
// break.
struct LaidChar {
    uint32_t codepoint;
    const Glyph* glyph;
    float x;
    float advance;
    glm::u8vec4 color;
};

// A half-open range of indices into the laid characters; the width leaves out trailing spaces.
struct Line {
    size_t begin;
    size_t end;
    float width;
};

// Scratch space reused by every layout (the UI runs on one thread).
std::vector<LaidChar>& ScratchChars() {
    static std::vector<LaidChar> chars;
    return chars;
}
std::vector<Line>& ScratchLines() {
    static std::vector<Line> lines;
    return lines;
}

// Reads one code point and moves i past it; malformed input gives U+FFFD and still moves i on, so
// the caller's loop ends. The bytes E2 82 AC start with 2 from the lead, then become 0x82 and
// 0x20AC as six bits are added at a time.
uint32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    uint32_t codepoint = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        codepoint = lead & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The sequence runs past the end of the text, so the rest becomes one replacement character.
    if (i + static_cast<size_t>(extra) >= text.size()) {
        i = text.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Stops at the byte that broke the sequence, not after it, so that byte is decoded in
            // its own right next.
            i += static_cast<size_t>(k);
            return 0xFFFD;
        }
        codepoint = (codepoint << 6) | (next & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return codepoint;
}

// Takes a # form or a lower-case name, with or without matching quotes. On failure out is left as
// it was.
bool ParseColor(std::string_view value, glm::u8vec4& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value[0] == '#') {
        const auto channels = Color::HexBytes(value.substr(1));
        if (!channels) {
            return false;
        }
        out = {(*channels)[0], (*channels)[1], (*channels)[2], (*channels)[3]};
        return true;
    }
    struct Named {
        const char* name;
        glm::u8vec4 color;
    };
    static const Named kNames[] = {
        {"black", {0, 0, 0, 255}},           {"white", {255, 255, 255, 255}},
        {"red", {255, 0, 0, 255}},           {"green", {0, 128, 0, 255}},
        {"lime", {0, 255, 0, 255}},          {"blue", {0, 0, 255, 255}},
        {"yellow", {255, 255, 0, 255}},      {"orange", {255, 165, 0, 255}},
        {"cyan", {0, 255, 255, 255}},        {"aqua", {0, 255, 255, 255}},
        {"magenta", {255, 0, 255, 255}},     {"fuchsia", {255, 0, 255, 255}},
        {"grey", {128, 128, 128, 255}},      {"gray", {128, 128, 128, 255}},
        {"purple", {128, 0, 128, 255}},      {"brown", {165, 42, 42, 255}},
        {"silver", {192, 192, 192, 255}},    {"navy", {0, 0, 128, 255}},
        {"teal", {0, 128, 128, 255}},        {"maroon", {128, 0, 0, 255}},
        {"olive", {128, 128, 0, 255}},       {"darkblue", {0, 0, 160, 255}},
        {"lightblue", {173, 216, 230, 255}},
    };
    for (const Named& named : kNames) {
        if (value == named.name) {
            out = named.color;
            return true;
        }
    }
    return false;
}

// Rich-text state while walking a label.
struct Style {
    // Slot 0 holds the label's own colour, and the current colour is the one at colorDepth - 1.
    glm::u8vec4 colors[8];
    int colorDepth = 0;
    int boldDepth = 0;
};

// A recognised tag at text[i] is consumed and true returned; anything else is literal text.
bool ConsumeTag(std::string_view text, size_t& i, Style& style) {
    // On failure i still points at the '<', which the caller then lays out as an ordinary
    // character.
    const size_t close = text.find('>', i);
    if (close == std::string_view::npos) {
        return false;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    if (tag == "b") {
        ++style.boldDepth;
    } else if (tag == "/b") {
        if (style.boldDepth > 0) {
            --style.boldDepth;
        }
    } else if (tag == "/color") {
        // Stops at 1, so a stray closing tag cannot remove the label's own colour.
        if (style.colorDepth > 1) {
            --style.colorDepth;
        }
    } else if (tag.size() > 6 && tag.substr(0, 6) == "color=") {
        glm::u8vec4 color;
        if (!ParseColor(tag.substr(6), color)) {
            return false;
        }
        // With slot 0 taken, seven nested colours fit; a deeper one overwrites the last slot
        // instead of running off the array.
        if (style.colorDepth < 8) {
            ++style.colorDepth;
        }
        style.colors[style.colorDepth - 1] = color;
    } else {
        return false;
    }
    i = close + 1;
    return true;
}

// The right edge of the last character that is neither a space nor a line break, so centred and
// right-aligned lines ignore trailing spaces. A line of nothing else has width 0.
float LineWidth(const std::vector<LaidChar>& chars, size_t begin, size_t end) {
    while (end > begin && (chars[end - 1].codepoint == ' ' || chars[end - 1].codepoint == '\n')) {
        --end;
    }
    return end > begin ? chars[end - 1].x + chars[end - 1].advance : 0.0f;
}

}  // namespace

// Replaces the contents of out and returns the widest line and the height of all lines. Empty
// text, or no font to use, gives zero size and no quads.
glm::vec2 LayoutText(const TextSettings& settings, std::string_view text, const Rect& rect,
                     std::vector<GlyphQuad>& out) {
    out.clear();
    Font* regular = settings.font ? settings.font : Font::Default();
    if (!regular || text.empty()) {
        return glm::vec2(0.0f);
    }
    Font* bold = settings.boldFont ? settings.boldFont : Font::DefaultBold();
    const float size = settings.fontSize;
    const glm::u8vec4 base = ToColor32(settings.color);
    Style style;
    style.colors[0] = base;
    style.colorDepth = 1;
    style.boldDepth = settings.bold ? 1 : 0;

    std::vector<LaidChar>& chars = ScratchChars();
    std::vector<Line>& lines = ScratchLines();
    chars.clear();
    lines.clear();
    const bool wrap = settings.wordWrap && rect.size.x > 0.0f;
    const float width = rect.size.x;
    float pen = 0.0f;
    size_t lineBegin = 0;
    size_t lastSpace = SIZE_MAX;
    size_t i = 0;
    while (i < text.size()) {
        if (settings.richText && text[i] == '<' && ConsumeTag(text, i, style)) {
            continue;
        }
        const uint32_t codepoint = DecodeUtf8(text, i);
        if (codepoint == '\r') {
            continue;
        }
        const size_t index = chars.size();
        if (codepoint == '\n') {
            // The line break keeps a place in the list, so the next line begins one index after
            // it. It lies outside both lines' ranges.
            chars.push_back({codepoint, nullptr, pen, 0.0f, base});
            lines.push_back({lineBegin, index, LineWidth(chars, lineBegin, index)});
            lineBegin = index + 1;
            lastSpace = SIZE_MAX;
            pen = 0.0f;
            continue;
        }
        Font* font = style.boldDepth > 0 && bold ? bold : regular;
        // The glyph's address is kept until the quads are written below, so the font must keep it
        // valid while later glyphs are fetched.
        const Glyph& glyph = font->GetGlyph(codepoint);
        const float advance = glyph.advance * size;
        // A line takes at least one character, so a width narrower than a glyph still moves
        // forward. Spaces may hang past the edge, since line widths ignore them.
        if (wrap && pen + advance > width && index > lineBegin && codepoint != ' ') {
            // Breaks at the last space and moves the unfinished word down. With advances of 10 and
            // width 50, "abc defg" overflows at e: the first line is "abc", d moves to x = 0 and e
            // follows at 10. A word with no space before it on the line is split where it
            // overflows.
            if (lastSpace != SIZE_MAX) {
                lines.push_back({lineBegin, lastSpace, LineWidth(chars, lineBegin, lastSpace)});
                lineBegin = lastSpace + 1;
                pen = 0.0f;
                for (size_t k = lineBegin; k < index; ++k) {
                    chars[k].x = pen;
                    pen += chars[k].advance;
                }
            } else {
                lines.push_back({lineBegin, index, LineWidth(chars, lineBegin, index)});
                lineBegin = index;
                pen = 0.0f;
            }
            lastSpace = SIZE_MAX;
        }
        glm::u8vec4 color = style.colors[style.colorDepth - 1];
        if (style.colorDepth > 1) {
            // Tag colours keep the label's own opacity, so fading a label fades them too.
            color.a = static_cast<uint8_t>((static_cast<int>(color.a) * base.a + 127) / 255);
        }
        chars.push_back({codepoint, &glyph, pen, advance, color});
        if (codepoint == ' ') {
            lastSpace = index;
        }
        pen += advance;
    }
    // The last line has no break to close it. Text ending in a line break therefore gains an empty
    // line, which counts towards the height.
    lines.push_back({lineBegin, chars.size(), LineWidth(chars, lineBegin, chars.size())});

    // The regular font sets the spacing and the baseline for bold runs too, so mixed lines stay
    // level.
    const float lineHeight = regular->LineHeight() * size * settings.lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // Relies on the order of TextAnchor: three columns (left, centre, right) in rows from top to
    // bottom. A value of 5 gives column 2 and row 1, the middle right.
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    // The upper edge of the block, with y pointing up. In a rectangle from 0 to 100, a block 40
    // high starts at 100 for the top row, 70 for the middle and 40 for the bottom.
    float top = rect.min.y + rect.size.y;
    if (row == 1) {
        top = rect.min.y + rect.size.y * 0.5f + blockHeight * 0.5f;
    } else if (row == 2) {
        top = rect.min.y + blockHeight;
    }
    float widest = 0.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        widest = std::max(widest, line.width);
        float left = rect.min.x;
        if (column == 1) {
            left = rect.min.x + (rect.size.x - line.width) * 0.5f;
        } else if (column == 2) {
            left = rect.min.x + rect.size.x - line.width;
        }
        const float baseline = top - regular->Ascent() * size - lineHeight * static_cast<float>(l);
        for (size_t c = line.begin; c < line.end; ++c) {
            const LaidChar& laid = chars[c];
            if (!laid.glyph || !laid.glyph->visible) {
                continue;
            }
            const glm::vec2 origin{left + laid.x, baseline};
            out.push_back({origin + laid.glyph->quadMin * size, origin + laid.glyph->quadMax * size,
                           laid.glyph->uvMin, laid.glyph->uvMax, laid.color});
        }
    }
    return {widest, blockHeight};
}

void Text::SetText(std::string_view text) {
    if (text != m_text) {
        m_text.assign(text.data(), text.size());
        m_preferredDirty = true;
        SetVerticesDirty();
    }
}

void Text::SetFontSize(float size) {
    if (size != m_settings.fontSize) {
        m_settings.fontSize = size;
        m_preferredDirty = true;
        SetVerticesDirty();
    }
}

// Alignment moves the lines but does not change their size, so the cached preferred size stays
// valid.
void Text::SetAlignment(TextAnchor alignment) {
    if (alignment != m_settings.alignment) {
        m_settings.alignment = alignment;
        SetVerticesDirty();
    }
}

void Text::SetBold(bool bold) {
    if (bold != m_settings.bold) {
        m_settings.bold = bold;
        m_preferredDirty = true;
        SetVerticesDirty();
    }
}

// The preferred size is measured with wrapping off, so it need not be marked dirty here.
void Text::SetWordWrap(bool wrap) {
    if (wrap != m_settings.wordWrap) {
        m_settings.wordWrap = wrap;
        SetVerticesDirty();
    }
}

void Text::SetRichText(bool rich) {
    if (rich != m_settings.richText) {
        m_settings.richText = rich;
        m_preferredDirty = true;
        SetVerticesDirty();
    }
}

void Text::SetLineSpacing(float spacing) {
    if (spacing != m_settings.lineSpacing) {
        m_settings.lineSpacing = spacing;
        m_preferredDirty = true;
        SetVerticesDirty();
    }
}

void Text::SetFont(Font* font) {
    if (font != m_font) {
        m_font = font;
        m_preferredDirty = true;
        SetVerticesDirty();
    }
}

void Text::SetOutlineColor(const glm::vec4& color) {
    if (color != m_outlineColor) {
        m_outlineColor = color;
        SetVerticesDirty();
    }
}

void Text::SetOutlineWidth(float width) {
    if (width != m_outlineWidth) {
        m_outlineWidth = width;
        SetVerticesDirty();
    }
}

// A label with its own font uses it for bold runs as well; without one, both stay null and
// LayoutText falls back to the defaults.
TextSettings Text::Settings() const {
    TextSettings settings = m_settings;
    settings.font = m_font;
    settings.boldFont = m_font ? m_font : nullptr;
    settings.color = m_color;
    return settings;
}

glm::vec2 Text::PreferredSize() {
    // Measures only after a change that affects the size. The quads go to a separate list, so the
    // ones kept for the mesh are not overwritten.
    if (m_preferredDirty) {
        m_preferredDirty = false;
        TextSettings settings = Settings();
        settings.wordWrap = false;
        m_preferred = LayoutText(settings, m_text, Rect{}, m_measureGlyphs);
    }
    return m_preferred;
}

void Text::SetShrinkToFit(bool shrink) {
    if (shrink != m_shrinkToFit) {
        m_shrinkToFit = shrink;
        SetVerticesDirty();
    }
}

namespace {

// Past the ink box a glyph's smoothed edge fades out within about a pixel; this much more is
// kept around it so that no faint edge is cut.
constexpr float kEdgeMarginPixels = 2.0f;

// The glyph's quad cut down to its ink box plus `reachEm` (at most the baked padding), with the
// texture coordinates cut alike: the padding beyond it shades only transparent pixels, and a
// software rasteriser pays for every one.
GlyphQuad TrimmedGlyph(const GlyphQuad& quad, float fontSize, float reachEm) {
    // The padding to cut from each side, in label units. If the baked reach were 0.25 em, a reach
    // of 0.05 em at font size 40 would cut 0.2 * 40 = 8.
    const float inset =
        (FontAtlas::kFieldReachEm - std::min(reachEm, FontAtlas::kFieldReachEm)) * fontSize;
    const glm::vec2 size = quad.max - quad.min;
    // Nothing to cut, or so small a quad that cutting both sides would turn it inside out. This
    // also keeps a zero size out of the division below.
    if (inset <= 0.0f || size.x <= 2.0f * inset || size.y <= 2.0f * inset) {
        return quad;
    }
    // Signed, so the cut is right whichever way the texture coordinates run.
    const glm::vec2 uvPerUnit = (quad.uvMax - quad.uvMin) / size;
    GlyphQuad trimmed = quad;
    trimmed.min += inset;
    trimmed.max -= inset;
    trimmed.uvMin += uvPerUnit * inset;
    trimmed.uvMax -= uvPerUnit * inset;
    return trimmed;
}

}  // namespace

float Text::ScreenPixelsPerUnit() const {
    // Only a screen canvas maps the label's units straight to pixels; a world canvas is seen
    // at any distance, so its glyphs keep their whole padding.
    const Canvas* canvas = FindInParents<Canvas>(true);
    if (!canvas || canvas->renderMode != RenderMode::Overlay) {
        // Zero stands for an unknown scale: OnPopulateMesh then keeps the whole padding, and
        // MeshOutdated stays false.
        return 0.0f;
    }
    return DrawnScale();
}

float Text::DrawnScale() const {
    const glm::mat4& m = GetTransform().LocalToWorldMatrix();
    // The lengths of the first two columns are the scales along x and y. The smaller one gives the
    // larger margin, which is enough for both axes.
    return std::min(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])));
}

bool Text::MeshOutdated() const {
    // Drawn smaller than the glyphs were trimmed for: the margin may no longer hold the edge.
    return m_trimmedPixelsPerUnit > 0.0f && DrawnScale() < m_trimmedPixelsPerUnit * 0.8f;
}

// Order matters here: the font size is settled first, then the glyphs are laid out, and the
// trimming uses that same size.
void Text::OnPopulateMesh(std::vector<UIVertex>& vertices, const Rect& rect) {
    TextSettings settings = Settings();
    if (m_shrinkToFit) {
        // The whole text on one line, smaller where it would not fit ("1000" in a badge).
        const glm::vec2 natural = PreferredSize();
        float scale = 1.0f;
        if (natural.x > rect.Width() && natural.x > 0.0f) {
            // The tighter side wins: text 120 wide in a box 80 wide scales by 2/3, so a font size
            // of 30 becomes 20. Text that already fits is not enlarged.
            scale = std::min(scale, rect.Width() / natural.x);
        }
        if (natural.y > rect.Height() && natural.y > 0.0f) {
            scale = std::min(scale, rect.Height() / natural.y);
        }
        settings.fontSize *= std::max(scale, 0.0f);
        settings.wordWrap = false;
    }
    LayoutText(settings, m_text, rect, m_glyphs);
    // Remembered so that MeshOutdated can tell when the label is later drawn too small for this
    // trimming.
    m_trimmedPixelsPerUnit = ScreenPixelsPerUnit();
    const float pixelsPerEm = m_trimmedPixelsPerUnit * settings.fontSize;
    // Where the drawn size is unknown, the whole padding.
    const float marginEm =
        pixelsPerEm > 0.0f ? kEdgeMarginPixels / pixelsPerEm : FontAtlas::kFieldReachEm;
    const bool outlined = m_outlineColor.a > 0.0f && m_outlineWidth > 0.0f;
    vertices.reserve(m_glyphs.size() * 6 * (outlined ? 2 : 1));
    if (outlined) {
        // One grown copy of each glyph under all of them: the distance field keeps its edge
        // round, where shifted copies would leave notches in the counters of C, G, O and S.
        const float reach = FontAtlas::kFieldReachEm * 0.9f;
        // Divides by the size set on the label, not the shrunk one, so the outline thins along
        // with shrunk text: width 2 at size 40 is 0.05 em, or 1 unit once the text shrinks to 20.
        // The cap keeps the grown edge inside the distance field.
        const float em = std::min(m_outlineWidth / std::max(m_settings.fontSize, 1.0f), reach);
        const auto grow = static_cast<uint8_t>(std::lround(em / FontAtlas::kFieldReachEm * 127.5f));
        // Converts the rounded byte back, so that the quad is trimmed for the growth the vertices
        // really carry. Half the reach is 63.75, stored as 64, which is slightly more than was
        // asked for.
        const float grownEm = static_cast<float>(grow) / 127.5f * FontAtlas::kFieldReachEm;
        const glm::u8vec4 outline = ToColor32(m_outlineColor);
        for (const GlyphQuad& glyph : m_glyphs) {
            const GlyphQuad quad = TrimmedGlyph(glyph, settings.fontSize, grownEm + marginEm);
            glm::u8vec4 color = outline;
            // Scaled by the glyph's own alpha, so the outline fades with the label and with its
            // colour tags.
            color.a = static_cast<uint8_t>(static_cast<int>(outline.a) * quad.color.a / 255);
            const size_t first = vertices.size();
            AddQuad(vertices, quad.min, quad.max, color, quad.uvMin, quad.uvMax, VertexMode::Glyph);
            // Only the vertices just added for this glyph get the growth.
            for (size_t i = first; i < vertices.size(); ++i) {
                vertices[i].grow = grow;
            }
        }
    }
    for (const GlyphQuad& glyph : m_glyphs) {
        // The glyph itself is not grown, so the edge margin alone is enough.
        const GlyphQuad quad = TrimmedGlyph(glyph, settings.fontSize, marginEm);
        AddQuad(vertices, quad.min, quad.max, quad.color, quad.uvMin, quad.uvMax,
                VertexMode::Glyph);
    }
}

}  // namespace engine::ui
