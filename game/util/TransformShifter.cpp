#include "game/util/TransformShifter.h"

#include "engine/core/World.h"

void TransformShifter::Start() {
    // Without the start-up shift the shifter stays, so that code can call Shift later.
    if (!shiftOnStart) {
        return;
    }
    Shift();
    if (autoDestroyOnshift) {
        GetWorld().Destroy(*this);
    }
}
