/*
 * Checks the way from characters to a label's vertices. A font bakes glyphs on request into an
 * atlas the fonts share; LayoutText turns a string, its settings and a rectangle into coloured
 * glyph quads and returns the size of the text block; a Text component builds its mesh from such
 * quads. The Font and TextLayout tests call the first two stages directly, without a scene, while
 * the UiTest ones run a label under a canvas. The default font and the atlas are shared between
 * tests, so a glyph may already be baked when a test starts.
 */
#include "UiFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace engine::ui;

namespace {

// Starts inside out, so the first quad merged in replaces both corners. With no quads it stays
// that way: min at 1e9, max at -1e9.
struct Extent {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
};

// Merges whole quads, which include the distance field's margin around each letter, so the result
// is a little larger than the visible ink. Callers compare with a tolerance for that reason.
Extent Bounds(const std::vector<GlyphQuad>& glyphs) {
    Extent e;
    for (const GlyphQuad& q : glyphs) {
        e.min = glm::min(e.min, q.min);
        e.max = glm::max(e.max, q.max);
    }
    return e;
}

}  // namespace

TEST(Font, DejaVuSansIsAvailable) {
    Font* regular = Font::Default();
    Font* bold = Font::DefaultBold();
    // Fatal checks, since both pointers are dereferenced below.
    ASSERT_NE(regular, nullptr) << "fonts-dejavu-core must be installed";
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(regular, bold);
    // Metrics are fractions of the font size, with y upwards from the baseline, hence the negative
    // descent. The layout tests multiply LineHeight() by 40 to get a line at font size 40.
    EXPECT_GT(regular->Ascent(), 0.5f);
    EXPECT_LT(regular->Descent(), 0.0f);
    const Glyph& w = regular->GetGlyph('W');
    EXPECT_TRUE(w.visible);
    EXPECT_GT(w.advance, 0.5f);
    EXPECT_GT(w.quadMax.x, w.quadMin.x);
    // A blank moves the pen but yields no quad, which is why layouts below count fewer glyphs than
    // characters.
    EXPECT_FALSE(regular->GetGlyph(' ').visible);
    EXPECT_GT(regular->GetGlyph(' ').advance, 0.1f);
    // Bold glyphs are wider.
    EXPECT_GT(bold->GetGlyph('m').advance, regular->GetGlyph('m').advance);
}

// A font file is read as it is on disk (mapped, not copied): a file that is not a whole font is
// refused with a message, and a font in use keeps its bytes when its file goes away.
TEST(Font, LoadsOnlyWholeFontFiles) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "font_load";
    std::filesystem::create_directories(folder);
    const std::string system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string whole;
    {
        std::ifstream in(system, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Stops here when the system font could not be read: the stream would leave the string empty,
    // and the cases built from it would mean nothing.
    ASSERT_GT(whole.size(), 1000u);
    struct Case {
        const char* name;
        std::string bytes;
        bool loads;
    };
    const Case cases[] = {
        {"empty.ttf", "", false},
        {"short.ttf", whole.substr(0, 8), false},
        {"text.ttf", "this is not a font, only some words in a file\n", false},
        {"copy.ttf", whole, true},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = folder / c.name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load opens it.
        std::ofstream(path, std::ios::binary) << c.bytes;
        std::shared_ptr<Font> font = Font::Load(path.string());
        EXPECT_EQ(font != nullptr, c.loads) << c.name;
        if (!font) {
            continue;
        }
        // Must come before the first GetGlyph, so that baking has to work from the mapped bytes
        // alone. On Linux removing a mapped file drops only its name; the contents last as long as
        // the mapping.
        std::filesystem::remove(path);
        // Baked after its file is gone: the same outline as the system's copy.
        const Glyph& g = font->GetGlyph('Q');
        const Glyph& reference = Font::Default()->GetGlyph('Q');
        EXPECT_TRUE(g.visible);
        // Exact equality is fair here: the same font bytes go through the same arithmetic.
        EXPECT_EQ(g.advance, reference.advance);
        EXPECT_EQ(g.quadMax - g.quadMin, reference.quadMax - reference.quadMin);
    }
    EXPECT_EQ(Font::Load((folder / "missing.ttf").string()), nullptr);
    EXPECT_EQ(Font::Load(folder.string()), nullptr) << "a folder is no font";
}

TEST(TextLayout, GlyphsAreCachedAfterTheFirstLayout) {
    TextSettings settings;
    std::vector<GlyphQuad> glyphs;
    LayoutText(settings, "Cached glyphs 0123", Rect{{0, 0}, {2000, 100}}, glyphs);
    // Read after the first layout, so glyphs baked by earlier tests don't matter. The second
    // string has the same characters in another order, so nothing new needs baking.
    const size_t baked = Font::Default()->BakedGlyphCount();
    const uint32_t version = FontAtlas::Shared().Texture().Version();
    LayoutText(settings, "Cached glyphs 3210", Rect{{0, 0}, {2000, 100}}, glyphs);
    EXPECT_EQ(Font::Default()->BakedGlyphCount(), baked);
    EXPECT_EQ(FontAtlas::Shared().Texture().Version(), version);
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheRectangle) {
    // A corner and a size: x runs from -500 to 500 and y from -100 to 100, which puts the centre
    // at the origin.
    const Rect rect{{-500, -100}, {1000, 200}};
    struct Case {
        TextAnchor anchor;
        float expectedLeft;  // relative position of the block's left edge, 0 = rect.min.x
        bool left, center, right;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, true, false, false},
        {TextAnchor::MiddleCenter, 0, false, true, false},
        {TextAnchor::LowerRight, 0, false, false, true},
    };
    for (const Case& c : cases) {
        TextSettings settings;
        settings.fontSize = 40;
        settings.alignment = c.anchor;
        std::vector<GlyphQuad> glyphs;
        const glm::vec2 size = LayoutText(settings, "Level 12", rect, glyphs);
        ASSERT_EQ(glyphs.size(), 7u);  // the blank has no glyph
        const Extent e = Bounds(glyphs);
        const float middle = (e.min.x + e.max.x) * 0.5f;
        if (c.left) {
            EXPECT_NEAR(e.min.x, -500.0f, 6.0f);
            EXPECT_GT(e.max.y, 70.0f);  // near the top
        }
        if (c.center) {
            EXPECT_NEAR(middle, 0.0f, 6.0f);
            EXPECT_NEAR((e.min.y + e.max.y) * 0.5f, 0.0f, 12.0f);
        }
        if (c.right) {
            EXPECT_NEAR(e.max.x, 500.0f, 6.0f);
            EXPECT_LT(e.min.y, -80.0f);  // near the bottom
        }
        EXPECT_GT(size.x, 100.0f);
        // The returned size is that of the text, one line high, not the rectangle's 200.
        EXPECT_NEAR(size.y, Font::Default()->LineHeight() * 40.0f, 1e-3f);
    }
}

TEST(TextLayout, WrapsAtWordsAndAtNewLines) {
    TextSettings settings;
    settings.fontSize = 40;
    settings.alignment = TextAnchor::UpperLeft;
    std::vector<GlyphQuad> glyphs;
    const float line = Font::Default()->LineHeight() * 40.0f;
    const glm::vec2 oneLine =
        LayoutText(settings, "Hold to ride", Rect{{0, 0}, {1000, 100}}, glyphs);
    EXPECT_NEAR(oneLine.y, line, 1e-3f);
    const glm::vec2 wrapped =
        LayoutText(settings, "Hold to ride", Rect{{0, 0}, {150, 100}}, glyphs);
    EXPECT_NEAR(wrapped.y, line * 2, 1e-3f);  // "Hold to" / "ride"
    EXPECT_LE(wrapped.x, 150.0f);
    const glm::vec2 broken =
        LayoutText(settings, "Hold\nto\nride", Rect{{0, 0}, {1000, 100}}, glyphs);
    EXPECT_NEAR(broken.y, line * 3, 1e-3f);
    settings.wordWrap = false;
    const glm::vec2 unwrapped =
        LayoutText(settings, "Hold to ride", Rect{{0, 0}, {150, 100}}, glyphs);
    EXPECT_NEAR(unwrapped.y, line, 1e-3f);
    // Without wrapping the line runs past the rectangle, and the returned width reports the
    // overflow instead of being clamped to 150.
    EXPECT_GT(unwrapped.x, 150.0f);
}

TEST(TextLayout, RichTextColoursAndBold) {
    TextSettings settings;
    settings.color = {1, 1, 1, 0.5f};
    std::vector<GlyphQuad> glyphs;
    LayoutText(settings, "a<color=#FF0000FF>b</color><color=green>c</color>d",
               Rect{{0, 0}, {900, 100}}, glyphs);
    ASSERT_EQ(glyphs.size(), 4u);
    // Opacity 0.5 becomes 127.5 of 255, rounded up to 128.
    EXPECT_EQ(glyphs[0].color, glm::u8vec4(255, 255, 255, 128));
    EXPECT_EQ(glyphs[1].color, glm::u8vec4(255, 0, 0, 128));  // keeps the label's opacity
    EXPECT_EQ(glyphs[2].color, glm::u8vec4(0, 128, 0, 128));
    EXPECT_EQ(glyphs[3].color, glm::u8vec4(255, 255, 255, 128));
    // Unknown tags and broken colours are shown as typed.
    LayoutText(settings, "<i>x</i><color=nope>", Rect{{0, 0}, {2000, 100}}, glyphs);
    // Every typed character counts: 3 for the opening tag, 1 for x, 4 for the closing tag and 12
    // for the broken colour. The output vector is refilled by each call, not appended to.
    EXPECT_EQ(glyphs.size(), 20u);
    settings.richText = false;
    LayoutText(settings, "<b>", Rect{{0, 0}, {900, 100}}, glyphs);
    EXPECT_EQ(glyphs.size(), 3u);
    settings.richText = true;
    std::vector<GlyphQuad> bold;
    LayoutText(settings, "<b>mmm</b>", Rect{{0, 0}, {900, 100}}, bold);
    LayoutText(settings, "mmm", Rect{{0, 0}, {900, 100}}, glyphs);
    EXPECT_GT(Bounds(bold).max.x - Bounds(bold).min.x, Bounds(glyphs).max.x - Bounds(glyphs).min.x);
}

TEST(TextLayout, BrokenUtf8DoesNotStopTheLabel) {
    TextSettings settings;
    std::vector<GlyphQuad> glyphs;
    // The literal is split because a hex escape takes in every hex digit after it, and B is one.
    // The 7 bytes are A, two for é, the stray FF, B, and the first two of a three-byte sequence.
    LayoutText(settings,
               std::string_view("A\xC3\xA9\xFF"
                                "B\xE2\x82",
                                7),
               Rect{{0, 0}, {900, 100}}, glyphs);
    // A, é, a replacement box, B, and a replacement box for the cut-off sequence.
    EXPECT_EQ(glyphs.size(), 5u);
}

TEST_F(UiTest, LabelWithOutlineDrawsShadowsFirst) {
    auto& label = Make("Label", &canvas->GetTransform()).AddComponent<Text>();
    label.GetRectTransform().SetSizeBeyondAnchors({600, 200});
    label.SetText("FAILED!");
    label.SetColor({1, 1, 0, 1});
    ui().UpdateLayout();
    const size_t plain = label.GetMesh().size();
    // Seven characters, each a quad of two triangles with six vertices.
    EXPECT_EQ(plain, 7u * 6u);
    label.SetOutlineColor({0, 0, 0, 1});
    label.SetOutlineWidth(4);
    const auto& mesh = label.GetMesh();
    // One grown copy of every glyph in the outline colour, then the glyphs themselves.
    ASSERT_EQ(mesh.size(), plain * 2);
    // Vertices are drawn in mesh order, so the outline copies must come first or they would cover
    // the letters.
    EXPECT_EQ(mesh.front().color, glm::u8vec4(0, 0, 0, 255));
    EXPECT_GT(mesh.front().grow, 0);
    EXPECT_EQ(mesh.back().color, glm::u8vec4(255, 255, 0, 255));
    EXPECT_EQ(mesh.back().grow, 0);
    EXPECT_EQ(mesh.front().mode, VertexMode::Glyph);
}

TEST_F(UiTest, SettingTheSameTextKeepsTheMesh) {
    auto& label = Make("Label", &canvas->GetTransform()).AddComponent<Text>();
    label.SetText("38%");
    ui().UpdateLayout();
    const UIVertex* data = label.GetMesh().data();
    const glm::vec3 first = label.GetMesh()[0].position;
    // A separate string object with equal characters, so only a comparison by content can find the
    // text unchanged.
    label.SetText(std::string("38%"));
    EXPECT_EQ(label.GetMesh().data(), data);
    EXPECT_EQ(label.GetMesh()[0].position, first);
}
