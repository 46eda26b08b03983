#pragma once
#include <SDL.h>
#include <glm/vec2.hpp>

#include <string>

// An offscreen GL 3.3 core context of its own (SDL_VIDEODRIVER=offscreen in tests).
class OffscreenGl {
public:
    OffscreenGl(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL video: ") + SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window =
            SDL_CreateWindow("ui test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            error = std::string("window: ") + SDL_GetError();
            return;
        }
        context = SDL_GL_CreateContext(window);
        if (!context) {
            error = std::string("GL 3.3 core context: ") + SDL_GetError();
            return;
        }
        SDL_GL_MakeCurrent(window, context);
        SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    }
    ~OffscreenGl() {
        if (context) {
            SDL_GL_MakeCurrent(window, nullptr);
            SDL_GL_DeleteContext(context);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::string error;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    glm::ivec2 size{0};
};
