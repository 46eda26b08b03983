/*
 * Draws a list of UI commands from one shared vertex array, building GL objects and uploading
 * textures as they are needed. Draw first makes sure the objects belong to the current GL context,
 * then deletes queued texture names, uploads the vertices and issues one draw call per usable
 * command. The texture's format picks the shader program: single-channel goes to the
 * distance-field program, RGBA to the picture program. A generation number, renewed whenever a
 * renderer meets a new context, ties each texture's GL name to the context that made it.
 */
#include "engine/ui/UIRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Texture.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <string>

namespace engine::ui {

namespace {

// Shared by all renderers, so no two of them get the same generation. It is incremented before
// use, so the first is 1 and a texture's initial 0 never matches until the counter wraps.
uint32_t g_nextGeneration = 0;

const char* const kVertexShader = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_mode;
layout(location = 4) in float a_grow;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
flat out float v_edge;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    // Glyphs cover where the field passes 0.5, moved outwards for a grown glyph. Shapes read
    // the white block (1.0) against an edge far below it: always covered.
    v_edge = a_mode > 0.5 ? 0.5 - a_grow : -1.0;
    gl_Position = u_matrix * vec4(a_position, 1.0);
}
)";

// The atlas: one channel holding the glyphs' distance field, smoothed over about a pixel. A
// grown glyph (an outline under the text) moves that edge outwards, so it stays round in every
// counter and corner. No branch: a shape is a glyph whose edge it always passes.
const char* const kAtlasFragmentShader = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
flat in float v_edge;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    float distance = texture(u_texture, v_uv).r;
    float width = max(fwidth(distance) * 0.7, 0.0001);
    float coverage = smoothstep(v_edge - width, v_edge + width, distance);
    fragColor = vec4(v_color.rgb, v_color.a * coverage);
}
)";

// Pictures (RGBA): colour times texel.
const char* const kImageFragmentShader = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 fragColor;
void main() {
    fragColor = v_color * texture(u_texture, v_uv);
}
)";

}  // namespace

UIRenderer::UIRenderer() = default;

UIRenderer::~UIRenderer() {
    // GL objects can only be deleted in their own context; elsewhere they died with it.
    if (m_context && SDL_GL_GetCurrentContext() == m_context) {
        Release();
    }
}

// Needs the owning context to be current. Everything is zeroed afterwards, so a second call
// deletes nothing.
void UIRenderer::Release() {
    if (m_vbo) {
        glDeleteBuffers(1, &m_vbo);
    }
    if (m_vao) {
        glDeleteVertexArrays(1, &m_vao);
    }
    for (Program* program : {&m_atlasProgram, &m_imageProgram}) {
        if (program->name) {
            glDeleteProgram(program->name);
        }
    }
    m_vbo = m_vao = 0;
    m_atlasProgram = m_imageProgram = {};
    m_capacity = 0;
}

bool UIRenderer::EnsureContext() {
    void* current = SDL_GL_GetCurrentContext();
    if (!current) {
        return false;
    }
    // GL names are only numbers and could denote other objects in the new context, so the old ones
    // are dropped without being deleted.
    if (current != m_context) {
        // A new context: what we made in the old one is gone with it.
        m_vbo = m_vao = 0;
        m_atlasProgram = m_imageProgram = {};
        m_capacity = 0;
        m_context = current;
        m_generation = ++g_nextGeneration;
        // Runs once per context change. A failure is remembered, so later draws in the same
        // context return early instead of compiling again every frame.
        m_failed = !Init();
    }
    return !m_failed;
}

namespace {

// Uniform values stay with the program, so the sampler is pointed at texture unit 0 once here,
// while the matrix location is kept for setting per command. On failure matrixLocation is left as
// it was.
bool MakeProgram(std::string_view name, const char* fragment, uint32_t& program,
                 int& matrixLocation) {
    program =
        BuildProgram({.name = name, .defines = "", .vertex = kVertexShader, .fragment = fragment});
    if (!program) {
        return false;
    }
    matrixLocation = glGetUniformLocation(program, "u_matrix");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
    glUseProgram(0);
    return true;
}

}  // namespace

// Builds the picture program the first time an RGBA texture is drawn. A failed build is tried once
// per context; after that its commands are skipped while text and shapes still draw.
const UIRenderer::Program* UIRenderer::ProgramFor(const UITexture& texture) {
    const bool atlas = texture.PixelFormat() == UITexture::Format::R8;
    Program& program = atlas ? m_atlasProgram : m_imageProgram;
    if (program.name == 0 && !program.failed) {
        program.failed = !MakeProgram(atlas ? "UI text" : "UI picture",
                                      atlas ? kAtlasFragmentShader : kImageFragmentShader,
                                      program.name, program.matrixLocation);
    }
    return program.failed ? nullptr : &program;
}

bool UIRenderer::Init() {
    // The atlas's program first: every screen draws text and shapes.
    m_atlasProgram.failed = !MakeProgram("UI text", kAtlasFragmentShader, m_atlasProgram.name,
                                         m_atlasProgram.matrixLocation);
    if (m_atlasProgram.failed) {
        return false;
    }

    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    // Each glVertexAttribPointer call below records the buffer bound at that moment, so this bind
    // has to come before them.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const GLsizei stride = sizeof(UIVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, color)));
    glEnableVertexAttribArray(3);
    // Mode is not normalised, so a byte of 1 reaches the shader as 1.0 and passes its 0.5 test.
    // Grow is normalised: a byte of 51 arrives as 0.2 and moves the glyph edge from 0.5 to 0.3.
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, mode)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 1, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UIVertex, grow)));
    glBindVertexArray(0);
    return true;
}

// Leaves the texture bound to the active unit with its latest pixels uploaded. Draw selects unit 0
// beforehand.
void UIRenderer::Bind(const UITexture& constTexture) {
    // Upload bookkeeping lives on the texture; the pixels themselves are not changed here.
    UITexture& texture = const_cast<UITexture&>(constTexture);
    const bool single = texture.PixelFormat() == UITexture::Format::R8;
    const GLenum format = single ? GL_RED : GL_RGBA;
    // A name from another generation means nothing in this context, so the texture is created
    // again and uploaded whole, which also covers any pending band.
    if (texture.glName == 0 || texture.glContextGeneration != m_generation) {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture.glName = name;
        texture.glContextGeneration = m_generation;
        texture.glVersion = 0;
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Rows are tightly packed. With GL's default alignment of 4, a single-channel row 5 pixels
        // wide would be read as 8 bytes and the image would skew.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(),
                     0, format, GL_UNSIGNED_BYTE, texture.Pixels().data());
        texture.glVersion = texture.Version();
        texture.ForgetChangedRows();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, texture.glName);
    if (texture.glVersion != texture.Version()) {
        // Only the band of rows that changed (a glyph baked while playing).
        const int first = texture.ChangedRowsFirst();
        const int end = texture.ChangedRowsEnd();
        if (end > first) {
            const size_t row =
                static_cast<size_t>(texture.Width()) * static_cast<size_t>(texture.BytesPerPixel());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // The band spans the full width, so its data starts first * row bytes in. For rows
            // [10, 14) of a 512-wide single-channel texture that is offset 5120, with 4 rows sent.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.Width(), end - first, format,
                            GL_UNSIGNED_BYTE,
                            texture.Pixels().data() + static_cast<size_t>(first) * row);
        }
        texture.glVersion = texture.Version();
        texture.ForgetChangedRows();
    }
}

// Returns the number of draw calls issued, 0 when there is nothing to draw or no usable context.
size_t UIRenderer::Draw(const std::vector<UIVertex>& vertices,
                        const std::vector<UIDrawCommand>& commands, glm::ivec2 viewport) {
    if (vertices.empty() || commands.empty() || !EnsureContext()) {
        return 0;
    }
    std::vector<detail::ReleasedTexture>& released = detail::ReleasedTextures();
    // Only names made in this context may be deleted here; others stay queued. The last entry
    // fills the freed slot, so i advances only when nothing was removed.
    for (size_t i = 0; i < released.size();) {
        if (released[i].contextGeneration == m_generation) {
            const GLuint name = released[i].name;
            glDeleteTextures(1, &name);
            released[i] = released.back();
            released.pop_back();
        } else {
            ++i;
        }
    }

    // Whether depth testing was on is kept by the GL library itself; the depth write mask is
    // not: in the browser asking for it waits for the graphics process to catch up with the
    // whole frame. Depth writes are left on after the UI, as every frame begins with them.
    const GLboolean depthWasOn = glIsEnabled(GL_DEPTH_TEST);

    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage stays right: alpha 0.5 over an
    // opaque pixel gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);

    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m_vao);
    // The vertex array does not restore the GL_ARRAY_BUFFER binding, and the uploads below need
    // it.
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const size_t bytes = vertices.size() * sizeof(UIVertex);
    // Doubling leaves room to grow: 1000 bytes reserve 2000, and the buffer is not reallocated
    // until a frame needs more.
    if (bytes > m_capacity) {
        m_capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());

    size_t calls = 0;
    const Program* current = nullptr;
    // Commands are drawn in list order, since blending makes later ones cover earlier ones.
    // Sorting them by texture or program would change the picture.
    for (const UIDrawCommand& command : commands) {
        if (command.count == 0 || !command.texture) {
            continue;
        }
        // This may compile a program and leave none in use. That is harmless because a newly built
        // program differs from current and is bound just below.
        const Program* program = ProgramFor(*command.texture);
        if (!program) {
            continue;
        }
        if (program != current) {
            glUseProgram(program->name);
            current = program;
        }
        if (command.depthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        Bind(*command.texture);
        glUniformMatrix4fv(program->matrixLocation, 1, GL_FALSE, glm::value_ptr(command.matrix));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(command.first),
                     static_cast<GLsizei>(command.count));
        ++calls;
    }

    // Blending, depth writes and the depth test are put back here. The viewport, the GL_LEQUAL
    // depth function and the disabled culling and scissor test remain as set above, so later
    // passes must set their own.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    if (depthWasOn) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    return calls;
}

}  // namespace engine::ui
