#pragma once
#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace engine {

struct BoundingSphere {
    glm::vec3 center{0.0f};
    float radius = 0.0f;
};

// The six planes of the view volume of a (view-)projection matrix (Gribb and Hartmann), each
// as (normal, distance) with the inside positive.
void FrustumPlanes(const glm::mat4& viewProjection, glm::vec4 planes[6]);
// The largest stretch a model matrix gives any of its axes.
float MaxScale(const glm::mat4& model);
// Local bounds under a model matrix (of that largest stretch), as a sphere around them.
BoundingSphere BoundsSphere(const glm::mat4& model, float scale, const glm::vec3& boundsMin,
                            const glm::vec3& boundsMax);
// False only when the sphere lies wholly outside one of the planes.
bool SphereVisible(const glm::vec4 planes[6], const BoundingSphere& sphere);

enum class RendererType { Mesh, Particles, Trail, Sprite };

// Base of everything that draws: a shared material, and a material of its own once asked for.
//   renderer.SharedMaterial()      the material as set, possibly shared with other renderers
//   renderer.GetMaterial()         this renderer's own copy, made from the shared one on first use
// Changing the copy changes only this renderer; renderers that differ only in _BaseColor and
// _EmissionColor still draw in one batch.
class Renderer : public Component {
public:
    explicit Renderer(RendererType type) : m_type(type) {}

    RendererType Type() const { return m_type; }

    const std::shared_ptr<Material>& SharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material; the first call copies the shared one (or a default).
    Material& GetMaterial();
    // Makes `material` this renderer's own material.
    void SetMaterial(std::shared_ptr<Material> material);
    bool HasOwnMaterial() const { return m_ownsMaterial; }

    // The box this renderer draws within, in its object's space; false for renderers whose
    // extent is not known ahead (particles, trails, sprites).
    bool LocalBounds(glm::vec3& boundsMin, glm::vec3& boundsMax) const;

    int drawOrder = 0;  // among transparent draws: higher draws later

    // Derived renderers that override these call them first.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shader a renderer of this type starts with.
    virtual const char* DefaultShaderName() const = 0;

private:
    RendererType m_type;
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
};

}  // namespace engine
