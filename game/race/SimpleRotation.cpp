/*
 * Turns the object every frame while canRotate holds; the cached angles and quaternion start
 * matched, zero with identity.
 */
#include "game/race/SimpleRotation.h"

#include "engine/math/Euler.h"

void SimpleRotation::Update() {
    if (canRotate) {
        if (rotationOverTime != m_turnEuler) {
            m_turnEuler = rotationOverTime;
            m_turn = engine::EulerToQuat(rotationOverTime);
        }
        GetTransform().Rotate(m_turn, rotationSpace);
    }
}
