/*
 * Turns a sprite's rectangle, pivot and flips into four object-space vertices, with a centred unit
 * quad over the full uv range when no sprite is set.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::BuildQuad(Vertex out[4]) const {
    glm::vec2 size(1.0f);
    glm::vec2 pivot(0.5f);
    glm::vec4 uv(0.0f, 0.0f, 1.0f, 1.0f);
    if (sprite) {
        size = sprite->WorldSize();
        pivot = sprite->pivot;
        uv = sprite->UvRect();
    }
    // Swapping uv ends mirrors the picture inside an unchanged quad, so the pivot stays put.
    if (flipX) {
        std::swap(uv.x, uv.z);
    }
    if (flipY) {
        std::swap(uv.y, uv.w);
    }
    const glm::vec2 local[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 l = local[i];
        out[i].position = glm::vec3((l - pivot) * size, 0.0f);
        out[i].normal = glm::vec3(l, 0.0f);
        out[i].uv = glm::vec2(l.x > 0.5f ? uv.z : uv.x, l.y > 0.5f ? uv.w : uv.y);
        out[i].color = color;
    }
}

}  // namespace engine
