// The smallest window the game could draw in: SDL2, an OpenGL 3.3 core context with a depth
// buffer at the game's default size, one shader and one triangle over the screen, 300 frames.
// Its peak resident memory is what the platform (SDL, the GL loader, Mesa and its LLVM) costs
// before a game allocates anything, its time to the first frame the least a game can take, and
// its frame time the least a frame costs; scripts/measure.sh builds and runs it beside the game.
//   g++ -O2 scripts/gl_floor.cpp $(sdl2-config --cflags --libs) -lepoxy -o gl_floor
//   gl_floor [FRAMES [WxH]]     (default 300 frames at 540x960; FRAMES 1: quit after the first)
// It prints the median and 95th percentile of its frame times on standard error.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    int width = 540;
    int height = 960;
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &width, &height) != 2) {
        std::fprintf(stderr, "gl_floor: the size is WxH, not %s\n", argv[2]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow("gl_floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                         height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "gl_floor: %s\n", SDL_GetError());
        return 1;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, R"(#version 330 core
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    gl_Position = vec4(p, 0.0, 1.0);
})"));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, R"(#version 330 core
out vec4 color;
void main() { color = vec4(gl_FragCoord.xy / 960.0, 0.5, 1.0); })"));
    glLinkProgram(program);
    glUseProgram(program);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glEnable(GL_DEPTH_TEST);
    SDL_GL_SetSwapInterval(0);
    std::vector<double> times;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; frame < frames; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window);
        times.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                        frequency);
    }
    std::sort(times.begin(), times.end());
    std::fprintf(stderr, "{\"frames\":%d,\"median_ms\":%.2f,\"p95_ms\":%.2f}\n", frames,
                 times[times.size() / 2], times[times.size() * 95 / 100]);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
