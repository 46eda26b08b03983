#pragma once
#include "engine/core/World.h"
#include "engine/platform/Window.h"

#include <csignal>
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// Runs a world frame by frame on a window, an offscreen window, or nothing at all.
//
//   engine::World world;                       // ... build the scene ...
//   auto window = engine::Window::Create({}, &error);      // or {.offscreen = true}, or none
//   engine::Application app(world, window.get());          // null window: null renderer
//   app.Run();                                 // or: while (app.Step()) {} (browser: one Step per
//   callback) app.SaveScreenshot("shot.png");
//
// Each Step: window events (quit, Escape, resize) and input are queued, the frame target is
// bound, world.Step(dt) runs its whole frame (Render, then RenderUI, then RenderDebug draw
// into the target in that order), the target goes to the window and is swapped. A quit
// request (window closed, Escape, or world.Quit() from the game) calls world.Quit(), which
// runs the application-quit handlers, and ends the loop after that frame. SIGTERM, SIGHUP and
// SIGINT ask for the same quit while an Application lives; a frame still busy 3 s after the
// signal (or a second signal) ends the process at once, with status 128 + the signal.
//
// Frame time: real time between steps for a window; the world's fixed frame time (1/60 s)
// for headless and offscreen runs, so they repeat exactly. Run() paces a window to the
// world's target frame rate (-1: as fast as vsync allows); Step itself never waits.
class Application {
public:
    Application(World& world, Window* window);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // One frame; false once the application is quitting (no frame is run then).
    bool Step();
    // Steps until quit, or until maxFrames frames have run (-1: no limit); afterEachFrame, when
    // set, runs after every frame that ran (before the pause that paces the next one).
    void Run(int64_t maxFrames = -1, const std::function<void()>& afterEachFrame = {});
    bool Running() const { return !m_quit; }
    // True between the window losing focus or being minimised (a phone sending the game to
    // the background), or the web page being hidden, and getting it back. The world's
    // application-pause handlers run at both ends; no frame runs in between, and the first
    // frame after is an ordinary one.
    bool Paused() const { return m_paused || m_hidden; }
    int64_t FramesRun() const { return m_frames; }

    // Frame time for every step instead of the measured one (0 or less: measure).
    void SetFixedFrameTime(double seconds) { m_fixedFrameTime = seconds; }
    bool UsesFixedFrameTime() const { return m_fixedFrameTime > 0.0; }

    // Real seconds the last Step took, from its events to the swap; pacing is not included.
    double LastFrameSeconds() const { return m_lastFrameSeconds; }
    // Waits for the GPU to finish each frame before the frame counts as done, so that the
    // frame time includes the drawing (software GL may still be drawing after the swap).
    void SetFinishFrames(bool finish) { m_finishFrames = finish; }

    // PNG of the last frame; false with a logged warning in a run without a window.
    bool SaveScreenshot(const std::string& path);

    World& GetWorld() { return m_world; }
    Window* GetWindow() { return m_window; }

    // The page is hidden (true) or shown again (false), as the web build hears from the
    // page's visibility events: pauses the game like a lost focus does, and resumes it.
    void SetHidden(bool hidden);
    bool Hidden() const { return m_hidden; }

private:
    void PumpEvents();
    void RequestQuit();
    void SetPaused(bool paused);
    void PauseChanged(bool wasPaused);
    void UpdateScreen();
    void Pace(uint64_t frameStart);

    World& m_world;
    Window* m_window;
    double m_fixedFrameTime = 0.0;
    uint64_t m_lastCounter = 0;
    bool m_quit = false;
    bool m_paused = false;
#ifndef __EMSCRIPTEN__
    struct sigaction m_previousSignals[3]{};
    struct sigaction m_previousAlarm {};
#endif
    bool m_finishFrames = false;
    bool m_hidden = false;
    int64_t m_frames = 0;
    double m_lastFrameSeconds = 0.0;
};

}  // namespace engine
