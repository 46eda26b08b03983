#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/core/Sanitizer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#if defined(MONORIDE_ADDRESS_SANITIZER)
#include <dlfcn.h>
#endif

namespace engine {

namespace {

int g_videoUsers = 0;

// Mesa's software driver keeps a few allocations that turn unreachable when the driver is
// unloaded at context teardown, which the leak checker reports. Sanitizer builds keep the
// driver loaded for the life of the process so those stay reachable.
void KeepSoftwareDriverLoaded() {
#if defined(MONORIDE_ADDRESS_SANITIZER)
    static const bool pinned = [] {
        for (const char* path :
             {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
              "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"}) {
            if (dlopen(path, RTLD_NOW | RTLD_NODELETE) != nullptr) {
                return true;
            }
        }
        return false;
    }();
    (void)pinned;
#endif
}

bool StartVideo(bool offscreen, std::string& error) {
    if (g_videoUsers++ > 0) {
        return true;
    }
    KeepSoftwareDriverLoaded();
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // Touch is its own path: no mouse events made up from fingers, and no fingers from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        --g_videoUsers;
        return false;
    }
    return true;
}

void StopVideo() {
    if (--g_videoUsers == 0) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        SDL_Quit();
    }
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
    std::string message;
    std::unique_ptr<Window> window(new Window());
    window->m_options = options;
    if (!StartVideo(options.offscreen, message)) {
        if (error) {
            *error = message;
        }
        return nullptr;
    }
    window->m_videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // A kept frame target has its own depth; drawing into the window needs the window's.
    const bool direct = !options.offscreen && !options.keepFrames;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, direct ? 24 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    if (options.offscreen) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    window->m_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, flags);
    if (!window->m_window) {
        if (error) {
            *error = std::string("cannot open a window: ") + SDL_GetError();
        }
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context) {
        if (error) {
            *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        }
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->m_window, window->m_context);
    if (epoxy_gl_version() < 33) {
        if (error) {
            *error = "OpenGL 3.3 is not available";
        }
        return nullptr;
    }
    SDL_GL_SetSwapInterval(options.vsync && !options.offscreen ? 1 : 0);
    int depthBits = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    FrameTarget target = options.offscreen ? FrameTarget::Offscreen : FrameTarget::CopiedToWindow;
    if (direct && depthBits >= 16) {
        target = FrameTarget::Window;
    }
    window->m_device = std::make_unique<GraphicsDevice>(
        epoxy_is_desktop_gl() ? GraphicsApi::DesktopGL33 : GraphicsApi::GLES30, target);
    Log::Info("OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return window;
}

Window::~Window() {
    if (m_context) {
        SDL_GL_MakeCurrent(m_window, m_context);
    }
    m_device.reset();
    if (m_context) {
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
    }
    if (m_videoStarted) {
        StopVideo();
    }
}

glm::ivec2 Window::Size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(m_window, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

float Window::ReportedDpi() const {
    // Drags steer sideways, so the horizontal density is the one that counts.
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0 || SDL_GetDisplayDPI(display, nullptr, &dpi, nullptr) != 0) {
        return 0.0f;
    }
    return dpi;
}

void Window::Swap() {
    if (!m_options.offscreen) {
        SDL_GL_SwapWindow(m_window);
    }
}

}  // namespace engine
