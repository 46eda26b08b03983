#pragma once
#include "engine/core/Component.h"

// Gives its object a random offset once, before its first frame, and then removes itself:
// copies of one decoration end up scattered without being placed by hand.
class TransformShifter : public engine::Component {
public:
    bool shiftOnStart = true;        // shift before the first frame
    bool autoDestroyOnshift = true;  // remove this component after that shift

    // Applies the offset at once; may also be called from outside.
    virtual void Shift() = 0;

    void Start() override;
};
