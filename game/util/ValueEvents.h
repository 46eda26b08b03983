#pragma once
#include "engine/core/Event.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace Devavuzavez::Assistance {

// Events raised with one value, for wiring scenes to listeners. They are the engine's event
// and add nothing to it.
class StringEvent : public engine::Event<const std::string&> {};
class IntEvent : public engine::Event<int> {};
class FloatEvent : public engine::Event<float> {};
class Vector2Event : public engine::Event<glm::vec2> {};
class Vector3Event : public engine::Event<glm::vec3> {};

}  // namespace Devavuzavez::Assistance
