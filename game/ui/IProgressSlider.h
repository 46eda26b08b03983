#pragma once

namespace Devavuzavez::Core {

// A slider whose fill can be read and written.
class IProgressSlider {
public:
    virtual ~IProgressSlider() = default;
    virtual float Fill() const = 0;
    virtual void SetFill(float value) = 0;
};

}  // namespace Devavuzavez::Core
