#pragma once
#include "engine/core/Component.h"

// The base of every rider. The race referee only keeps riders and compares them by identity;
// the riders' shared behaviour is built on top of this.
class BaseCharacterBehaviour : public engine::Component {
public:
    ~BaseCharacterBehaviour() override = default;

protected:
    BaseCharacterBehaviour() = default;
};
