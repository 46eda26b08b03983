#pragma once
#include "engine/ui/Graphic.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine::ui {

class UITexture;

// A run of the batch drawn with one texture and one matrix.
struct UIDrawCommand {
    const UITexture* texture;
    glm::mat4 matrix;  // batch positions to clip space
    bool depthTest;    // world canvases test against the world's depth, without writing it
    uint32_t first;
    uint32_t count;
};

// The UI's GL side: one vertex buffer, textures uploaded on change, two shaders: the atlas's
// (single-channel distance field: glyphs, outlines and plain shapes) and a plain one for
// pictures, made when the first picture is drawn. Lives in the
// GL context that was current when it was made; shaders are GLSL ES 3.00 with the desktop
// version line put in front on desktop GL.
class UIRenderer {
public:
    UIRenderer();
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // Draws into the current context; returns the number of draw calls (0 on failure).
    size_t Draw(const std::vector<UIVertex>& vertices, const std::vector<UIDrawCommand>& commands,
                glm::ivec2 viewport);

private:
    struct Program {
        uint32_t name = 0;
        int matrixLocation = -1;
        bool failed = false;
    };

    bool EnsureContext();
    bool Init();
    void Release();
    void Bind(const UITexture& texture);
    // The program for a texture's format, built on first use; null when it does not build.
    const Program* ProgramFor(const UITexture& texture);

    void* m_context = nullptr;
    uint32_t m_generation = 0;
    Program m_atlasProgram;
    Program m_imageProgram;
    uint32_t m_vao = 0;
    uint32_t m_vbo = 0;
    size_t m_capacity = 0;
    bool m_failed = false;
};

}  // namespace engine::ui
