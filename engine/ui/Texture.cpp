/*
 * Keeps UI pixels on the CPU and records which rows changed, so the renderer can upload just that
 * band. Each marked change widens one pending band and raises a version number that the renderer
 * compares with the one it uploaded. A dying texture makes no GL calls; it queues its GL name for
 * the renderer to delete.
 */
#include "engine/ui/Texture.h"

#include "engine/core/Log.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

namespace engine::ui {

namespace detail {
std::vector<ReleasedTexture>& ReleasedTextures() {
    // Never destroyed: textures that live in statics (the glyph atlas) die after it at exit,
    // whichever was made first.
    static auto* released = new std::vector<ReleasedTexture>();
    return *released;
}
}  // namespace detail

// Sizes below 1 become 1. BytesPerPixel() reads m_format, so m_format must stay declared before
// m_pixels.
UITexture::UITexture(int width, int height, Format format)
    : m_width(width > 0 ? width : 1),
      m_height(height > 0 ? height : 1),
      m_format(format),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) *
                   static_cast<size_t>(BytesPerPixel()),
               0) {}

void UITexture::MarkRowsChanged(int first, int end) {
    first = std::clamp(first, 0, m_height);
    end = std::clamp(end, first, m_height);
    if (first == end) {
        return;
    }
    // Equal ends mean nothing is pending. Otherwise the band grows to span both: rows [2, 4) then
    // [10, 12) give [2, 12), including the untouched rows between.
    if (m_changedFirst == m_changedEnd) {
        m_changedFirst = first;
        m_changedEnd = end;
    } else {
        m_changedFirst = std::min(m_changedFirst, first);
        m_changedEnd = std::max(m_changedEnd, end);
    }
    ++m_version;
}

UITexture::~UITexture() {
    if (glName != 0) {
        detail::ReleasedTextures().push_back({glName, glContextGeneration});
    }
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, const uint8_t* rgbaTopDown,
                                           std::string name) {
    if (width <= 0 || height <= 0 || !rgbaTopDown) {
        return nullptr;
    }
    auto texture = std::make_shared<UITexture>(width, height);
    const size_t row = static_cast<size_t>(width) * 4;
    // Flips the rows to bottom-up: with height 3, source row 0 lands in row 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(texture->Pixels().data() + static_cast<size_t>(height - 1 - y) * row,
                    rgbaTopDown + static_cast<size_t>(y) * row, row);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->size = {static_cast<float>(width), static_cast<float>(height)};
    sprite->name = std::move(name);
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Error("cannot load sprite {}: {}", path, stbi_failure_reason());
        return nullptr;
    }
    // FromPixels copies the pixels, so stb's buffer can be freed straight after.
    auto sprite = FromPixels(width, height, pixels, path);
    stbi_image_free(pixels);
    return sprite;
}

}  // namespace engine::ui
