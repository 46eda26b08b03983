#pragma once
#include "game/generation/IGenerativeVariable.h"

#include <glm/vec3.hpp>

namespace GOAP {

// A 3D vector that is a constant or a per-component draw (x, then y, then z, each with
// both ends included).
class Vector3Generative : public IGenerativeVariable<glm::vec3> {
public:
    enum class DisplayMode : int { Constant = 0, RandomBetweenTwoConstants = 1 };

    Vector3Generative() = default;
    explicit Vector3Generative(const glm::vec3& constant);
    Vector3Generative(const glm::vec3& constantMin, const glm::vec3& constantMax);

    void SetValue(glm::vec3 newValue) override { value = newValue; }
    glm::vec3 GenerateValue() override;
    glm::vec3 GetMaxValue() const override;
    glm::vec3 GetMinValue() const override;
    operator glm::vec3() const { return value; }

    DisplayMode Mode = DisplayMode::Constant;

private:
    glm::vec3 value{0.0f};

public:
    glm::vec3 Constant{0.0f};
    glm::vec3 ConstantMax{0.0f};
    glm::vec3 ConstantMin{0.0f};
};

}  // namespace GOAP
