#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {

// Fades an object out as the main camera comes close, so that nothing the camera passes by
// fills the view: fully drawn beyond fadeStart, gone within fadeEnd, see-through between.
// It takes the mesh renderers on its object and below when it starts, and gives each one its own
// material the first time it fades.
//   object.AddComponent<engine::NearCameraFade>().center = {0, 1, 0};
class NearCameraFade : public Component {
public:
    float fadeStart = 8.0f;
    float fadeEnd = 3.0f;
    glm::vec3 center{0.0f};  // the point measured from, in the object's space

    // Opacity for a distance from the camera: 1 from fadeStart on, 0 up to fadeEnd.
    static float OpacityAt(float distance, float fadeStart, float fadeEnd);
    float Opacity() const { return m_opacity; }

    void Start() override;
    void AfterUpdate() override;
    void OnDisable() override;

private:
    void Apply(float opacity);

    std::vector<Handle<Renderer>> m_renderers;
    Handle<Camera> m_camera;
    float m_opacity = 1.0f;
};

}  // namespace engine
