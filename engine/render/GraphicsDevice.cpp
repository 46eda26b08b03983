/*
 * Draws frames through OpenGL and keeps GPU copies of whatever the draws need, made on first use
 * and refreshed when a revision or version number changes. A frame runs BeginFrame, then
 * SetFrameUniforms and the Draw calls, then EndFrame; mesh batches also need UploadMeshInstances
 * first. The shader draws share one path: UseProgram picks and fills the program, ApplyBlend sets
 * fixed state, BindMaterial sets the material, and then geometry is bound and drawn. Impl mirrors
 * blend, cull, depth-write and program state to skip repeated GL calls, so a change made past it
 * must update or reset the mirror. The kept frame can be read back or saved as a PNG.
 */
#include "engine/render/GraphicsDevice.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// What UseProgram knows about one shader variant. Several of these can hold the same GL program
// id, so the id belongs to Impl::linked and not to this struct.
struct GraphicsDevice::Program {
    GLuint id = 0;
    uint64_t source = 0;  // key of the linked program in Impl::linked
    int revision = -1;
    // Remembered together with the revision, so a shader that does not build is not compiled again
    // on every draw, only after its revision changes.
    bool failed = false;
    // Value of Impl::frameSerial when the frame uniforms were last sent. It starts at 0 while the
    // device starts at 1, so a new program gets them on first use.
    uint64_t frameSerial = 0;
    // -1 is what GL returns for a uniform the linked program does not use, and uploads are skipped
    // for it.
    GLint view = -1, viewProjection = -1, inverseViewProjection = -1, cameraPosition = -1,
          cameraRight = -1, cameraUp = -1, lightDirection = -1, lightColor = -1, ambient = -1,
          fogColor = -1, fogParams = -1, model = -1;
    struct Property {
        int id;
        ShaderPropertyType type;
        GLint location;
        int unit;
        // Not owned. Set for texture properties only, and bound when the material has no texture
        // of its own.
        const Texture* fallback;
    };
    std::vector<Property> properties;
};

// The vertex array records the attribute layout and the index buffer, so binding vao is enough to
// draw. indexCount is the size of the uploaded index buffer and limits the ranges DrawMeshBatch
// may draw.
struct GraphicsDevice::GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    GLsizei indexCount = 0;
};

struct GraphicsDevice::GpuTexture {
    GLuint id = 0;
    uint64_t version = 0;
};

struct GraphicsDevice::Impl {
    std::unordered_map<int, Program> programs;  // by ProgramKey
    // Shaders that differ only in their blending (particles, additive particles; sprites,
    // trails) share one linked program: compiled once, and one set of driver code.
    struct Linked {
        GLuint id = 0;
        // Number of Program entries using this id. UseProgram deletes the GL program when the
        // count drops to 0, so it must go up once for each entry that takes the id.
        int users = 0;
    };
    std::unordered_map<uint64_t, Linked> linked;  // by SourceKey
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    GLuint colorBuffer = 0, depthBuffer = 0;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;
    size_t instanceOffset = 0;  // bytes of this frame's mesh instances
    GLuint particleVao = 0, particleCorners = 0, particleIndices = 0, particleBuffer = 0;
    size_t particleCapacity = 0;
    GLuint dynamicVao = 0, dynamicVbo = 0, dynamicIbo = 0;
    size_t dynamicVboCapacity = 0, dynamicIboCapacity = 0;
    // Has no attributes, but a core profile context refuses to draw without a vertex array bound.
    GLuint skyVao = 0;
    FrameUniforms frame;
    // Goes up whenever the uniforms in `frame` may have to be sent again. Programs compare it with
    // their own copy.
    uint64_t frameSerial = 1;
    // Cached GL state.
    int blend = -1;
    // -1 matches neither false nor true, so the next ApplyBlend issues the GL call whatever state
    // the context is in.
    int cull = -1;
    int depthWrite = -1;
    GLuint program = 0;
    // Kept between ReadPixels calls so that repeated reads reuse the memory.
    std::vector<uint8_t> readback;
};

namespace {

// Describes Vertex at locations 0 to 3. The calls are recorded in the bound vertex array and refer
// to the bound GL_ARRAY_BUFFER, so both must be bound first. Locations from 4 up are left for
// per-instance data.
void SetVertexLayout() {
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
}

// What makes two shaders the same program: their sources, the variant and the properties.
uint64_t SourceKey(const Shader& shader, bool whiteBaseMap) {
    uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](std::string_view text) {
        for (const char c : text) {
            // The cast matters: a negative char would be sign-extended and flip the upper bits of
            // the hash as well.
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        // Ends each string with an extra byte, so that "ab" followed by "c" does not hash like "a"
        // followed by "bc".
        hash = (hash ^ 0xffu) * 1099511628211ull;
    };
    add(shader.VertexSource());
    add(shader.FragmentSource());
    add(whiteBaseMap ? "white" : "");
    // Properties count too, in their order: UseProgram numbers texture units in that order and
    // stores them in the linked program, so two shaders sharing it must agree on the numbering.
    for (const ShaderProperty& property : shader.Properties()) {
        add(property.name);
        add(std::to_string(static_cast<int>(property.type)) + property.defaultTexture);
    }
    return hash;
}

// One program per shader and variant.
int ProgramKey(const Shader& shader, bool whiteBaseMap) {
    // Two keys per shader: index 3 gives 6 for the plain variant and 7 for the white one.
    return shader.Index() * 2 + (whiteBaseMap ? 1 : 0);
}

// The material draws with the plain white _BaseMap (set so, or by the property's default).
bool UsesWhiteBaseMap(const Shader& shader, const Material& material) {
    if (!shader.SupportsWhiteBaseMap()) {
        return false;
    }
    const int baseMap = ShaderIds::BaseMap();
    for (const Material::Value& value : material.Values()) {
        // An entry without a texture does not decide anything; the property's default does, just
        // as BindMaterial falls back to it.
        if (value.id == baseMap && value.texture) {
            return value.texture == Texture::White();
        }
    }
    const ShaderProperty* property = shader.FindProperty(baseMap);
    return property && property->defaultTexture == "white";
}

// With a buffer bound, GL takes byte offsets in its pointer parameters.
const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Grows a buffer to hold `bytes` (orphaning the old storage) and writes the data.
void Stream(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    // A GL_ELEMENT_ARRAY_BUFFER binding is stored in the bound vertex array, so callers streaming
    // indices must bind theirs beforehand.
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // At least doubling keeps reallocations rare as data grows: with a capacity of 1000, a
        // request for 1200 bytes gives 2000, and one for 5000 gives 5000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    } else {
        // Asking for storage again, even at the same size, lets the driver hand out a fresh block,
        // so the write need not wait for draws still reading the old one.
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// Creates the objects whose layout never changes. Programs, meshes, textures and the renderbuffers
// are made later, when first needed.
GraphicsDevice::GraphicsDevice(GraphicsApi api, FrameTarget target)
    : m_api(api), m_target(target), m_impl(std::make_unique<Impl>()) {
    Impl& gl = *m_impl;
    glGenBuffers(1, &gl.instanceBuffer);

    // A unit square around the origin. Its two triangles share the diagonal from corner 0 to
    // corner 2.
    const float corners[] = {-0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f, 0.5f, -0.5f};
    const uint16_t quad[] = {0, 1, 2, 0, 2, 3};
    glGenVertexArrays(1, &gl.particleVao);
    glBindVertexArray(gl.particleVao);
    glGenBuffers(1, &gl.particleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, gl.particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &gl.particleIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.particleIndices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glGenBuffers(1, &gl.particleBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl.particleBuffer);
    const GLsizei stride = sizeof(ParticleInstance);
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(ParticleInstance, positionSize)));
    // A divisor of 1 advances the attribute once per instance, so all four corners of a quad read
    // the same particle. Location 0 keeps the default of 0 and advances per corner.
    glVertexAttribDivisor(4, 1);
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(ParticleInstance, color)));
    glVertexAttribDivisor(5, 1);
    glEnableVertexAttribArray(6);
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(ParticleInstance, rotation)));
    glVertexAttribDivisor(6, 1);

    glGenVertexArrays(1, &gl.dynamicVao);
    glBindVertexArray(gl.dynamicVao);
    glGenBuffers(1, &gl.dynamicVbo);
    glBindBuffer(GL_ARRAY_BUFFER, gl.dynamicVbo);
    SetVertexLayout();
    glGenBuffers(1, &gl.dynamicIbo);
    // Only the binding is recorded here; DrawDynamic allocates the storage through Stream.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.dynamicIbo);

    glGenVertexArrays(1, &gl.skyVao);
    // Unbound so that a later index buffer binding cannot land in one of these arrays by accident.
    glBindVertexArray(0);

    // Without an own framebuffer m_framebuffer stays 0, which is GL's name for the window's, so
    // BeginFrame can bind it the same way in every mode.
    if (KeepsFrames()) {
        glGenFramebuffers(1, &m_framebuffer);
    }
    glFrontFace(GL_CW);
}

GraphicsDevice::~GraphicsDevice() {
    Impl& gl = *m_impl;
    // Programs are deleted through `linked`, where each id appears once; entries in `programs` may
    // repeat an id.
    for (auto& [key, linked] : gl.linked) {
        glDeleteProgram(linked.id);
    }
    for (auto& [id, mesh] : gl.meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    for (auto& [id, texture] : gl.textures) {
        glDeleteTextures(1, &texture.id);
    }
    const GLuint buffers[] = {gl.instanceBuffer, gl.particleCorners, gl.particleIndices,
                              gl.particleBuffer, gl.dynamicVbo,      gl.dynamicIbo};
    glDeleteBuffers(6, buffers);
    const GLuint arrays[] = {gl.particleVao, gl.dynamicVao, gl.skyVao};
    glDeleteVertexArrays(3, arrays);
    // The depth buffer is created together with the color buffer, so one test covers both.
    if (gl.colorBuffer != 0) {
        glDeleteRenderbuffers(1, &gl.colorBuffer);
        glDeleteRenderbuffers(1, &gl.depthBuffer);
    }
    if (m_framebuffer != 0) {
        glDeleteFramebuffers(1, &m_framebuffer);
    }
}

// Makes the frame target match the requested size. In Window mode there is nothing to allocate and
// only the size is noted.
void GraphicsDevice::EnsureTarget(glm::ivec2 size) {
    // A 0x0 request becomes 1x1, so the storage and the viewport are never empty.
    size = glm::max(size, glm::ivec2(1));
    if (!KeepsFrames()) {
        m_size = size;
        return;
    }
    if (size == m_size && m_impl->colorBuffer != 0) {
        return;
    }
    Impl& gl = *m_impl;
    m_size = size;
    // New storage has undefined contents, so ReadPixels must refuse until EndFrame has completed a
    // frame at this size.
    m_hasFrame = false;
    if (gl.colorBuffer == 0) {
        glGenRenderbuffers(1, &gl.colorBuffer);
        glGenRenderbuffers(1, &gl.depthBuffer);
    }
    // The names are reused and only their storage is replaced, so a resize creates no new objects.
    glBindRenderbuffer(GL_RENDERBUFFER, gl.colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, gl.depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              gl.colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              gl.depthBuffer);
    // An incomplete target is logged and the frame goes on; nothing is thrown or returned to the
    // caller.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("The frame target of {}x{} is incomplete", size.x, size.y);
    }
}

// Frees the GPU copies of meshes and textures whose ids were put on the released lists. Doing it
// from BeginFrame keeps the GL deletes at a point where the context is in use. An id without an
// entry was not uploaded here and is skipped; the lists are emptied so that each id is handled
// once.
void GraphicsDevice::ReleaseDeadObjects() {
    Impl& gl = *m_impl;
    std::vector<uint64_t>& meshes = ReleasedMeshIds();
    for (uint64_t id : meshes) {
        auto it = gl.meshes.find(id);
        if (it != gl.meshes.end()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            gl.meshes.erase(it);
        }
    }
    meshes.clear();
    std::vector<uint64_t>& textures = ReleasedTextureIds();
    for (uint64_t id : textures) {
        auto it = gl.textures.find(id);
        if (it != gl.textures.end()) {
            glDeleteTextures(1, &it->second.id);
            gl.textures.erase(it);
        }
    }
    textures.clear();
}

void GraphicsDevice::BeginFrame(glm::ivec2 size) {
    ReleaseDeadObjects();
    // Has to come before the bind and the viewport, which use the m_size it sets.
    EnsureTarget(size);
    Impl& gl = *m_impl;
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_size.x, m_size.y);
    // glClear obeys the scissor rectangle, so one left enabled would clear only part of the
    // target.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);
    // Other GL code, such as the UI, may have changed the real state since the last frame, so the
    // mirror is forgotten and the first draw sets everything again.
    gl.blend = gl.cull = gl.depthWrite = -1;
    gl.program = 0;
    gl.instanceOffset = 0;
    ++gl.frameSerial;
    m_drawCalls = 0;
    // glClear leaves depth untouched while depth writes are off, and the last frame may have ended
    // with a transparent draw.
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Marks the frame as readable and publishes its draw count, which LastFrameDrawCalls returns while
// the next frame is counting.
void GraphicsDevice::EndFrame() {
    m_hasFrame = true;
    m_lastDrawCalls = m_drawCalls;
    glBindVertexArray(0);
    if (m_target == FrameTarget::CopiedToWindow) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Source and destination rectangles are equal, so this is a one-to-one copy and nothing is
        // scaled.
        glBlitFramebuffer(0, 0, m_size.x, m_size.y, 0, 0, m_size.x, m_size.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        // Binds both the read and the draw side back to the device's own framebuffer, undoing the
        // split made for the copy.
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    }
}

void GraphicsDevice::Finish() {
    glFinish();
}

void GraphicsDevice::Clear(const glm::vec4& color) {
    glDepthMask(GL_TRUE);
    // Keeps the mirror in step with the glDepthMask above; otherwise ApplyBlend could skip a
    // change that is needed.
    m_impl->depthWrite = 1;
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Can be called several times in a frame, for instance for a second camera: the new serial makes
// each program send the values again at its next use, and draws already issued keep the old ones.
void GraphicsDevice::SetFrameUniforms(const FrameUniforms& uniforms) {
    m_impl->frame = uniforms;
    ++m_impl->frameSerial;
}

// Makes the program current with up-to-date frame uniforms, building it first if the shader's
// revision changed. Returns null if the build failed, and callers then skip the draw. A null
// material selects the plain variant.
GraphicsDevice::Program* GraphicsDevice::UseProgram(const Shader& shader,
                                                    const Material* material) {
    Impl& gl = *m_impl;
    const bool whiteBaseMap = material && UsesWhiteBaseMap(shader, *material);
    Program& program = gl.programs[ProgramKey(shader, whiteBaseMap)];
    if (program.revision != shader.Revision()) {
        if (program.id != 0) {
            auto linked = gl.linked.find(program.source);
            // The old program goes away only with its last user. If two shaders share it and one
            // is reloaded, users drops from 2 to 1 and the other keeps drawing with it.
            if (linked != gl.linked.end() && --linked->second.users == 0) {
                glDeleteProgram(linked->second.id);
                gl.linked.erase(linked);
            }
        }
        // Resets locations, properties, the failed flag and the serial, none of which hold for a
        // newly built program.
        program = Program{};
        program.revision = shader.Revision();
        program.source = SourceKey(shader, whiteBaseMap);
        // Inserts an entry with id 0 if the key is new. A nonzero id means another shader or
        // variant has built the same program, and compiling is skipped.
        Impl::Linked& linked = gl.linked[program.source];
        if (linked.id == 0) {
            linked.id = BuildProgram({.name = shader.Name(),
                                      .defines = whiteBaseMap ? "#define WHITE_BASE_MAP 1\n" : "",
                                      .vertex = shader.VertexSource(),
                                      .fragment = shader.FragmentSource()});
        }
        program.id = linked.id;
        program.failed = program.id == 0;
        if (program.failed) {
            // Removes the empty entry, so that `linked` holds only real programs. The `linked`
            // reference is invalid from here on.
            gl.linked.erase(program.source);
        } else {
            ++linked.users;
        }
        if (!program.failed) {
            const GLuint id = program.id;
            program.view = glGetUniformLocation(id, "uView");
            program.viewProjection = glGetUniformLocation(id, "uViewProj");
            program.inverseViewProjection = glGetUniformLocation(id, "uInvViewProj");
            program.cameraPosition = glGetUniformLocation(id, "uCameraPos");
            program.cameraRight = glGetUniformLocation(id, "uCameraRight");
            program.cameraUp = glGetUniformLocation(id, "uCameraUp");
            program.lightDirection = glGetUniformLocation(id, "uLightDir");
            program.lightColor = glGetUniformLocation(id, "uLightColor");
            program.ambient = glGetUniformLocation(id, "uAmbient");
            program.fogColor = glGetUniformLocation(id, "uFogColor");
            program.fogParams = glGetUniformLocation(id, "uFogParams");
            program.model = glGetUniformLocation(id, "uModel");
            int unit = 0;
            // glUniform1i below writes to the current program, so it must be made current before
            // the samplers are set.
            glUseProgram(id);
            for (const ShaderProperty& property : shader.Properties()) {
                const GLint location = glGetUniformLocation(id, property.name.c_str());
                // The linked program does not use this property, so it gets no entry and takes no
                // texture unit.
                if (location < 0) {
                    continue;
                }
                Program::Property entry{property.id, property.type, location, -1, nullptr};
                if (property.type == ShaderPropertyType::Texture) {
                    entry.unit = unit++;
                    entry.fallback = property.defaultTexture == "particle"
                                         ? Texture::ParticleSpot().get()
                                         : Texture::White().get();
                    // The unit is stored in the program and stays there. Later draws only bind
                    // textures to that unit.
                    glUniform1i(location, entry.unit);
                }
                program.properties.push_back(entry);
            }
            gl.program = id;
        }
    }
    if (program.failed) {
        return nullptr;
    }
    if (gl.program != program.id) {
        glUseProgram(program.id);
        gl.program = program.id;
    }
    // Uniform values persist in a program, so they are sent once per serial and not on every draw.
    if (program.frameSerial != gl.frameSerial) {
        program.frameSerial = gl.frameSerial;
        const FrameUniforms& f = gl.frame;
        if (program.view >= 0) {
            glUniformMatrix4fv(program.view, 1, GL_FALSE, glm::value_ptr(f.view));
        }
        if (program.viewProjection >= 0) {
            glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE,
                               glm::value_ptr(f.viewProjection));
        }
        if (program.inverseViewProjection >= 0) {
            glUniformMatrix4fv(program.inverseViewProjection, 1, GL_FALSE,
                               glm::value_ptr(f.inverseViewProjection));
        }
        auto vec3 = [](GLint location, const glm::vec3& v) {
            if (location >= 0) {
                glUniform3f(location, v.x, v.y, v.z);
            }
        };
        vec3(program.cameraPosition, f.cameraPosition);
        vec3(program.cameraRight, f.cameraRight);
        vec3(program.cameraUp, f.cameraUp);
        vec3(program.lightDirection, f.lightDirection);
        vec3(program.lightColor, f.lightColor);
        vec3(program.ambient, f.ambient);
        vec3(program.fogColor, f.fogColor);
        vec3(program.fogParams, f.fogParams);
    }
    return &program;
}

// Binds the texture to the active unit, which the caller must have selected, and uploads the
// pixels if the version differs from the last one uploaded. Filter and wrap are applied in the
// same step, so changing them takes effect with the next version.
unsigned GraphicsDevice::TextureFor(const Texture& texture) {
    GpuTexture& gpu = m_impl->textures[texture.Id()];
    if (gpu.id == 0) {
        glGenTextures(1, &gpu.id);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (gpu.version != texture.Version()) {
        gpu.version = texture.Version();
        // Tells GL that the rows follow each other without padding.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.Pixels().data());
        const GLint filter = texture.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        const GLint wrap = texture.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        // GL's default minification filter expects mipmaps. Only level 0 exists here, so the
        // texture would be incomplete without this call.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    }
    return gpu.id;
}

// Sets every property on every draw, including those the material leaves out. Uniforms persist and
// the program may be shared, so a skipped property would keep the value of the material drawn
// before. Missing colors become white and missing floats 0.
void GraphicsDevice::BindMaterial(Program& program, const Material& material) {
    const std::vector<Material::Value>& values = material.Values();
    for (const Program::Property& property : program.properties) {
        const Material::Value* value = nullptr;
        for (const Material::Value& v : values) {
            if (v.id == property.id) {
                value = &v;
                break;
            }
        }
        switch (property.type) {
            case ShaderPropertyType::Color: {
                const glm::vec4 c = value ? value->value : glm::vec4(1.0f);
                glUniform4f(property.location, c.r, c.g, c.b, c.a);
                break;
            }
            case ShaderPropertyType::Float:
                glUniform1f(property.location, value ? value->value.x : 0.0f);
                break;
            case ShaderPropertyType::Texture: {
                const Texture* texture =
                    value && value->texture ? value->texture.get() : property.fallback;
                // Must precede TextureFor, which binds to whichever unit is active.
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(property.unit));
                TextureFor(*texture);
                break;
            }
        }
    }
}

// Sets blending, culling and depth writes, calling GL only where the mirror differs.
void GraphicsDevice::ApplyBlend(BlendMode blend, bool cull, bool depthWrite) {
    Impl& gl = *m_impl;
    const int b = static_cast<int>(blend);
    if (gl.blend != b) {
        gl.blend = b;
        if (blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            if (blend == BlendMode::Alpha) {
                // Color is mixed by the source alpha: 1.0 at alpha 0.25 over 0.2 gives 0.25 + 0.75
                // * 0.2 = 0.4. Alpha has its own factors so that coverage adds up: 0.25 over 1.0
                // stays 1.0.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            } else {
                // Adds light on top: 0.4 at alpha 0.5 over 0.3 gives 0.5. The factors for alpha
                // keep the target's value unchanged.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            }
        }
    }
    if (gl.cull != static_cast<int>(cull)) {
        gl.cull = cull;
        if (cull) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    if (gl.depthWrite != static_cast<int>(depthWrite)) {
        gl.depthWrite = depthWrite;
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    }
}

// Returns the mesh's GPU copy with its vertex array bound, uploading when the version changed.
// Null means there is nothing to draw.
GraphicsDevice::GpuMesh* GraphicsDevice::Upload(const Mesh& mesh) {
    if (mesh.indices.empty()) {
        return nullptr;
    }
    if (mesh.vertices.empty()) {
        // Either an empty mesh or one whose vertices were freed after upload.
        auto found = m_impl->meshes.find(mesh.Id());
        if (found == m_impl->meshes.end() || found->second.version != mesh.Version()) {
            return nullptr;
        }
        // The GPU holds this version already: bound, as a fresh upload would leave it.
        glBindVertexArray(found->second.vao);
        return &found->second;
    }
    GpuMesh& gpu = m_impl->meshes[mesh.Id()];
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        SetVertexLayout();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        // Locations 4 to 9 carry MeshInstance. Only the enabling and the divisor are fixed here;
        // DrawMeshBatch sets the pointers, since they depend on the batch.
        for (GLuint location = 4; location <= 9; ++location) {
            glEnableVertexAttribArray(location);
            glVertexAttribDivisor(location, 1);
        }
    } else {
        glBindVertexArray(gpu.vao);
    }
    if (gpu.version != mesh.Version()) {
        gpu.version = mesh.Version();
        // Unlike the index buffer, GL_ARRAY_BUFFER is not restored by binding the vertex array, so
        // it must be bound again.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
        // Swapping with an empty vector gives the memory back, which clear() would not do. The
        // indices stay, so later calls pass the first test and find the copy through the branch
        // for empty vertices.
        if (!mesh.keepVerticesAfterUpload) {
            // Meshes are made as non-const objects; only the drawing path sees them as const.
            std::vector<Vertex>().swap(const_cast<Mesh&>(mesh).vertices);
        }
    }
    return &gpu;
}

// Replaces all earlier instances. The batches that follow index into this upload, so it must come
// before their DrawMeshBatch calls.
void GraphicsDevice::UploadMeshInstances(const MeshInstance* instances, size_t count) {
    Impl& gl = *m_impl;
    Stream(GL_ARRAY_BUFFER, gl.instanceBuffer, gl.instanceCapacity, instances,
           count * sizeof(MeshInstance));
}

void GraphicsDevice::DrawMeshBatch(const Mesh& mesh, const Material& material, size_t first,
                                   size_t count, size_t firstIndex, size_t indexCount) {
    const Shader* shader = material.GetShader();
    if (count == 0 || !shader || shader->Kind() != ShaderKind::Mesh) {
        return;
    }
    Program* program = UseProgram(*shader, &material);
    // The mesh is not uploaded when the program is unusable. On success the vertex array is bound,
    // which the pointer calls below rely on.
    GpuMesh* gpu = program ? Upload(mesh) : nullptr;
    if (!gpu) {
        return;
    }
    const bool opaque = material.Blend() == BlendMode::Opaque;
    ApplyBlend(material.Blend(), true, opaque);
    BindMaterial(*program, material);
    // glVertexAttribPointer captures the buffer bound at the time of the call, and Upload may have
    // left the vertex buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, m_impl->instanceBuffer);
    // GL 3.3 and ES 3.0 have no base-instance draw, so the batch start is built into the pointers.
    // An instance takes 96 bytes: for first = 10 the base is 960, column 2 of the matrix starts at
    // 992 and baseColor at 1024.
    const size_t base = first * sizeof(MeshInstance);
    const GLsizei stride = sizeof(MeshInstance);
    // A mat4 attribute fills four locations, one per column, here 4 to 7.
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            4 + column, 4, GL_FLOAT, GL_FALSE, stride,
            Offset(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    }
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(MeshInstance, baseColor)));
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                          Offset(base + offsetof(MeshInstance, emission)));
    const size_t total = static_cast<size_t>(gpu->indexCount);
    if (firstIndex >= total) {
        return;
    }
    // The range is cut to what was uploaded: with 36 indices and firstIndex 30, an indexCount of
    // 12 draws 6, and so does 0.
    const size_t drawn =
        indexCount == 0 ? total - firstIndex : std::min(indexCount, total - firstIndex);
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(drawn), GL_UNSIGNED_INT,
                            Offset(firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(count));
    ++m_drawCalls;
}

void GraphicsDevice::DrawSky(const Material& material) {
    const Shader* shader = material.GetShader();
    if (!shader || shader->Kind() != ShaderKind::Sky) {
        return;
    }
    Program* program = UseProgram(*shader, &material);
    if (!program) {
        return;
    }
    // The sky writes no depth, so it hides nothing drawn after it; the depth test itself stays on.
    ApplyBlend(BlendMode::Opaque, false, false);
    BindMaterial(*program, material);
    glBindVertexArray(m_impl->skyVao);
    // Three vertices without any attribute data: the vertex shader has to work out their positions
    // itself, for example from gl_VertexID.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_drawCalls;
}

void GraphicsDevice::DrawDynamic(const std::vector<Vertex>& vertices,
                                 const std::vector<uint32_t>& indices, const glm::mat4& model,
                                 const Material& material) {
    const Shader* shader = material.GetShader();
    if (indices.empty() || !shader || shader->Kind() != ShaderKind::Dynamic) {
        return;
    }
    Program* program = UseProgram(*shader, &material);
    if (!program) {
        return;
    }
    Impl& gl = *m_impl;
    ApplyBlend(material.Blend(), false, material.Blend() == BlendMode::Opaque);
    BindMaterial(*program, material);
    if (program->model >= 0) {
        glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(model));
    }
    // Bound before streaming, because the index buffer binding in Stream goes into the bound
    // vertex array.
    glBindVertexArray(gl.dynamicVao);
    Stream(GL_ARRAY_BUFFER, gl.dynamicVbo, gl.dynamicVboCapacity, vertices.data(),
           vertices.size() * sizeof(Vertex));
    Stream(GL_ELEMENT_ARRAY_BUFFER, gl.dynamicIbo, gl.dynamicIboCapacity, indices.data(),
           indices.size() * sizeof(uint32_t));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++m_drawCalls;
}

void GraphicsDevice::DrawParticles(const ParticleInstance* instances, size_t count,
                                   const Material& material) {
    const Shader* shader = material.GetShader();
    if (count == 0 || !shader || shader->Kind() != ShaderKind::Particles) {
        return;
    }
    Program* program = UseProgram(*shader, &material);
    if (!program) {
        return;
    }
    Impl& gl = *m_impl;
    ApplyBlend(material.Blend(), false, material.Blend() == BlendMode::Opaque);
    BindMaterial(*program, material);
    // Its attributes already point into particleBuffer. Stream replaces that buffer's storage but
    // keeps its name, so the pointers stay valid.
    glBindVertexArray(gl.particleVao);
    Stream(GL_ARRAY_BUFFER, gl.particleBuffer, gl.particleCapacity, instances,
           count * sizeof(ParticleInstance));
    // Six indices make one quad, repeated once per particle.
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    ++m_drawCalls;
}

// Copies the kept frame into rgba, resizing it to fit. On false, neither output is touched.
bool GraphicsDevice::ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) {
    if (!m_hasFrame || !KeepsFrames()) {
        return false;
    }
    size = m_size;
    const size_t row = static_cast<size_t>(m_size.x) * 4;
    std::vector<uint8_t>& raw = m_impl->readback;
    raw.resize(row * static_cast<size_t>(m_size.y));
    GLint previous = 0;
    // The read binding is put back afterwards, so a call between other GL work does not disturb
    // it.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    rgba.resize(raw.size());
    for (int y = 0; y < m_size.y; ++y) {
        // GL returns the bottom row first, so rows are copied in reverse: at height 3, output rows
        // 0, 1, 2 come from raw rows 2, 1, 0.
        std::copy_n(raw.data() + row * static_cast<size_t>(m_size.y - 1 - y), row,
                    rgba.data() + row * static_cast<size_t>(y));
    }
    return true;
}

bool GraphicsDevice::SaveScreenshot(const std::string& path) {
    std::vector<uint8_t> rgba;
    glm::ivec2 size;
    if (!ReadPixels(rgba, size)) {
        if (KeepsFrames()) {
            Log::Error("No frame to save as {}", path);
        } else {
            Log::Error("Frames go straight to the window, none is kept for {}", path);
        }
        return false;
    }
    // The frame's alpha is whatever blending left there; a screenshot is opaque.
    std::vector<uint8_t> rgb(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 3);
    // Drops every fourth byte: i steps over four-byte pixels while j steps over three-byte ones.
    for (size_t i = 0, j = 0; i < rgba.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    // stb does not look at what fwrite says: a full disk would pass for a written file.
    struct Sink {
        std::FILE* file;
        bool failed;
    } sink{std::fopen(path.c_str(), "wb"), false};
    if (!sink.file) {
        Log::Error("Cannot write the screenshot {}: {}", path, std::strerror(errno));
        return false;
    }
    // stb takes a plain function pointer, so the lambda captures nothing and reaches the sink
    // through the context argument.
    const int encoded = stbi_write_png_to_func(
        [](void* context, void* data, int length) {
            auto* out = static_cast<Sink*>(context);
            // After one short write the test stops early, so nothing more is written to the file.
            out->failed = out->failed || std::fwrite(data, 1, static_cast<size_t>(length),
                                                     out->file) != static_cast<size_t>(length);
        },
        &sink, size.x, size.y, 3, rgb.data(), size.x * 3);
    // Saved now because fclose may overwrite errno.
    const int error = std::ferror(sink.file) ? errno : 0;
    // fclose flushes what is still buffered, so a full disk may show up only here and its result
    // counts as part of the write.
    const bool closed = std::fclose(sink.file) == 0;
    if (encoded == 0 || sink.failed || !closed) {
        // Prefers the error saved before closing, then the current errno. EIO stands in when both
        // are 0, so the message does not report success.
        Log::Error("Cannot write the screenshot {}: {}", path,
                   std::strerror(error   ? error
                                 : errno ? errno
                                         : EIO));
        return false;
    }
    return true;
}

}  // namespace engine
