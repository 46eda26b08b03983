#pragma once
#include "engine/ui/Graphic.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

namespace engine::ui {

// Puts eight shadow copies of the mesh under it, offset by (±x, ±y), (±x, 0) and (0, ±y), in
// the given colour (its alpha times each vertex's alpha when useGraphicAlpha). The shadows
// come first in the list and the source last, so the source draws on top.
void ApplyOutline(std::vector<UIVertex>& vertices, glm::u8vec4 color, glm::vec2 distance,
                  bool useGraphicAlpha);

// A mesh effect that outlines the graphic on its object (most often a label).
class Outline : public MeshEffect {
public:
    const glm::vec4& EffectColor() const { return m_effectColor; }
    void SetEffectColor(const glm::vec4& color);
    const glm::vec2& EffectDistance() const { return m_effectDistance; }
    // Each component is held to [-600, 600].
    void SetEffectDistance(glm::vec2 distance);
    bool UseGraphicAlpha() const { return m_useGraphicAlpha; }
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(std::vector<UIVertex>& vertices) override;

private:
    glm::vec4 m_effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 m_effectDistance{1.0f, -1.0f};
    bool m_useGraphicAlpha = true;
};

}  // namespace engine::ui
