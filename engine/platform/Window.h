#pragma once
#include "engine/render/GraphicsDevice.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Monoride";
    int width = 540;  // in points; the drawable may have more pixels on high-density screens
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    // No display at all: SDL's offscreen video driver renders through EGL (Mesa's llvmpipe
    // without an X server). Used for --headless --screenshot and the rendered tests.
    bool offscreen = false;
    // Keep each frame in a target of its own, copied to the window, so that a screenshot or a
    // pixel read works after the frame was shown. Without it the frame is drawn straight into
    // the window, one full-screen copy less per frame. Offscreen windows always keep frames.
    bool keepFrames = true;
};

// An SDL window with an OpenGL 3.3 core context (functions through libepoxy) and the
// graphics device that draws into it. Create fails with a message instead of crashing when
// there is no display or no GL.
//   std::string error;
//   auto window = Window::Create({}, &error);
//   if (!window) { Log::Error("No window: {}", error); }
class Window {
public:
    static std::unique_ptr<Window> Create(const WindowOptions& options,
                                          std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    glm::ivec2 Size() const;          // points
    glm::ivec2 DrawableSize() const;  // pixels
    // Dots per inch of a touch screen, 0 when there is none to measure drags by: a screen
    // driven by a mouse (a desktop's monitor, a desktop browser) stands in for a phone's, and
    // the screen then takes its short side for a phone's (see Screen::Dpi).
    float ReportedDpi() const;
    bool IsOffscreen() const { return m_options.offscreen; }
    GraphicsDevice& Device() { return *m_device; }
    SDL_Window* Handle() const { return m_window; }
    void* Context() const { return m_context; }

    // Shows the frame the device finished (EndFrame first). Offscreen nothing is shown, and
    // nothing holds the driver back as a window's swap does: the frame before this one is
    // waited for, so that at most one frame is in flight and frames never pile up.
    void Swap();
    // The largest window side, in pixels, that the context can draw (its texture, viewport and
    // render buffer limits).
    int MaxDrawableSide() const;

private:
    Window() = default;

    WindowOptions m_options;
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    std::unique_ptr<GraphicsDevice> m_device;
    bool m_videoStarted = false;
    // Offscreen: the fence of the frame before, which the next frame waits for (a GLsync).
    void* m_previousFrame = nullptr;
};

}  // namespace engine
