#pragma once
// The engine's maths in its conventions (left-handed, y up, z forward, degrees):
// Euler angles and look rotations, vector and rotation helpers, colours, float curves and
// gradients.
//
//   glm::quat q = engine::EulerToQuat({0, 90, 0});           // face +x
//   float a = engine::SignedAngle(fwd, right, {0, 1, 0});    // +90
//   engine::FloatCurve ease{{0, 0}, {1, 10}};                // 5 at 0.5
//   engine::Color c = *engine::Color::FromHex("#FF8000");
#include "engine/math/Color.h"
#include "engine/math/Euler.h"
#include "engine/math/FloatCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Ray.h"
#include "engine/math/VectorMath.h"
