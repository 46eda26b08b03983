/*
 * Turns the virtual camera chosen for each frame into the pose and lens of the real one.
 * ManualUpdate compares that choice with the active camera, starts a blend or a cut if it changed,
 * works out the output state and hands it to Apply.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

// Clearing the output flag makes the first camera after enabling appear without a blend.
void CameraBrain::OnEnable() {
    m_active = nullptr;
    m_blending = false;
    m_hasOutput = false;
    GetWorld().GetSystem<CameraSystem>().Add(*this);
}

void CameraBrain::OnDisable() {
    if (CameraSystem* system = GetWorld().FindSystem<CameraSystem>()) {
        system->Remove(*this);
    }
}

void CameraBrain::ManualUpdate(VirtualCamera* best, float deltaTime) {
    // A requested cut stays pending while there is no camera to show. Setting the active camera
    // here also keeps the change test below from starting a blend.
    if (m_cutNext && best) {
        m_cutNext = false;
        m_blending = false;
        m_blendFrom = nullptr;
        m_active = best;
    }
    if (best != m_active.Get()) {
        const bool canBlend = best && m_hasOutput && defaultBlend.style != BlendStyle::Cut &&
                              defaultBlend.time > 0.0f;
        if (canBlend) {
            if (m_blending || !m_active) {
                m_blendFrom = nullptr;  // blend on from the view as it is now
                m_fromState = m_output;
            } else {
                m_blendFrom = m_active;
                m_fromState = m_active->State();
            }
            // Copied so that edits to defaultBlend leave a running blend alone.
            m_blend = defaultBlend;
            m_blendElapsed = 0.0f;
            m_blendDuration = defaultBlend.time;
            m_blending = true;
        } else {
            m_blending = false;
        }
        m_active = best;
    }
    VirtualCamera* active = m_active.Get();
    if (!active) {
        m_blending = false;
        // The last output is kept, so a camera appearing later can blend from it.
        return;  // nothing to show: the camera keeps its own pose
    }
    if (m_blending) {
        // A source camera that went away holds its last state.
        if (const VirtualCamera* from = m_blendFrom.Get(); from && from->IsLive()) {
            m_fromState = from->State();
        }
        m_blendElapsed += deltaTime;
        // The duration is above zero, as canBlend requires it. With 0.5 s and frames of 0.1 s, the
        // first update is already at 0.2.
        const float fraction = m_blendElapsed / m_blendDuration;
        m_output = CameraState::Lerp(m_fromState, active->State(), m_blend.Weight(fraction));
        if (fraction >= 1.0f) {
            m_blending = false;
            m_blendFrom = nullptr;
        }
    } else {
        m_output = active->State();
    }
    m_hasOutput = true;
    Apply();
}

// Without a Camera component only the transform is driven.
void CameraBrain::Apply() {
    GetTransform().SetPositionAndRotation(m_output.position, m_output.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = m_output.fieldOfView;
        camera->nearClipPlane = m_output.nearClipPlane;
        camera->farClipPlane = m_output.farClipPlane;
    }
}

}  // namespace engine
