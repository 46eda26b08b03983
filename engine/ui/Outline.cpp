/*
 * Turns a mesh into nine layers by working on the list in place. ApplyOutline does the geometry
 * and knows nothing of components; Outline holds the settings, marks its graphic dirty when they
 * change, and calls it from ModifyMesh while live.
 */
#include "engine/ui/Outline.h"

#include <glm/common.hpp>

#include <algorithm>

namespace engine::ui {

void ApplyOutline(std::vector<UIVertex>& vertices, glm::u8vec4 color, glm::vec2 distance,
                  bool useGraphicAlpha) {
    const float x = distance.x;
    const float y = distance.y;
    const glm::vec2 offsets[8] = {{x, y},    {x, -y},    {-x, y},   {-x, -y},
                                  {x, 0.0f}, {-x, 0.0f}, {0.0f, y}, {0.0f, -y}};
    size_t start = 0;
    size_t end = vertices.size();
    // A pass copies the newest block to the end, then turns the block it copied from into a
    // shadow. Six vertices become 12, 18 and finally 54, with the untouched source in the last
    // six.
    for (const glm::vec2& offset : offsets) {
        if (vertices.capacity() < vertices.size() * 2) {
            vertices.reserve(vertices.size() * 2);
        }
        for (size_t i = start; i < end; ++i) {
            vertices.push_back(vertices[i]);
            UIVertex& shadow = vertices[i];
            shadow.position.x += offset.x;
            shadow.position.y += offset.y;
            glm::u8vec4 shadowColor = color;
            if (useGraphicAlpha) {
                // Widened to int before multiplying: 128 * 128 / 255 gives 64.
                shadowColor.a =
                    static_cast<uint8_t>(static_cast<int>(color.a) * shadow.color.a / 255);
            }
            shadow.color = shadowColor;
        }
        start = end;
        end = vertices.size();
    }
}

void Outline::SetEffectColor(const glm::vec4& color) {
    m_effectColor = color;
    MarkGraphicDirty();
}

void Outline::SetEffectDistance(glm::vec2 distance) {
    distance = glm::clamp(distance, glm::vec2(-600.0f), glm::vec2(600.0f));
    if (distance == m_effectDistance) {
        return;
    }
    m_effectDistance = distance;
    MarkGraphicDirty();
}

void Outline::SetUseGraphicAlpha(bool use) {
    m_useGraphicAlpha = use;
    MarkGraphicDirty();
}

void Outline::ModifyMesh(std::vector<UIVertex>& vertices) {
    if (!IsLive()) {
        return;
    }
    ApplyOutline(vertices, ToColor32(m_effectColor), m_effectDistance, m_useGraphicAlpha);
}

}  // namespace engine::ui
