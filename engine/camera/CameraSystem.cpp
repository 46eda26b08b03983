/*
 * Keeps lists of the enabled cameras, brains and listeners and runs them in a fixed order each
 * frame: cameras update their state, brains show the best one, then listeners receive the summed
 * shake. The lists hold plain pointers and own nothing, so each object must be removed before it
 * is destroyed. Impulses run on a clock of their own, advanced by the frame's DeltaTime, so they
 * stand still while that is zero.
 */
#include "engine/camera/CameraSystem.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {
template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Any unit vector at right angles to `axis`.
glm::vec3 Perpendicular(const glm::vec3& axis) {
    // The helper axis must not be nearly parallel to the input, or the cross product shrinks
    // towards zero and cannot be normalized. A mostly vertical axis therefore uses x instead of y.
    const glm::vec3 other = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::normalize(glm::cross(axis, other));
}
}  // namespace

CameraSystem::CameraSystem(World& world) : m_world(world) {
    m_impulses.reserve(16);
}

uint64_t CameraSystem::Add(VirtualCamera& camera) {
    if (std::find(m_cameras.begin(), m_cameras.end(), &camera) == m_cameras.end()) {
        m_cameras.push_back(&camera);
    }
    // The counter goes up even for a camera already listed, so every call returns a higher number
    // than the last, which is what settles ties in priority.
    return ++m_nextActivation;
}

void CameraSystem::Remove(VirtualCamera& camera) {
    Erase(m_cameras, &camera);
}

void CameraSystem::Add(CameraBrain& brain) {
    if (std::find(m_brains.begin(), m_brains.end(), &brain) == m_brains.end()) {
        m_brains.push_back(&brain);
    }
}

void CameraSystem::Remove(CameraBrain& brain) {
    Erase(m_brains, &brain);
}

void CameraSystem::Add(ImpulseListener& listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) == m_listeners.end()) {
        m_listeners.push_back(&listener);
    }
}

void CameraSystem::Remove(ImpulseListener& listener) {
    Erase(m_listeners, &listener);
}

VirtualCamera* CameraSystem::HighestPriorityCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : m_cameras) {
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority &&
             camera->ActivationOrder() > best->ActivationOrder())) {
            best = camera;
        }
    }
    return best;
}

void CameraSystem::AddImpulse(const ImpulseSignal& signal, const glm::vec3& velocity) {
    // Written as a negation so that a NaN duration is turned away along with zero and negative
    // ones; ImpulseAt divides by it.
    if (!(signal.duration > 0.0f)) {
        return;
    }
    m_impulses.push_back(RunningImpulse{signal, velocity, m_impulseTime});
}

glm::vec3 CameraSystem::ImpulseAt(double time) const {
    glm::vec3 sum(0.0f);
    for (const RunningImpulse& impulse : m_impulses) {
        const float local = static_cast<float>(time - impulse.start);
        const float strength = glm::length(impulse.velocity);
        // A zero velocity has no direction, and the division by strength below would fail, so it
        // is skipped here.
        if (local < 0.0f || local >= impulse.signal.duration || strength <= 0.0f) {
            continue;
        }
        // Strongest at once, fading out with the square of the time left.
        const float left = 1.0f - local / impulse.signal.duration;
        // With amplitude 1, a velocity of length 2 and half the duration gone, left is 0.5 and
        // size is 1 * 2 * 0.25 = 0.5.
        const float size = impulse.signal.amplitude * strength * left * left;
        const float phase = 6.2831853f * impulse.signal.frequency * local;
        const glm::vec3 along = impulse.velocity / strength;
        // Mostly along the impulse, with a smaller wobble across it so it reads as a shake.
        sum += along * (size * std::cos(phase)) +
               Perpendicular(along) * (0.35f * size * std::sin(1.37f * phase));
    }
    return sum;
}

void CameraSystem::UpdateCamera() {
    const TimeState& time = m_world.GetTime();
    const float deltaTime = time.DeltaTime();
    m_impulseTime += deltaTime;
    // Expired impulses leave; the list keeps its capacity.
    m_impulses.erase(std::remove_if(m_impulses.begin(), m_impulses.end(),
                                    [this](const RunningImpulse& impulse) {
                                        return m_impulseTime - impulse.start >=
                                               impulse.signal.duration;
                                    }),
                     m_impulses.end());
    // Index loops: a camera's follow may enable or disable others.
    for (size_t i = 0; i < m_cameras.size(); ++i) {
        m_cameras[i]->UpdateState(deltaTime);
    }
    // Chosen only after all updates, since those may have changed which cameras are enabled.
    VirtualCamera* best = HighestPriorityCamera();
    for (size_t i = 0; i < m_brains.size(); ++i) {
        CameraBrain* brain = m_brains[i];
        brain->ManualUpdate(best, brain->ignoreTimeScale ? time.UnscaledDeltaTime() : deltaTime);
    }
    // Brains overwrite the whole pose of their object, so a shake applied before them would be
    // lost there.
    const glm::vec3 shake = ImpulseAt(m_impulseTime);
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        m_listeners[i]->ApplyShake(shake);
    }
}

}  // namespace engine
