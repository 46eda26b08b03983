#pragma once
// The window, the GL context and the main loop.
//
//   std::string error;
//   auto window = engine::Window::Create({.offscreen = headlessScreenshot}, &error);
//   engine::Application app(world, window.get());  // no window: null renderer, fixed frames
//   app.Run(maxFrames);                           // or one app.Step() per browser frame
//   app.SaveScreenshot("last-frame.png");
#include "engine/core/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
