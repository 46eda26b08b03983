#pragma once
// The engine's core: scene objects, transforms, components, scenes, the frame loop, time,
// routines, events, the random generator and the log.
//
//   engine::World world;
//   auto& manager = world.CreateObject("Manager").AddComponent<MyManager>();
//   world.Step(1.0 / 60.0);  // one frame
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
