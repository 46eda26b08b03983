#pragma once
#include "engine/core/Core.h"

#include <vector>

class SkinSetter;

// A set of skin setters switched together, for instance every graphic of a button.
class SkinSetterGroup : public engine::Component {
public:
    std::vector<engine::Handle<SkinSetter>> targetsSkinSetters;

    // Every skin setter on the object and its children, inactive ones included.
    void Initialize();
    virtual void Toggle() = 0;

protected:
    // Scene data that lists no setters takes those found on the object.
    void Awake() override;
};
