#pragma once
#include "game/generation/IGenerativeVariable.h"

namespace GOAP {

// An int that is a constant or a draw from ConstantMin up to but excluding ConstantMax.
class IntGenerative : public IGenerativeVariable<int> {
public:
    enum class DisplayMode : int { Constant = 0, RandomBetweenTwoConstants = 1 };

    IntGenerative() = default;
    explicit IntGenerative(int constant);
    IntGenerative(int constantMin, int constantMax);

    void SetValue(int newValue) override { value = newValue; }
    int GenerateValue() override;
    int GetMaxValue() const override;
    int GetMinValue() const override;
    int GetValue() const { return value; }
    operator int() const { return value; }

    DisplayMode Mode = DisplayMode::Constant;

private:
    int value = 0;

public:
    int Constant = 0;
    int ConstantMax = 0;
    int ConstantMin = 0;
};

}  // namespace GOAP
