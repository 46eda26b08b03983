#include "game/race/SimpleRotation.h"

void SimpleRotation::Update() {
    if (canRotate) {
        GetTransform().Rotate(rotationOverTime, rotationSpace);
    }
}
