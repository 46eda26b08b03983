/*
 * Stores the drawable and window sizes, each only when positive, and answers for the current world
 * or, without one, for a default screen.
 */
#include "engine/core/Screen.h"

namespace engine {

void Screen::SetSize(glm::ivec2 drawable, glm::ivec2 window) {
    if (drawable.x > 0 && drawable.y > 0) {
        m_size = drawable;
    }
    if (window.x > 0 && window.y > 0) {
        m_windowSize = window;
    }
}

glm::ivec2 Screen::CurrentSize() {
    World* world = World::Current();
    return world ? Of(*world).Size() : glm::ivec2(540, 960);
}

float Screen::CurrentDpi() {
    World* world = World::Current();
    // 540 is the default short side, giving about 208 dots per inch.
    return world ? Of(*world).Dpi() : 540.0f / kAssumedShortSideInches;
}

}  // namespace engine
