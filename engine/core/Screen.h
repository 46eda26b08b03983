#pragma once
#include "engine/core/World.h"

#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// What the game knows of the screen: the drawable size in pixels (what the renderer and the
// UI draw into, and what touch and mouse positions are measured in), the window size in
// points, and the density. The platform keeps it current; headless runs keep the defaults
// (540 x 960, density unknown) or the size they were given.
//   glm::ivec2 size = Screen::Size();   float dpi = Screen::Dpi();
class Screen : public WorldSystem {
public:
    // Where the platform reports no density (some devices, headless runs, virtual displays)
    // the screen is taken for a phone's, whose short side is about this long: a drag is then
    // the same fraction of the screen at every pixel count.
    static constexpr float kAssumedShortSideInches = 2.6f;
    // Densities outside these are no screen's, and fall back too.
    static constexpr float kMinDpi = 40.0f;
    static constexpr float kMaxDpi = 2000.0f;

    explicit Screen(World&) {}
    static Screen& Of(World& world) { return world.GetSystem<Screen>(); }

    glm::ivec2 Size() const { return m_size; }
    glm::ivec2 WindowSize() const { return m_windowSize; }
    // Dots per inch; the assumed phone's when the platform reported 0 or nothing usable (a
    // virtual display reporting a size of 0 mm gives an endless density, a broken one a tiny
    // one).
    float Dpi() const { return HasReportedDpi() ? m_dpi : AssumedDpi(); }
    float ReportedDpi() const { return m_dpi; }
    bool HasReportedDpi() const { return m_dpi >= kMinDpi && m_dpi <= kMaxDpi; }
    // The density of a phone's screen with this many pixels on its short side.
    float AssumedDpi() const {
        return static_cast<float>(glm::min(m_size.x, m_size.y)) / kAssumedShortSideInches;
    }

    void SetSize(glm::ivec2 drawable, glm::ivec2 window);
    void SetSize(glm::ivec2 size) { SetSize(size, size); }
    void SetReportedDpi(float dpi) { m_dpi = dpi; }
    // Pixels along each edge that a notch, rounded corners or the system's bars cover
    // (x left, y bottom, z right, w top); what the UI keeps clear of. None unless the platform
    // reports some.
    glm::vec4 SafeAreaInsets() const { return m_safeInsets; }
    void SetSafeAreaInsets(glm::vec4 insets) { m_safeInsets = glm::max(insets, glm::vec4(0.0f)); }

    // The current world's screen (the defaults when there is no world).
    static glm::ivec2 CurrentSize();
    static int Width() { return CurrentSize().x; }
    static int Height() { return CurrentSize().y; }
    static float CurrentDpi();

private:
    glm::ivec2 m_size{540, 960};
    glm::ivec2 m_windowSize{540, 960};
    float m_dpi = 0.0f;
    glm::vec4 m_safeInsets{0.0f};
};

}  // namespace engine
