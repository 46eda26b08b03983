#pragma once

namespace GOAP {

// A value a designer sets either as a constant or as a range to draw from.
template <class T>
class IGenerativeVariable {
public:
    virtual ~IGenerativeVariable() = default;
    virtual void SetValue(T value) = 0;
    virtual T GenerateValue() = 0;
    virtual T GetMaxValue() const = 0;
    virtual T GetMinValue() const = 0;
};

}  // namespace GOAP
