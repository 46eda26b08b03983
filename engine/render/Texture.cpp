/*
 * Holds texture pixels in main memory and describes the sprites cut from them. A texture takes a
 * fresh id when built and puts it on the released list when destroyed, which is how the owner of
 * the GPU copy learns that it can go. Load and the two built-in textures go through the same
 * constructor, so the pixel buffer starts out matching the stored size. Sprites share ownership of
 * their texture and derive world size and uv from a pixel rectangle.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint64_t g_nextTextureId = 1;
}

std::vector<uint64_t>& ReleasedTextureIds() {
    // Never destroyed: textures held in statics are released after every other static is gone.
    static auto* ids = new std::vector<uint64_t>();
    return *ids;
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : m_width(std::max(width, 1)),
      m_height(std::max(height, 1)),
      m_pixels(std::move(rgba)),
      m_id(g_nextTextureId++) {
    // Makes the buffer exactly width * height * 4 bytes: extra bytes are cut and missing ones
    // become 255. A 2x2 texture given 12 bytes gets an opaque white fourth pixel.
    m_pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 255);
}

Texture::~Texture() {
    ReleasedTextureIds().push_back(m_id);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Image files start at the top row while these pixels start at the bottom. The flip is a
    // global stb setting, so it is set again before each load.
    stbi_set_flip_vertically_on_load(1);
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!data) {
        Log::Error("Cannot read texture {}: {}", path, stbi_failure_reason());
        return nullptr;
    }
    // The 4 passed to stbi_load forces RGBA output, so the size uses 4 and not the file's own
    // count in channels.
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    auto texture = std::make_shared<Texture>(width, height, std::move(pixels));
    texture->name = path;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white =
        std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    return white;
}

const std::shared_ptr<Texture>& Texture::ParticleSpot() {
    static const std::shared_ptr<Texture> spot = [] {
        const int size = 32;
        std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4, 255);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / size - 0.5f;
                const float dy = (static_cast<float>(y) + 0.5f) / size - 0.5f;
                // Distance from the centre, with 1 at the middle of an edge. Pixel (15, 15) has r
                // of about 0.044 and alpha 249; a corner has r of about 1.37, clamped to alpha 0.
                const float r = std::sqrt(dx * dx + dy * dy) * 2.0f;
                const float alpha = std::clamp(1.0f - r, 0.0f, 1.0f);
                pixels[(static_cast<size_t>(y) * size + x) * 4 + 3] =
                    static_cast<uint8_t>(std::lround(std::sqrt(alpha) * 255.0f));
            }
        }
        auto texture = std::make_shared<Texture>(size, size, std::move(pixels));
        texture->name = "particle";
        return texture;
    }();
    return spot;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, glm::vec4 rect,
                                       glm::vec2 pivot, float pixelsPerWorldUnit) {
    auto sprite = std::make_shared<Sprite>();
    // Must run before texture is moved from below. A rectangle with just one side at or below zero
    // is kept as given.
    if (texture && rect.z <= 0.0f && rect.w <= 0.0f) {
        rect = glm::vec4(0.0f, 0.0f, texture->Width(), texture->Height());
    }
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerWorldUnit = pixelsPerWorldUnit > 0.0f ? pixelsPerWorldUnit : 100.0f;
    return sprite;
}

glm::vec2 Sprite::WorldSize() const {
    return glm::vec2(rect.z, rect.w) / pixelsPerWorldUnit;
}

// A 64x32 texture with rect (16, 8, 32, 16) gives (0.25, 0.25, 0.75, 0.75). The divisors cannot be
// zero, since Texture keeps both sides at 1 or more.
glm::vec4 Sprite::UvRect() const {
    if (!texture) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const float w = static_cast<float>(texture->Width());
    const float h = static_cast<float>(texture->Height());
    return {rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h};
}

}  // namespace engine
