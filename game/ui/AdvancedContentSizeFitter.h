#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/ContentSizeFitter.h"

#include <glm/vec2.hpp>

namespace Devavuzavez::GameplayComponents {

// A content size fitter held between a minimum and a maximum size.
class AdvancedContentSizeFitter : public engine::ui::ContentSizeFitter {
public:
    glm::vec2 m_minSize{0.0f, 0.0f};
    glm::vec2 m_maxSize{250.0f, 250.0f};

    void OnEnable() override;
    void OnRectTransformDimensionsChange() override;

protected:
    engine::Handle<engine::ui::RectTransform> m_rectTransfrom;
};

}  // namespace Devavuzavez::GameplayComponents
