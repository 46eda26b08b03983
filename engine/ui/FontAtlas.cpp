/*
 * Turns font files into distance-field glyphs packed in one shared texture. Font::Load opens the
 * bytes and reads the vertical metrics; GetGlyph then bakes a code point the first time it is
 * asked for. A bake reserves a block through FontAtlas::Allocate, copies the field in upside down
 * and records the quad and texture coordinates in the glyph's slot. Later requests return that
 * slot as it stands, even if it was left invisible. All fonts share the one atlas and its pen, and
 * a block is not given back when a font goes away.
 */
#include "engine/ui/FontAtlas.h"

#include "engine/core/Log.h"

#include <stb_truetype.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine::ui {

namespace {

// Glyphs are baked at this em size; the distance field spreads kPadding pixels around them.
constexpr float kBakeEmPixels = 48.0f;
constexpr int kPadding = 6;
constexpr unsigned char kOnEdge = 128;
// The field drops 128 / 6, about 21.3, per pixel: 128 on the outline reaches 0 six pixels outside,
// just where the padding ends.
constexpr float kDistanceScale = 128.0f / kPadding;
// The header repeats these numbers for code that grows glyphs, so both places must change
// together. Exact comparison works because 6 / 48 is 0.125, which a float holds exactly.
static_assert(FontAtlas::kFieldReachEm == kPadding / kBakeEmPixels);
constexpr int kWhiteBlock = 4;

// A font file's bytes: mapped where the system can (only the pages of the tables and glyphs
// in use are ever read, and they stay the file's, not the heap's), read whole elsewhere.
class FontFile {
public:
    FontFile() = default;
    ~FontFile() {
#if !defined(__EMSCRIPTEN__)
        if (m_mapped) {
            munmap(m_mapped, m_size);
        }
#endif
    }
    // A copy would unmap the same pages a second time.
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    bool Open(const std::string& path) {
#if !defined(__EMSCRIPTEN__)
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        struct stat info {};
        // A mapping needs a non-zero length, and st_size describes the content only for regular
        // files; the rest falls through to plain reading.
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
            void* mapped =
                mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped != MAP_FAILED) {
                m_mapped = mapped;
                m_size = static_cast<size_t>(info.st_size);
            }
        }
        // The mapping outlives its descriptor, so this can close whether or not mmap succeeded.
        close(fd);
        if (m_mapped) {
            return true;
        }
#endif
        // Reached without mmap support, or when the file opened but could not be mapped.
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            return false;
        }
        unsigned char buffer[64 * 1024];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
            m_read.insert(m_read.end(), buffer, buffer + got);
        }
        std::fclose(file);
        // An empty file counts as a failure, so Data() has bytes behind it after a successful
        // Open.
        return !m_read.empty();
    }

    const unsigned char* Data() const {
        return m_mapped ? static_cast<const unsigned char*>(m_mapped) : m_read.data();
    }
    size_t Size() const {
        return m_mapped ? m_size : m_read.size();
    }

private:
    void* m_mapped = nullptr;
    size_t m_size = 0;
    std::vector<unsigned char> m_read;
};

std::shared_ptr<Font> LoadFirst(std::initializer_list<const char*> paths) {
    for (const char* path : paths) {
        // The probe passes over a missing candidate quietly, as Font::Load would log an error for
        // it. A file that opens but does not parse is still logged before the next path is tried.
        std::ifstream probe(path, std::ios::binary);
        if (probe) {
            if (auto font = Font::Load(path)) {
                return font;
            }
        }
    }
    Log::Error("no UI font found (install fonts-dejavu-core)");
    return nullptr;
}

}  // namespace

FontAtlas& FontAtlas::Shared() {
    static FontAtlas atlas;
    return atlas;
}

// The block is 4×4 and WhiteUV points at (2, 2), the corner where its four middle texels meet, so
// filtered sampling there mixes in nothing but white.
FontAtlas::FontAtlas() : m_texture(kSize, kSize, UITexture::Format::R8) {
    std::vector<uint8_t>& pixels = m_texture.Pixels();
    for (int y = 0; y < kWhiteBlock; ++y) {
        for (int x = 0; x < kWhiteBlock; ++x) {
            pixels[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = 255;
        }
    }
    m_penX = kWhiteBlock + 1;
    m_rowHeight = kWhiteBlock;
    m_texture.MarkChanged();
}

// Packs in rows from left to right; a row is as tall as its tallest block, and one free texel
// separates neighbours so filtering does not bleed between them. With the pen at 1000, a block 30
// wide would end at 1030, past 1024, so it opens a new row. On failure x and y are left untouched.
bool FontAtlas::Allocate(int width, int height, int& x, int& y) {
    if (width > kSize || height > kSize) {
        return false;
    }
    if (m_penX + width > kSize) {
        m_penX = 0;
        m_penY += m_rowHeight + 1;
        m_rowHeight = 0;
    }
    // A refusal here keeps any new row just opened, so a later, shorter block may still fit.
    if (m_penY + height > kSize) {
        return false;
    }
    x = m_penX;
    y = m_penY;
    m_penX += width + 1;
    m_rowHeight = height > m_rowHeight ? height : m_rowHeight;
    return true;
}

// Keeps stb_truetype out of the header. The font info points into the file's bytes, so the two
// must live and die together.
struct Font::Impl {
    FontFile file;
    stbtt_fontinfo info{};
    float bakeScale = 1.0f;
    bool atlasFullReported = false;
};

Font::Font() : m_impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can only delete Impl where the type is complete.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    // make_shared cannot reach the private constructor.
    std::shared_ptr<Font> font(new Font());
    Impl& impl = *font->m_impl;
    if (!impl.file.Open(path)) {
        Log::Error("cannot read font {}", path);
        return nullptr;
    }
    // stb_truetype trusts the tables' offsets: a file too short for its own header is refused.
    const int offset =
        impl.file.Size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(impl.file.Data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl.info, impl.file.Data(), offset)) {
        Log::Error("not a TrueType font: {}", path);
        return nullptr;
    }
    font->m_path = path;
    // Two scales from font units: one to fractions of an em for metrics, one to pixels at the bake
    // size. With 2048 units per em, an ascent of 1536 becomes 0.75.
    const float emScale = stbtt_ScaleForMappingEmToPixels(&impl.info, 1.0f);
    impl.bakeScale = stbtt_ScaleForMappingEmToPixels(&impl.info, kBakeEmPixels);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &lineGap);
    font->m_ascent = static_cast<float>(ascent) * emScale;
    font->m_descent = static_cast<float>(descent) * emScale;
    font->m_lineGap = static_cast<float>(lineGap) * emScale;
    return font;
}

Font* Font::Default() {
    // The search runs once and its result is kept, null included, so a font installed later is not
    // noticed until restart.
    static std::shared_ptr<Font> font = LoadFirst(
        {"assets/fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    return font.get();
}

Font* Font::DefaultBold() {
    static std::shared_ptr<Font> font =
        LoadFirst({"assets/fonts/DejaVuSans-Bold.ttf",
                   "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    return font ? font.get() : Default();
}

const Glyph& Font::GetGlyph(uint32_t codepoint) {
    if (codepoint < 128) {
        if (!m_asciiBaked[codepoint]) {
            // Marked before baking, so a glyph that turns out empty or finds no room is not tried
            // again on each request.
            m_asciiBaked[codepoint] = true;
            return Bake(codepoint, m_ascii[codepoint]);
        }
        return m_ascii[codepoint];
    }
    auto found = m_others.find(codepoint);
    if (found != m_others.end()) {
        return found->second;
    }
    // Indexing inserts the slot first, which makes this a single attempt too. Map elements stay
    // put on a rehash, so returned references hold as long as the font does.
    return Bake(codepoint, m_others[codepoint]);
}

const Glyph& Font::Bake(uint32_t codepoint, Glyph& slot) {
    Impl& impl = *m_impl;
    const int cp = static_cast<int>(codepoint);
    const float toEm = 1.0f / kBakeEmPixels;
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&impl.info, cp, &advance, &bearing);
    slot.advance = static_cast<float>(advance) * impl.bakeScale * toEm;
    ++m_bakedCount;
    // A blank such as the space keeps its advance but stays invisible and takes no atlas room.
    if (stbtt_IsGlyphEmpty(&impl.info, stbtt_FindGlyphIndex(&impl.info, cp))) {
        return slot;
    }
    int width = 0;
    int height = 0;
    int xoff = 0;
    int yoff = 0;
    unsigned char* sdf = stbtt_GetCodepointSDF(&impl.info, impl.bakeScale, cp, kPadding, kOnEdge,
                                               kDistanceScale, &width, &height, &xoff, &yoff);
    if (!sdf) {
        return slot;
    }
    FontAtlas& atlas = FontAtlas::Shared();
    int x = 0;
    int y = 0;
    // The advance is already set, so text keeps its spacing around a glyph that found no room.
    if (!atlas.Allocate(width, height, x, y)) {
        if (!impl.atlasFullReported) {
            impl.atlasFullReported = true;
            Log::Warning("the UI glyph atlas is full; some characters of {} are not drawn", m_path);
        }
        stbtt_FreeSDF(sdf, nullptr);
        return slot;
    }
    UITexture& texture = atlas.Texture();
    std::vector<uint8_t>& pixels = texture.Pixels();
    for (int row = 0; row < height; ++row) {
        // The bitmap runs top-down; the atlas bottom-up.
        const int atlasRow = y + height - 1 - row;
        std::memcpy(pixels.data() + static_cast<size_t>(atlasRow) * FontAtlas::kSize +
                        static_cast<size_t>(x),
                    sdf + static_cast<size_t>(row) * static_cast<size_t>(width),
                    static_cast<size_t>(width));
    }
    // Only the glyph's rows go up again, not the whole atlas.
    texture.MarkRowsChanged(y, y + height);
    stbtt_FreeSDF(sdf, nullptr);
    const float size = static_cast<float>(FontAtlas::kSize);
    // stb_truetype gives yoff downwards from the baseline to the bitmap's top. With yoff -36 and
    // height 42, the quad runs from -6 to 36 pixels, or -0.125 to 0.75 em, padding included.
    slot.quadMin = {static_cast<float>(xoff) * toEm, static_cast<float>(-(yoff + height)) * toEm};
    slot.quadMax = {static_cast<float>(xoff + width) * toEm, static_cast<float>(-yoff) * toEm};
    slot.uvMin = {static_cast<float>(x) / size, static_cast<float>(y) / size};
    slot.uvMax = {static_cast<float>(x + width) / size, static_cast<float>(y + height) / size};
    slot.visible = true;
    return slot;
}

}  // namespace engine::ui
