/*
 * Draws one frame of a world from lists of renderers, lights and cameras that register themselves
 * as plain pointers. Render picks a camera, hands its matrices, light and fog to the graphics
 * device, then draws meshes, the sky and the transparent renderers in that order. Meshes become
 * sorted items, then instanced batches; a mesh drawn alone may be split into sections, culled one
 * by one. The item, batch and instance vectors are members refilled by each pass, and the counters
 * in m_stats start again with each Render. InAnyView answers visibility questions from its own
 * cached view volumes.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include <algorithm>

namespace engine {

RenderSettings& RenderSettings::Current() {
    // The fallback is one static object, so values set while no world is current persist there but
    // do not carry over to a world created later.
    if (World* world = World::Current()) {
        return RenderSystem::Of(*world).Settings();
    }
    static RenderSettings fallback;
    return fallback;
}

// One default material per renderer type, which MaterialFor hands to renderers that have none.
// Sharing them gives such meshes the same state hash, so they can batch together.
RenderSystem::RenderSystem(World& world) : m_world(world) {
    m_defaultLit = Material::Create("Lit");
    m_defaultParticles = Material::Create("Particles");
    m_defaultTrail = Material::Create("Trail");
    m_defaultSprite = Material::Create("Sprites/Default");
}

RenderSystem::~RenderSystem() = default;

// The list holds a bare pointer and does not own the renderer, so Remove has to run before the
// renderer is destroyed. The search makes a second Add of the same renderer harmless; a duplicate
// would be drawn twice.
void RenderSystem::Add(Renderer& renderer) {
    if (std::find(m_renderers.begin(), m_renderers.end(), &renderer) == m_renderers.end()) {
        m_renderers.push_back(&renderer);
    }
}

// Fills the gap with the last entry instead of shifting the rest, which changes the list's order.
// That is fine here because both draw passes sort what they collect.
void RenderSystem::Remove(Renderer& renderer) {
    auto it = std::find(m_renderers.begin(), m_renderers.end(), &renderer);
    if (it != m_renderers.end()) {
        *it = m_renderers.back();
        m_renderers.pop_back();
    }
}

void RenderSystem::Add(Light& light) {
    if (std::find(m_lights.begin(), m_lights.end(), &light) == m_lights.end()) {
        m_lights.push_back(&light);
    }
}

void RenderSystem::Remove(Light& light) {
    auto it = std::find(m_lights.begin(), m_lights.end(), &light);
    if (it != m_lights.end()) {
        // Erased in place, unlike renderers, to keep registration order: among equally bright
        // directional lights BuildFrameUniforms takes the first in the list.
        m_lights.erase(it);
    }
}

void RenderSystem::Add(Camera& camera) {
    if (std::find(m_cameras.begin(), m_cameras.end(), &camera) == m_cameras.end()) {
        m_cameras.push_back(&camera);
    }
}

void RenderSystem::Remove(Camera& camera) {
    auto it = std::find(m_cameras.begin(), m_cameras.end(), &camera);
    if (it != m_cameras.end()) {
        // Order is kept here too, since ChooseCamera lets the earlier of two untagged cameras with
        // equal depth win.
        m_cameras.erase(it);
    }
}

size_t RenderSystem::RendererCount() const {
    return m_renderers.size();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    if (!m_device) {
        Log::Warning("No screenshot without a graphics device: {}", path);
        return false;
    }
    return m_device->SaveScreenshot(path);
}

// Tests the sphere against the views of all live cameras, not just the one Render draws. The
// volumes are built by the first call in a frame and reused by later ones with the same margin; a
// call with another margin rebuilds them. Without a live camera the answer is false.
bool RenderSystem::InAnyView(const BoundingSphere& sphere, float marginPixels) {
    const uint64_t frame = m_world.GetTime().FrameCount();
    if (!m_viewsValid || frame != m_viewsFrame || marginPixels != m_viewsMargin) {
        m_viewsValid = true;
        m_viewsFrame = frame;
        m_viewsMargin = marginPixels;
        m_views.clear();
        for (const Camera* camera : m_cameras) {
            if (!camera->IsLive()) {
                continue;
            }
            // Shrinking clip x and y widens the volume: by marginPixels at each screen edge.
            const glm::vec2 size(camera->PixelSize());
            glm::mat4 widen(1.0f);
            // With a width of 800 and a margin of 100 the factor is 800 / 1000 = 0.8. A point 100
            // pixels past the edge has x / w = 1.25, which becomes 1.0 and so lies just on the
            // widened border.
            widen[0][0] = size.x / (size.x + 2.0f * marginPixels);
            widen[1][1] = size.y / (size.y + 2.0f * marginPixels);
            ViewVolume& view = m_views.emplace_back();
            FrustumPlanes(widen * camera->ViewProjectionMatrix(), view.planes);
        }
    }
    for (const ViewVolume& view : m_views) {
        if (SphereVisible(view.planes, sphere)) {
            return true;
        }
    }
    return false;
}

// A live camera tagged MainCamera wins over an untagged one whatever their depths; depth decides
// only among the untagged. Null when no camera is live.
Camera* RenderSystem::ChooseCamera() {
    // The main camera as Camera::Main() picks it; without one, the deepest camera.
    Camera* main = nullptr;
    Camera* best = nullptr;
    for (Camera* camera : m_cameras) {
        if (!camera->IsLive()) {
            continue;
        }
        if (camera->GetSceneObject().HasTag("MainCamera")) {
            if (!main || camera->OutranksAsMain(*main)) {
                main = camera;
            }
        } else if (!best || camera->depth > best->depth) {
            best = camera;
        }
    }
    return main ? main : best;
}

// Reads the shared material rather than calling GetMaterial, which would give the renderer a
// material of its own and could end its sharing. The result is a reference into the renderer or
// this system, so use it before either changes its material.
const Material& RenderSystem::MaterialFor(Renderer& renderer) {
    if (const std::shared_ptr<Material>& material = renderer.SharedMaterial()) {
        return *material;
    }
    switch (renderer.Type()) {
        case RendererType::Mesh:
            return *m_defaultLit;
        case RendererType::Particles:
            return *m_defaultParticles;
        case RendererType::Trail:
            return *m_defaultTrail;
        case RendererType::Sprite:
            return *m_defaultSprite;
    }
    // Reached only if the type holds a value outside the enum's cases.
    return *m_defaultLit;
}

void RenderSystem::BuildFrameUniforms(const Camera& camera, FrameUniforms& f) const {
    f.view = camera.ViewMatrix();
    f.projection = camera.ProjectionMatrix();
    // The view applies first, then the projection, as vectors are multiplied from the right.
    f.viewProjection = f.projection * f.view;
    f.inverseViewProjection = glm::inverse(f.viewProjection);
    const Transform& t = camera.GetTransform();
    f.cameraPosition = t.Position();
    f.cameraRight = t.Right();
    f.cameraUp = t.Up();
    f.ambient = glm::vec3(m_settings.ambientLight);
    // Black stands for no light: without a live directional light the loop below leaves it so, and
    // lightDirection is not written here.
    f.lightColor = glm::vec3(0.0f);
    const Light* sun = nullptr;
    for (const Light* light : m_lights) {
        if (light->type == LightType::Directional && light->IsLive() &&
            (!sun || light->intensity > sun->intensity)) {
            sun = light;
        }
    }
    if (sun) {
        f.lightDirection = glm::normalize(sun->GetTransform().Forward());
        // Intensity is folded into the colour without a clamp: colour (1, 0.5, 0) at intensity 2
        // gives (2, 1, 0). Alpha is dropped.
        f.lightColor = glm::vec3(sun->color) * sun->intensity;
    }
    f.fogColor = glm::vec3(m_settings.fogColor);
    f.fogParams = glm::vec3(m_settings.fogStartDistance, m_settings.fogEndDistance,
                            m_settings.fog ? 1.0f : 0.0f);
}

void RenderSystem::Render() {
    // Reset before the early return, so a frame without a device or camera reports zeros instead
    // of the previous frame's counts.
    m_stats = RenderStats{};
    const glm::ivec2 size = m_device ? m_device->TargetSize() : Screen::Of(m_world).Size();
    m_camera = ChooseCamera();
    if (m_camera) {
        // Set even when no device is attached, because InAnyView reads the camera's pixel size. It
        // also has to come before BuildFrameUniforms asks for the matrices.
        m_camera->SetPixelSize(size);
    }
    if (!m_device || !m_camera) {
        return;
    }
    // The device keeps a running count for the frame, so this pass's share is the difference taken
    // at the end.
    const int callsBefore = m_device->FrameDrawCalls();
    m_device->Clear(m_camera->backgroundColor);
    FrameUniforms f;
    BuildFrameUniforms(*m_camera, f);
    m_device->SetFrameUniforms(f);
    DrawMeshes(f);
    if (m_settings.skybox && m_settings.skybox->GetShader() &&
        m_settings.skybox->GetShader()->Kind() == ShaderKind::Sky) {
        // Drawn before the transparent renderers, which need the sky already behind them to blend
        // over it.
        m_device->DrawSky(*m_settings.skybox);
    }
    DrawTransparent(f);
    m_stats.drawCalls = m_device->FrameDrawCalls() - callsBefore;
}

namespace {

// Largest error on screen, in pixels, of a long mesh's section drawn with its coarse stand-in.
constexpr float kCoarseSectionPixels = 0.5f;

}  // namespace

// Works in four steps: collect the visible meshes as items, sort them so that equal state is
// adjacent, turn each run of equal keys into a batch over consecutive instances, then sort and
// draw the batches.
void RenderSystem::DrawMeshes(const FrameUniforms& f) {
    glm::vec4 planes[6];
    FrustumPlanes(f.viewProjection, planes);
    // Pixels per world unit at distance 1 in front of a perspective camera; a radius r at
    // distance d covers r * pixelsPerWorldUnit / d pixels.
    const float pixelsPerWorldUnit =
        m_camera->orthographic
            ? 0.0f
            : f.projection[1][1] * 0.5f * static_cast<float>(m_device->TargetSize().y);
    m_meshItems.clear();
    for (Renderer* renderer : m_renderers) {
        if (renderer->Type() != RendererType::Mesh) {
            continue;
        }
        const auto* meshRenderer = static_cast<const MeshRenderer*>(renderer);
        const Mesh* mesh = meshRenderer->mesh.get();
        if (!mesh || mesh->indices.empty()) {
            continue;
        }
        const Material& material = MaterialFor(*renderer);
        const Shader* shader = material.GetShader();
        if (!shader || shader->Kind() != ShaderKind::Mesh) {
            continue;
        }
        // Meshes wholly outside the view cost vertex work on a software rasteriser: skip them.
        const glm::mat4& model = renderer->GetTransform().LocalToWorldMatrix();
        const BoundingSphere bounds =
            BoundsSphere(model, MaxScale(model), mesh->BoundsMin(), mesh->BoundsMax());
        if (!SphereVisible(planes, bounds)) {
            ++m_stats.culled;
            continue;
        }
        // Batched by blend, shader, mesh and material state; near to far inside a batch.
        const uint64_t key0 = (static_cast<uint64_t>(material.Blend() != BlendMode::Opaque) << 63) |
                              (static_cast<uint64_t>(shader->Index() & 0x7fff) << 48) |
                              (mesh->Id() & 0xffffffffffffull);
        const glm::vec3 toCamera = bounds.center - f.cameraPosition;
        const float distance = glm::dot(toCamera, toCamera);
        const Mesh* drawn = mesh;
        if (mesh->lowDetail && pixelsPerWorldUnit > 0.0f) {
            // Compared squared: radius * pixelsPerWorldUnit / sqrt(distance) < lowDetailPixels.
            const float projected = bounds.radius * pixelsPerWorldUnit;
            while (drawn->lowDetail && projected * projected < drawn->lowDetailPixels *
                                                                   drawn->lowDetailPixels *
                                                                   distance) {
                drawn = drawn->lowDetail.get();
            }
            if (drawn != mesh) {
                ++m_stats.lowDetail;
            }
        }
        // Swaps the low 48 bits for the id of the mesh really drawn, so near and far copies of one
        // mesh fall into separate batches. Bit 63 is the blend flag and bits 48 to 62 the shader
        // index: opaque, shader 2, mesh 5 gives 0x0002000000000005.
        const uint64_t drawnKey0 = (key0 & ~0xffffffffffffull) | (drawn->Id() & 0xffffffffffffull);
        // The state hash ignores colours, so materials that differ only in them still batch; their
        // colours travel in the instances.
        m_meshItems.push_back({drawnKey0, material.StateHash(), distance, meshRenderer, drawn});
    }
    std::sort(m_meshItems.begin(), m_meshItems.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.key0 != b.key0) {
            return a.key0 < b.key0;
        }
        return a.key1 != b.key1 ? a.key1 < b.key1 : a.distance < b.distance;
    });
    // One instance per item at the same index, so a batch's first and count address both vectors.
    m_instances.resize(m_meshItems.size());
    m_meshBatches.clear();
    for (size_t i = 0; i < m_meshItems.size(); ++i) {
        const MeshItem& item = m_meshItems[i];
        const MeshRenderer& r = *item.renderer;
        const Material& material = r.SharedMaterial() ? *r.SharedMaterial() : *m_defaultLit;
        m_instances[i] = MeshInstance{r.GetTransform().LocalToWorldMatrix(),
                                      material.GetColor(ShaderIds::BaseColor()),
                                      material.GetColor(ShaderIds::EmissionColor())};
        // Items with keys A, A, B give batches {first 0, count 2} and {first 2, count 1}. Distance
        // is the last sort key, so a batch's first item is its nearest.
        if (i == 0 || item.key0 != m_meshItems[i - 1].key0 ||
            item.key1 != m_meshItems[i - 1].key1) {
            m_meshBatches.push_back({i, 0, item.distance, (item.key0 >> 63) != 0});
        }
        ++m_meshBatches.back().count;
    }
    if (m_instances.empty()) {
        return;
    }
    // Opaque batches near to far, so that the depth test rejects the pixels of what is behind
    // before they are shaded (a software rasteriser pays for every shaded pixel); blended ones
    // after all opaque ones.
    std::sort(m_meshBatches.begin(), m_meshBatches.end(),
              [](const MeshBatch& a, const MeshBatch& b) {
                  if (a.blended != b.blended) {
                      return !a.blended;
                  }
                  // Only the batches move; each still points at its instances through first, so
                  // the upload below needs no reordering.
                  return a.blended ? a.first < b.first : a.nearest < b.nearest;
              });
    m_device->UploadMeshInstances(m_instances.data(), m_instances.size());
    for (const MeshBatch& batch : m_meshBatches) {
        const MeshRenderer& first = *m_meshItems[batch.first].renderer;
        const Mesh& mesh = *m_meshItems[batch.first].mesh;
        const Material& material = first.SharedMaterial() ? *first.SharedMaterial() : *m_defaultLit;
        if (batch.count == 1 && &mesh == first.mesh.get() && !mesh.sections.empty() &&
            mesh.SectionsFit()) {
            DrawSections(first, material, batch.first, planes, f.cameraPosition,
                         pixelsPerWorldUnit);
        } else {
            m_device->DrawMeshBatch(mesh, material, batch.first, batch.count);
            m_stats.meshTriangles += static_cast<int>(mesh.indices.size() / 3 * batch.count);
        }
        // Counts a sectioned mesh as one batch, however many draw calls its visible runs took.
        ++m_stats.meshBatches;
    }
    m_stats.meshInstances = static_cast<int>(m_instances.size());
}

void RenderSystem::DrawSections(const MeshRenderer& renderer, const Material& material,
                                size_t instance, const glm::vec4 planes[6],
                                const glm::vec3& cameraPosition, float pixelsPerWorldUnit) {
    const Mesh& mesh = *renderer.mesh;
    const glm::mat4& model = renderer.GetTransform().LocalToWorldMatrix();
    const float scale = MaxScale(model);
    // A coarse stand-in with the same sections: a section whose coarse form strays from the
    // full one by less than kCoarseSectionPixels on screen draws coarse.
    const Mesh* coarse = mesh.lowDetail.get();
    if (!coarse || coarse->sections.size() != mesh.sections.size() || !coarse->SectionsFit() ||
        pixelsPerWorldUnit <= 0.0f) {
        coarse = nullptr;
    }
    // Neighbouring sections in view draw together, as long as they are of the same mesh.
    const Mesh* runMesh = nullptr;
    size_t runStart = 0;
    size_t runCount = 0;
    // Draws the pending run, if there is one, and empties it. runStart and runCount are in indices
    // of runMesh, so this must happen before runMesh changes.
    const auto flush = [&] {
        if (runCount > 0) {
            m_device->DrawMeshBatch(*runMesh, material, instance, 1, runStart, runCount);
            m_stats.meshTriangles += static_cast<int>(runCount / 3);
            runCount = 0;
        }
    };
    for (size_t i = 0; i < mesh.sections.size(); ++i) {
        const MeshSection& section = mesh.sections[i];
        const BoundingSphere bounds =
            BoundsSphere(model, scale, section.boundsMin, section.boundsMax);
        if (!SphereVisible(planes, bounds)) {
            ++m_stats.culledSections;
            // A culled section leaves a gap in the indices, which one continuous run cannot span.
            flush();
            continue;
        }
        const Mesh* drawn = &mesh;
        const MeshSection* run = &section;
        if (coarse) {
            const MeshSection& rough = coarse->sections[i];
            // Measured to the near side of the section's sphere, the worst case for the error.
            // Zero or less means the camera is inside the sphere, and the section draws in full.
            const float distance = glm::length(bounds.center - cameraPosition) - bounds.radius;
            // This is error on screen < kCoarseSectionPixels, multiplied out by the distance. With
            // detailError 0.02, scale 1 and 360 pixels per unit it reads 7.2 < 0.5 * distance, so
            // the section turns coarse beyond 14.4 units.
            if (distance > 0.0f &&
                rough.detailError * scale * pixelsPerWorldUnit < kCoarseSectionPixels * distance) {
                drawn = coarse;
                run = &rough;
            }
        }
        if (drawn != runMesh) {
            flush();
            runMesh = drawn;
        }
        if (runCount == 0) {
            runStart = run->firstIndex;
        }
        // Adding up counts is enough because SectionsFit guarantees that each section starts where
        // the one before it ends.
        runCount += run->indexCount;
    }
    // The loop flushes only at a gap or a change of mesh, so the last run is still pending here.
    flush();
}

void RenderSystem::DrawTransparent(const FrameUniforms& f) {
    m_transparent.clear();
    for (Renderer* renderer : m_renderers) {
        if (renderer->Type() == RendererType::Mesh) {
            continue;
        }
        if (renderer->Type() == RendererType::Particles &&
            static_cast<ParticleSystem*>(renderer)->ParticleCount() == 0) {
            continue;
        }
        // Each renderer is sorted as a whole by its object's position, not by its particles or
        // trail points.
        const glm::vec3 position = renderer->GetTransform().Position();
        const glm::vec3 d = position - f.cameraPosition;
        m_transparent.push_back({glm::dot(d, d), renderer->drawOrder, renderer});
    }
    std::sort(m_transparent.begin(), m_transparent.end(),
              [](const TransparentItem& a, const TransparentItem& b) {
                  // drawOrder outranks distance: order 0 at 5 units draws before order 1 at 50
                  // units. Within one order the farthest goes first, so nearer ones blend over it.
                  if (a.order != b.order) {
                      return a.order < b.order;
                  }
                  return a.distance > b.distance;
              });
    for (const TransparentItem& item : m_transparent) {
        Renderer& renderer = *item.renderer;
        const Material& material = MaterialFor(renderer);
        switch (renderer.Type()) {
            case RendererType::Particles: {
                auto& system = static_cast<ParticleSystem&>(renderer);
                m_particleInstances.resize(static_cast<size_t>(system.ParticleCount()));
                const int count = system.BuildInstances(
                    m_particleInstances.data(), static_cast<int>(m_particleInstances.size()));
                // Passes the count BuildInstances returned, not the buffer's size, as it may write
                // fewer than the capacity.
                m_device->DrawParticles(m_particleInstances.data(), static_cast<size_t>(count),
                                        material);
                m_stats.particles += count;
                break;
            }
            case RendererType::Trail: {
                const auto& trail = static_cast<const TrailRenderer&>(renderer);
                if (trail.BuildGeometry(f.cameraPosition, m_dynamicVertices, m_dynamicIndices)) {
                    // The identity matrix leaves the trail's vertices where BuildGeometry put
                    // them; the object's transform is not applied again.
                    m_device->DrawDynamic(m_dynamicVertices, m_dynamicIndices, glm::mat4(1.0f),
                                          material);
                }
                break;
            }
            case RendererType::Sprite: {
                const auto& sprite = static_cast<const SpriteRenderer&>(renderer);
                m_dynamicVertices.resize(4);
                sprite.BuildQuad(m_dynamicVertices.data());
                // Two triangles over the four corners, sharing the diagonal from 0 to 2.
                m_dynamicIndices.assign({0, 1, 2, 0, 2, 3});
                const Material* drawn = &material;
                // A sprite's texture comes from its sprite unless the material sets one.
                if (sprite.sprite && sprite.sprite->texture &&
                    !material.GetTexture(ShaderIds::BaseMap())) {
                    if (!m_spriteMaterial ||
                        m_spriteMaterial->GetShader() != material.GetShader()) {
                        m_spriteMaterial = std::make_shared<Material>(material);
                    }
                    *m_spriteMaterial = material;
                    // Set on the scratch copy, because other sprites may share the original
                    // material and would then find a texture already set and skip their own. The
                    // copy is refreshed from the material for each such sprite, so nothing carries
                    // over from the last one.
                    m_spriteMaterial->SetTexture(ShaderIds::BaseMap(), sprite.sprite->texture);
                    drawn = m_spriteMaterial.get();
                }
                m_device->DrawDynamic(m_dynamicVertices, m_dynamicIndices,
                                      renderer.GetTransform().LocalToWorldMatrix(), *drawn);
                break;
            }
            // Meshes were left out when the list was built; the case just completes the switch.
            case RendererType::Mesh:
                break;
        }
        ++m_stats.transparentDraws;
    }
}

}  // namespace engine
