#pragma once
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class VirtualCamera;

// Sits on the object of a real Camera and drives it: pose and lens follow the active virtual
// camera of highest priority. When another one takes over, the view blends to it over
// defaultBlend; a change during a blend blends on from wherever the view is.
class CameraBrain : public Component {
public:
    CameraBlendDefinition defaultBlend;
    bool ignoreTimeScale = false;

    void OnEnable() override;
    void OnDisable() override;

    VirtualCamera* ActiveVirtualCamera() const { return m_active.Get(); }
    bool IsBlending() const { return m_blending; }
    // The state last given to the camera.
    const CameraState& Output() const { return m_output; }

    // The next update shows the virtual camera of highest priority at once: no blend into it,
    // and a blend under way ends (a new scene or level starting, where a blend would sweep
    // across the world).
    void Cut() { m_cutNext = true; }

    // The camera system calls this once per frame, after the virtual cameras moved.
    void ManualUpdate(VirtualCamera* best, float deltaTime);

private:
    void Apply();

    Handle<VirtualCamera> m_active;
    Handle<VirtualCamera> m_blendFrom;  // none when blending from a frozen state
    CameraState m_fromState;
    CameraState m_output;
    float m_blendElapsed = 0.0f;
    float m_blendDuration = 0.0f;
    CameraBlendDefinition m_blend;
    bool m_blending = false;
    bool m_hasOutput = false;
    bool m_cutNext = false;
};

}  // namespace engine
