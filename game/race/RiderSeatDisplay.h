#pragma once
#include "engine/core/Component.h"

// Where the player's finishing place is shown: the competition panel's adapter derives from
// this, and the player rider hands it the seat at the finish. Without one the seat is only
// kept by the rider and the race's referee.
class RiderSeatDisplay : public engine::Component {
public:
    virtual void SetPlaceText(int seat) = 0;
};
