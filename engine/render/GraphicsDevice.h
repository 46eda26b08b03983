#pragma once
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class GraphicsApi { DesktopGL33, GLES30 };

// Where a frame is drawn. Offscreen: a framebuffer of the device's own, kept after the frame
// (screenshots, pixel reads). CopiedToWindow: the same, copied to the window at EndFrame.
// Window: straight into the window's back buffer, which saves a full-screen copy per frame on
// a software rasteriser but keeps nothing to read once the frame is swapped.
enum class FrameTarget { Offscreen, CopiedToWindow, Window };

// Camera, light and fog of the frame, as every shader sees them.
struct FrameUniforms {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::mat4 inverseViewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambient{0.0f};
    glm::vec3 fogColor{0.5f};
    glm::vec3 fogParams{0.0f, 1.0f, 0.0f};  // start, end, enabled
};

// One instance of a mesh batch.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 baseColor;
    glm::vec4 emission;
};

// Everything that talks to OpenGL: compiled shaders, GPU copies of meshes and textures, and
// the frame target the world, the UI and the debug overlay draw into. Needs a current GL 3.3
// core (or ES 3.0) context when created and for as long as it lives.
//
// Each frame: BeginFrame(size) binds the frame target (an offscreen framebuffer of that size,
// or the window's) and sets the viewport; everything drawn until EndFrame lands there; EndFrame
// copies an offscreen target to the window when presenting. An offscreen target keeps the last
// frame, so ReadPixels and SaveScreenshot work at any time after it. Code with its own GL
// drawing (the UI) draws into the bound framebuffer and leaves it bound.
class GraphicsDevice {
public:
    explicit GraphicsDevice(GraphicsApi api = GraphicsApi::DesktopGL33,
                            FrameTarget target = FrameTarget::CopiedToWindow);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    GraphicsApi Api() const { return m_api; }
    FrameTarget Target() const { return m_target; }
    // False when frames go straight to the window: nothing is left to read after the swap.
    bool KeepsFrames() const { return m_target != FrameTarget::Window; }

    void BeginFrame(glm::ivec2 size);
    void EndFrame();
    glm::ivec2 TargetSize() const { return m_size; }
    unsigned TargetFramebuffer() const { return m_framebuffer; }
    int FrameDrawCalls() const { return m_drawCalls; }
    int LastFrameDrawCalls() const { return m_lastDrawCalls; }
    // Waits for the GPU (timing).
    void Finish();

    void Clear(const glm::vec4& color);
    void SetFrameUniforms(const FrameUniforms& uniforms);
    void UploadMeshInstances(const MeshInstance* instances, size_t count);
    // Instances first .. first + count - 1 of the last upload; indexCount 0 draws every index
    // from firstIndex on.
    void DrawMeshBatch(const Mesh& mesh, const Material& material, size_t first, size_t count,
                       size_t firstIndex = 0, size_t indexCount = 0);
    void DrawSky(const Material& material);
    void DrawDynamic(const std::vector<Vertex>& vertices, const std::vector<uint32_t>& indices,
                     const glm::mat4& model, const Material& material);
    void DrawParticles(const ParticleInstance* instances, size_t count, const Material& material);

    // The last frame, RGBA, top row first. False when no frame was drawn yet or frames are not
    // kept.
    bool ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size);
    // The last frame as a PNG; false (and a logged error) when it cannot be written.
    bool SaveScreenshot(const std::string& path);

private:
    struct Program;
    struct GpuMesh;
    struct GpuTexture;
    struct Impl;

    // The program of the shader in the variant the material needs (compiled on first use).
    Program* UseProgram(const Shader& shader, const Material* material);
    void BindMaterial(Program& program, const Material& material);
    void ApplyBlend(BlendMode blend, bool cull, bool depthWrite);
    GpuMesh* Upload(const Mesh& mesh);
    unsigned TextureFor(const Texture& texture);
    void ReleaseDeadObjects();
    void EnsureTarget(glm::ivec2 size);

    GraphicsApi m_api;
    FrameTarget m_target;
    std::unique_ptr<Impl> m_impl;
    glm::ivec2 m_size{0, 0};
    unsigned m_framebuffer = 0;
    int m_drawCalls = 0;
    int m_lastDrawCalls = 0;
    bool m_hasFrame = false;
};

}  // namespace engine
