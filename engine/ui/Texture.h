#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

// RGBA8 pixels kept on the CPU; the UI renderer uploads them to the GL context in use when
// they change (rows bottom-up, as GL expects).
class UITexture {
public:
    UITexture(int width, int height);
    ~UITexture();
    UITexture(const UITexture&) = delete;
    UITexture& operator=(const UITexture&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    std::vector<uint8_t>& Pixels() { return m_pixels; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    // Call after changing pixels so the next draw uploads them.
    void MarkChanged() { ++m_version; }
    uint32_t Version() const { return m_version; }

    // Renderer bookkeeping: the GL texture name and what it holds.
    uint32_t glName = 0;
    uint32_t glVersion = 0;
    uint32_t glContextGeneration = 0;

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
    uint32_t m_version = 1;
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
