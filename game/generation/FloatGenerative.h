#pragma once
#include "game/generation/IGenerativeVariable.h"

namespace GOAP {

// A float that is a constant or a draw between two constants (both ends included); it
// remembers the last value it produced.
class FloatGenerative : public IGenerativeVariable<float> {
public:
    enum class DisplayMode : int { Constant = 0, RandomBetweenTwoConstants = 1 };

    FloatGenerative() = default;
    explicit FloatGenerative(float constant);
    FloatGenerative(float constantMin, float constantMax);

    void SetValue(float newValue) override { value = newValue; }
    float GenerateValue() override;
    float GetMaxValue() const override;
    float GetMinValue() const override;
    // The stored value; no new draw.
    operator float() const { return value; }

private:
    float value = 0.0f;

public:
    DisplayMode Mode = DisplayMode::Constant;
    float Constant = 0.0f;
    float ConstantMax = 0.0f;
    float ConstantMin = 0.0f;
};

}  // namespace GOAP
