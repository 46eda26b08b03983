#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/spline/SplinePath.h"

namespace engine {

// Carries its object along a path: every frame (in Update) the distance grows by speed x
// frame time, and the object is placed on the path there, turned to face along it. It stops
// at the end of the path (no wrap-around) and raises OnEndReached once on arrival.
//
//   auto& follower = rider.AddComponent<SplineFollower>();
//   follower.spline = &trackPath;
//   follower.SetSpeed(12.0f);           // units per second
//   follower.SetDistance(follower.Distance() - 0.1f);  // knocked back
class SplineFollower : public Component {
public:
    Handle<SplinePath> spline;
    float followSpeed = 0.0f;   // units per second along the path; negative goes back
    bool follow = true;         // off: the follower holds its distance
    bool applyRotation = true;  // face along the path
    // Where a follower made from data starts (a finish marker sits at the end of its path);
    // a distance set in code before the follower wakes wins over it.
    float startDistance = 0.0f;

    float Speed() const { return followSpeed; }
    void SetSpeed(float speed) { followSpeed = speed; }
    void StartFollowing() { follow = true; }
    void StopFollowing() { follow = false; }
    // Distance along the path; writing it places the object at once (clamped to the path).
    float Distance() const { return m_distance; }
    void SetDistance(float distance);
    bool AtEnd() const;

    // Puts the object where the follower's distance says (also done every frame).
    void ApplyPose();

    Event<> OnEndReached;

    void Awake() override {
        if (!m_distanceSet) {
            m_distance = startDistance;
        }
    }
    void Start() override { ApplyPose(); }
    void Update() override;

private:
    float m_distance = 0.0f;
    bool m_distanceSet = false;
    bool m_atEnd = false;
};

}  // namespace engine
