#pragma once
#include "engine/camera/ImpulseSignal.h"
#include "engine/core/World.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class CameraBrain;
class ImpulseListener;
class VirtualCamera;

// The camera step of the frame (after the AfterUpdate hooks): every active virtual camera follows
// its targets, every brain shows the best one, and impulse listeners add the running shakes.
class CameraSystem : public WorldSystem {
public:
    explicit CameraSystem(World& world);

    void UpdateCamera() override;

    // The active virtual camera of highest priority; on a tie, the one enabled last.
    VirtualCamera* HighestPriorityCamera() const;

    // The sum of the running impulses now.
    glm::vec3 ImpulseAt() const { return ImpulseAt(m_impulseTime); }
    glm::vec3 ImpulseAt(double time) const;
    size_t RunningImpulseCount() const { return m_impulses.size(); }
    void AddImpulse(const ImpulseSignal& signal, const glm::vec3& velocity);

    uint64_t Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);
    void Add(ImpulseListener& listener);
    void Remove(ImpulseListener& listener);

private:
    struct RunningImpulse {
        ImpulseSignal signal;
        glm::vec3 velocity;
        double start;
    };

    World& m_world;
    std::vector<VirtualCamera*> m_cameras;
    std::vector<CameraBrain*> m_brains;
    std::vector<ImpulseListener*> m_listeners;
    std::vector<RunningImpulse> m_impulses;
    double m_impulseTime = 0.0;
    uint64_t m_nextActivation = 0;
};

}  // namespace engine
