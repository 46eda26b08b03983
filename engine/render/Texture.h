#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Nearest, Linear };
enum class TextureWrap { Clamp, Repeat };

// RGBA8 pixels, bottom row first as GL expects. The GPU copy is made by the graphics device
// on first use and again after MarkChanged.
class Texture {
public:
    Texture(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A PNG/JPEG file read through stb_image; null (and a logged error) when it cannot be read.
    static std::shared_ptr<Texture> Load(const std::string& path);
    static const std::shared_ptr<Texture>& White();
    // A soft round spot, the default look of a particle.
    static const std::shared_ptr<Texture>& ParticleSpot();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const std::vector<uint8_t>& Pixels() const { return m_pixels; }
    std::vector<uint8_t>& MutablePixels() { return m_pixels; }
    void MarkChanged() { ++m_version; }

    uint64_t Id() const { return m_id; }
    uint64_t Version() const { return m_version; }

    std::string name;
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
    uint64_t m_id;
    uint64_t m_version = 1;
};

// A rectangle of a texture drawn as a quad; its size in world units is the rectangle in
// pixels divided by pixelsPerWorldUnit.
struct Sprite {
    std::shared_ptr<Texture> texture;
    glm::vec4 rect{0.0f};   // x, y, width, height in pixels, from the bottom-left
    glm::vec2 pivot{0.5f};  // 0..1 within the rectangle
    float pixelsPerWorldUnit = 100.0f;
    std::string name;

    // The whole texture when rect is left empty.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, glm::vec4 rect = {},
                                          glm::vec2 pivot = glm::vec2(0.5f),
                                          float pixelsPerWorldUnit = 100.0f);
    glm::vec2 WorldSize() const;
    // uv rectangle: (u0, v0, u1, v1).
    glm::vec4 UvRect() const;
};

// Ids of GPU objects whose owners are gone; the graphics device frees them at its next frame.
std::vector<uint64_t>& ReleasedTextureIds();

}  // namespace engine
