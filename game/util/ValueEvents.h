#pragma once
#include "engine/data/SceneEvent.h"
#include "engine/physics/Collider.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace Devavuzavez::Assistance {

// Events raised with one value, for wiring scenes to listeners: their listeners can be set in
// scene data ("calls") as well as added in code. Otherwise they are the engine's event.
class StringEvent : public engine::SceneEvent<const std::string&> {};
class IntEvent : public engine::SceneEvent<int> {};
class FloatEvent : public engine::SceneEvent<float> {};
class Vector2Event : public engine::SceneEvent<glm::vec2> {};
class Vector3Event : public engine::SceneEvent<glm::vec3> {};
// Components are handed over by pointer (none when there is no collider).
class ColliderEvent : public engine::SceneEvent<engine::Collider*> {};
// The engine's physics is three-dimensional: a flat (2D) collider is one of its colliders too.
class Collider2DEvent : public engine::SceneEvent<engine::Collider*> {};
class BaseEventDataEvent : public engine::SceneEvent<const engine::ui::BaseEventData&> {};
class PointerEventDataEvent : public engine::SceneEvent<const engine::ui::PointerEventData&> {};

}  // namespace Devavuzavez::Assistance
