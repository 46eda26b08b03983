/*
 * Lets the base fitter react to a size change first, then reads the resulting size and writes each
 * axis back within its limits.
 */
#include "game/ui/AdvancedContentSizeFitter.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace Devavuzavez::GameplayComponents {

void AdvancedContentSizeFitter::OnEnable() {
    ContentSizeFitter::OnEnable();
    m_rectTransfrom = GetComponent<engine::ui::RectTransform>();
}

void AdvancedContentSizeFitter::OnRectTransformDimensionsChange() {
    ContentSizeFitter::OnRectTransformDimensionsChange();
    // Looked up here as well, so the limits do not depend on OnEnable having filled the handle.
    if (!m_rectTransfrom) {
        m_rectTransfrom = GetComponent<engine::ui::RectTransform>();
    }
    engine::ui::RectTransform* rect = m_rectTransfrom.Get();
    if (!rect) {
        return;
    }
    // Copied before either write, so setting the width cannot alter the height used below.
    const glm::vec2 size = rect->CurrentRect().size;
    // Written as max-then-min so that a minimum above the maximum cannot misbehave.
    const float width = std::min(std::max(size.x, m_minSize.x), m_maxSize.x);
    // With limits 0 and 250, a size of 300 becomes 250. With a minimum of 300 the result is still
    // 250, as the maximum wins.
    const float height = std::min(std::max(size.y, m_minSize.y), m_maxSize.y);
    rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
}

}  // namespace Devavuzavez::GameplayComponents
