#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <vector>

// Where one part of the UI goes on a landscape screen, and how big it is there.
struct LandscapePlacement {
    engine::Handle<engine::ui::RectTransform> target;
    glm::vec2 positionFromAnchor{0.0f};
    float scale = 1.0f;

    static void Describe(engine::TypeBuilder<LandscapePlacement>& type);
};

// A second arrangement of a canvas for landscape screens. The canvas keeps the short side of
// the screen the same in both orientations, so a layout made for portrait runs out of height
// in landscape; the parts listed here move (and shrink) to their landscape places while the
// canvas is wider than tall, and go back to their own when it turns portrait again.
class OrientationLayout : public engine::Component {
public:
    std::vector<LandscapePlacement> landscape;

    bool IsLandscape() const { return m_landscape; }

    void Start() override;
    void AfterUpdate() override;

private:
    struct Portrait {
        glm::vec2 positionFromAnchor{0.0f};
        glm::vec3 scale{1.0f};
    };
    void Arrange(bool landscapeScreen);

    engine::Handle<engine::ui::Canvas> m_canvas;
    std::vector<Portrait> m_portrait;
    bool m_landscape = false;
};
