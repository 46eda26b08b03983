#pragma once
// Virtual cameras, the brain that shows them through the real camera, and impulse shakes.
//   mainCamera.AddComponent<engine::CameraBrain>();   // next to the engine::Camera
//   auto& ride = world.CreateObject("RideCamera").AddComponent<engine::VirtualCamera>();
//   ride.follow = &cameraTarget.GetTransform();  ride.followOffset = {0, 4, -8};
//   finish.priority = 20;                              // takes over, blending over 2 s
//   source.GenerateImpulse();                          // the listener's camera shakes
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/CameraWidthFit.h"
#include "engine/camera/ImpulseListener.h"
#include "engine/camera/ImpulseSignal.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
