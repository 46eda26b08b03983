#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessEnd.h"
#include "engine/core/Sanitizer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <algorithm>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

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
#if defined(__EMSCRIPTEN__)
    // The wasm build also runs under node (tests, headless runs), which has no page to draw in.
    if (!EM_ASM_INT({ return typeof document != 'undefined' && !!document.getElementById; })) {
        error = "no web page to draw in (not running in a browser)";
        --g_videoUsers;
        return false;
    }
#endif
    KeepSoftwareDriverLoaded();
#if defined(__EMSCRIPTEN__)
    (void)offscreen;  // the browser has one video driver, drawing into the page's canvas
#else
    if (offscreen) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
#endif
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
        // SDL_Quit also ends the sound subsystem, which is left to the process's end then.
        if (!SystemTeardownLeftToProcessEnd()) {
            SDL_Quit();
        }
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
#if defined(__EMSCRIPTEN__)
    // WebGL2: OpenGL ES 3.0.
    constexpr int kMinimumVersion = 30;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    constexpr int kMinimumVersion = 33;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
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
    int width = options.width;
    int height = options.height;
#if defined(__EMSCRIPTEN__)
    // The page sizes the canvas (the whole screen); the window starts at that size, so the
    // first frame is already laid out for the screen's aspect ratio.
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (options.resizable &&
        emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) ==
            EMSCRIPTEN_RESULT_SUCCESS &&
        cssWidth >= 1.0 && cssHeight >= 1.0) {
        width = static_cast<int>(cssWidth);
        height = static_cast<int>(cssHeight);
    }
#endif
#if !defined(__EMSCRIPTEN__)
    // A window larger than the display only costs memory and time for pixels nobody sees: it
    // is made as large as fits, in the same shape.
    SDL_Rect usable{};
    if (!options.offscreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
        usable.h > 0 && (width > usable.w || height > usable.h)) {
        const double scale =
            std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
        const int fitWidth = std::max(1, static_cast<int>(width * scale));
        const int fitHeight = std::max(1, static_cast<int>(height * scale));
        Log::Warning("A {}x{} window does not fit the {}x{} display: it is {}x{} instead", width,
                     height, usable.w, usable.h, fitWidth, fitHeight);
        width = fitWidth;
        height = fitHeight;
    }
#endif
    window->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, width, height, flags);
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
    if (epoxy_gl_version() < kMinimumVersion) {
        if (error) {
            *error = kMinimumVersion == 30 ? "OpenGL ES 3.0 (WebGL2) is not available"
                                           : "OpenGL 3.3 is not available";
        }
        return nullptr;
    }
    // Nor larger than the graphics can draw: its frame target is a texture of its size.
    if (const int maxSide = window->MaxDrawableSide(); maxSide > 0) {
        const glm::ivec2 drawable = window->DrawableSize();
        const int largest = std::max(drawable.x, drawable.y);
        if (largest > maxSide) {
            const double scale = static_cast<double>(maxSide) / largest;
            const int fitWidth = std::max(1, static_cast<int>(width * scale));
            const int fitHeight = std::max(1, static_cast<int>(height * scale));
            Log::Warning(
                "A {}x{} window is more than the graphics can draw ({} pixels a side): "
                "it is {}x{} instead",
                width, height, maxSide, fitWidth, fitHeight);
            SDL_SetWindowSize(window->m_window, fitWidth, fitHeight);
        }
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
        if (m_previousFrame) {
            glDeleteSync(static_cast<GLsync>(m_previousFrame));
        }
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
#if defined(__EMSCRIPTEN__)
    // The canvas's own pixels: SDL rounds CSS size times pixel ratio its own way, which can be
    // a pixel off what the canvas got.
    if (emscripten_get_canvas_element_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS) {
        return {w, h};
    }
#endif
    SDL_GL_GetDrawableSize(m_window, &w, &h);
    return {w, h};
}

float Window::ReportedDpi() const {
#if defined(__EMSCRIPTEN__)
    // A CSS pixel is about 1/160 inch on a phone or tablet (a coarse pointer); drawable pixels
    // are CSS pixels times the device pixel ratio. A desktop browser's mouse reports none.
    return static_cast<float>(EM_ASM_DOUBLE({
        const coarse = typeof matchMedia == 'function' && matchMedia('(pointer: coarse)').matches;
        return coarse ? (window.devicePixelRatio || 1) * 160 : 0;
    }));
#else
    // A desktop window is played with a mouse on a monitor whose density says nothing of the
    // phone it stands in for (a virtual display even reports 100 dots per inch): none.
    return 0.0f;
#endif
}

void Window::Swap() {
    if (!m_options.offscreen) {
        SDL_GL_SwapWindow(m_window);
        return;
    }
    if (m_previousFrame) {
        const auto previous = static_cast<GLsync>(m_previousFrame);
        constexpr GLuint64 kSecond = 1000000000;
        // A frame takes far less than a minute; a driver that never signals is not waited for.
        for (int i = 0; i < 60; ++i) {
            if (glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond) !=
                GL_TIMEOUT_EXPIRED) {
                break;
            }
        }
        glDeleteSync(previous);
    }
    m_previousFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

int Window::MaxDrawableSide() const {
    GLint texture = 0;
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    int side = 0;
    for (const GLint limit : {texture, viewport[0], viewport[1], renderbuffer}) {
        if (limit > 0 && (side == 0 || limit < side)) {
            side = limit;
        }
    }
    return side;
}

}  // namespace engine
