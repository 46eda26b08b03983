#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

// Pixels kept on the CPU, RGBA8 or one 8-bit channel; the UI renderer uploads them to the GL
// context in use when they change (rows bottom-up, as GL expects). A single-channel texture
// holds the glyph atlas's distance field and is drawn by the renderer's distance program.
class UITexture {
public:
    enum class Format : uint8_t { Rgba8, R8 };

    UITexture(int width, int height, Format format = Format::Rgba8);
    ~UITexture();
    UITexture(const UITexture&) = delete;
    UITexture& operator=(const UITexture&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Format PixelFormat() const { return m_format; }
    int BytesPerPixel() const { return m_format == Format::R8 ? 1 : 4; }
    std::vector<uint8_t>& Pixels() { return m_pixels; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // Call after changing pixels so the next draw uploads them.
    void MarkChanged() { MarkRowsChanged(0, m_height); }
    // Only rows [first, end) changed: the next draw uploads just that band.
    void MarkRowsChanged(int first, int end);
    uint32_t Version() const { return m_version; }
    // The rows changed since the renderer last took them, [first, end); empty when none.
    int ChangedRowsFirst() const { return m_changedFirst; }
    int ChangedRowsEnd() const { return m_changedEnd; }
    void ForgetChangedRows() { m_changedFirst = m_changedEnd = 0; }

    // Renderer bookkeeping: the GL texture name and what it holds.
    uint32_t glName = 0;
    uint32_t glVersion = 0;
    uint32_t glContextGeneration = 0;

private:
    int m_width;
    int m_height;
    Format m_format;
    std::vector<uint8_t> m_pixels;
    uint32_t m_version = 1;
    int m_changedFirst = 0;
    int m_changedEnd = 0;
};

// A picture for images: a texture and the part of it to show.
struct Sprite {
    std::shared_ptr<UITexture> texture;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
    glm::vec2 size{0.0f};  // in pixels; an image's preferred size
    std::string name;

    // Loads a PNG (or anything stb_image reads); logs and returns none when it cannot.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // Rows given top-down, as image files store them.
    static std::shared_ptr<Sprite> FromPixels(int width, int height, const uint8_t* rgbaTopDown,
                                              std::string name = {});
};

namespace detail {
// GL names (with the context generation they belong to) of textures that died, deleted by
// the renderer when it next draws in that context.
struct ReleasedTexture {
    uint32_t name;
    uint32_t contextGeneration;
};
std::vector<ReleasedTexture>& ReleasedTextures();
}  // namespace detail

}  // namespace engine::ui
