#pragma once
#include "engine/core/World.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace engine {

class Camera;
class Light;
class Renderer;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class SpriteRenderer;

struct RenderStats {
    int drawCalls = 0;
    int meshBatches = 0;
    int meshInstances = 0;
    int particles = 0;
    int transparentDraws = 0;
    int culled = 0;          // mesh renderers outside the view
    int culledSections = 0;  // sections of long meshes outside the view
    int meshTriangles = 0;   // opaque and blended mesh triangles sent to the device
    int lowDetail = 0;       // mesh renderers drawn with their mesh's coarser stand-in
};

// Draws the world in the Render hook with the main camera (the enabled camera tagged
// "MainCamera", else the enabled camera of highest depth). Mesh renderers that share a mesh
// and a material state draw in one instanced batch; sky, then transparent sprites, trails and
// particles follow, far to near.
//
// Without a graphics device this is the null renderer: the same components live, simulate
// and keep their cameras sized to the screen, and nothing is drawn.
class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;

    static RenderSystem& Of(World& world) { return world.GetSystem<RenderSystem>(); }

    RenderSettings& Settings() { return m_settings; }
    void SetDevice(GraphicsDevice* device) { m_device = device; }
    GraphicsDevice* Device() const { return m_device; }
    bool IsNull() const { return m_device == nullptr; }

    // The camera chosen for the last frame, or null.
    Camera* RenderingCamera() const { return m_camera; }
    const RenderStats& LastFrameStats() const { return m_stats; }
    // A PNG of the last frame; false (with a logged warning) for the null renderer.
    bool SaveScreenshot(const std::string& path);

    // Whether any part of the sphere lies within the view of an enabled camera, that view
    // widened by marginPixels on every side. Without a device too: it needs only the cameras.
    // The views are worked out once per frame and margin.
    bool InAnyView(const BoundingSphere& sphere, float marginPixels);

    void Render() override;

    // Registration, by the components themselves.
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(Camera& camera);
    void Remove(Camera& camera);
    size_t RendererCount() const;

private:
    struct MeshItem {
        uint64_t key0;   // shader, blend, mesh
        uint64_t key1;   // material state
        float distance;  // squared, camera to the bounds' centre
        const MeshRenderer* renderer;
        const Mesh* mesh;  // the renderer's, or its low-detail stand-in
    };
    struct MeshBatch {
        size_t first;
        size_t count;
        float nearest;  // squared distance of its nearest instance
        bool blended;
    };
    struct TransparentItem {
        float distance;
        int order;
        Renderer* renderer;
    };

    Camera* ChooseCamera();
    void BuildFrameUniforms(const Camera& camera, FrameUniforms& f) const;
    void DrawMeshes(const FrameUniforms& f);
    // A single instance of a mesh in sections: only the runs of sections in view.
    void DrawSections(const MeshRenderer& renderer, const Material& material, size_t instance,
                      const glm::vec4 planes[6], const glm::vec3& cameraPosition,
                      float pixelsPerWorldUnit);
    void DrawTransparent(const FrameUniforms& f);
    const Material& MaterialFor(Renderer& renderer);

    World& m_world;
    RenderSettings m_settings;
    GraphicsDevice* m_device = nullptr;
    Camera* m_camera = nullptr;
    RenderStats m_stats;

    std::vector<Renderer*> m_renderers;
    std::vector<Light*> m_lights;
    std::vector<Camera*> m_cameras;
    struct ViewVolume {
        glm::vec4 planes[6];
    };
    std::vector<ViewVolume> m_views;  // of the enabled cameras, for InAnyView
    uint64_t m_viewsFrame = 0;
    bool m_viewsValid = false;
    float m_viewsMargin = 0.0f;
    std::vector<MeshItem> m_meshItems;
    std::vector<MeshBatch> m_meshBatches;
    std::vector<MeshInstance> m_instances;
    std::vector<TransparentItem> m_transparent;
    std::vector<ParticleInstance> m_particleInstances;
    std::vector<Vertex> m_dynamicVertices;
    std::vector<uint32_t> m_dynamicIndices;
    std::shared_ptr<Material> m_defaultLit;
    std::shared_ptr<Material> m_defaultParticles;
    std::shared_ptr<Material> m_defaultTrail;
    std::shared_ptr<Material> m_defaultSprite;
    std::shared_ptr<Material> m_spriteMaterial;  // a sprite's material with its texture
};

}  // namespace engine
