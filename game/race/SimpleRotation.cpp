#include "game/race/SimpleRotation.h"

#include "engine/math/Euler.h"

void SimpleRotation::Update() {
    if (canRotate) {
        if (rotationOverTime != m_turnEuler) {
            m_turnEuler = rotationOverTime;
            m_turn = engine::EulerToQuat(rotationOverTime);
        }
        // As Transform::Rotate does with the same angles.
        engine::Transform& transform = GetTransform();
        if (rotationSpace == engine::Space::Self) {
            transform.SetLocalRotation(transform.LocalRotation() * m_turn);
        } else {
            transform.SetRotation(m_turn * transform.Rotation());
        }
    }
}
