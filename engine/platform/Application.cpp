#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <csignal>

#include <unistd.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten/html5.h>
#endif

namespace engine {

namespace {

// How often a paused application looks for the window coming back.
[[maybe_unused]] constexpr Uint32 kPausedPollMs = 50;

#if defined(__EMSCRIPTEN__)

// A hidden tab (another tab shown, the browser minimised, the phone asleep) pauses the game;
// showing it again resumes. The browser stops frame callbacks while the page is hidden, so this
// must not wait for the next frame's events.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    static_cast<Application*>(user)->SetHidden(event->hidden != 0);
    return EM_FALSE;
}
#endif

// The signals that ask a process to end (a terminal closed, the system shutting down, Ctrl+C):
// each ends the game as its window closing would, with its quit handlers.
volatile std::sig_atomic_t g_quitSignal = 0;

#ifndef __EMSCRIPTEN__
constexpr int kQuitSignals[] = {SIGTERM, SIGHUP, SIGINT};
// A frame that is busy for longer than this (a huge scene being made) does not hold the
// signal back: the process ends without its quit handlers. Saved data is committed as it is
// written, so nothing is lost that the orderly quit would have kept.
constexpr unsigned kQuitGraceSeconds = 3;

void OnQuitSignal(int signal) {
    if (g_quitSignal != 0) {
        _exit(128 + signal);  // asked twice: the first request is not being heard
    }
    g_quitSignal = signal;
    alarm(kQuitGraceSeconds);
}

void OnQuitGraceOver(int) {
    _exit(128 + (g_quitSignal != 0 ? static_cast<int>(g_quitSignal) : SIGTERM));
}
#endif

}  // namespace

Application::Application(World& world, Window* window) : m_world(world), m_window(window) {
    RenderSystem& renderer = RenderSystem::Of(world);
    renderer.SetDevice(window ? &window->Device() : nullptr);
    InputSystem::Of(world);
    if (!window || window->IsOffscreen()) {
        m_fixedFrameTime = world.GetTime().FixedFrameTime();
    }
    UpdateScreen();
#ifndef __EMSCRIPTEN__
    g_quitSignal = 0;
    for (size_t i = 0; i < std::size(kQuitSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = &OnQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(kQuitSignals[i], &action, &m_previousSignals[i]);
    }
    struct sigaction grace {};
    grace.sa_handler = &OnQuitGraceOver;
    sigemptyset(&grace.sa_mask);
    sigaction(SIGALRM, &grace, &m_previousAlarm);
#endif
#if defined(__EMSCRIPTEN__)
    if (window && !window->IsOffscreen()) {
        emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
    }
#endif
}

Application::~Application() {
#ifndef __EMSCRIPTEN__
    for (size_t i = 0; i < std::size(kQuitSignals); ++i) {
        sigaction(kQuitSignals[i], &m_previousSignals[i], nullptr);
    }
    alarm(0);
    sigaction(SIGALRM, &m_previousAlarm, nullptr);
#endif
#if defined(__EMSCRIPTEN__)
    if (m_window && !m_window->IsOffscreen()) {
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    }
#endif
    if (RenderSystem* renderer = m_world.FindSystem<RenderSystem>()) {
        renderer->SetDevice(nullptr);
    }
}

void Application::UpdateScreen() {
    if (!m_window) {
        return;
    }
    Screen& screen = Screen::Of(m_world);
    screen.SetSize(m_window->DrawableSize(), m_window->Size());
    screen.SetReportedDpi(m_window->ReportedDpi());
}

void Application::SetHidden(bool hidden) {
    if (hidden == m_hidden || m_quit) {
        return;
    }
    const bool wasPaused = Paused();
    m_hidden = hidden;
    PauseChanged(wasPaused);
}

void Application::RequestQuit() {
    if (!m_quit) {
        m_quit = true;
        m_world.Quit();
    }
}

void Application::SetPaused(bool paused) {
    if (paused == m_paused) {
        return;
    }
    const bool wasPaused = Paused();
    m_paused = paused;
    PauseChanged(wasPaused);
}

void Application::PauseChanged(bool wasPaused) {
    // Focus and visibility each pause; the game hears once when the first begins and once
    // when the last ends.
    if (Paused() == wasPaused) {
        return;
    }
    // The time spent away is no frame of the game: the clock starts again on return.
    m_lastCounter = 0;
    m_world.SetGamePaused(Paused());
}

void Application::PumpEvents() {
    if (!m_window) {
        return;
    }
    InputSystem& input = InputSystem::Of(m_world);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                RequestQuit();
                break;
            case SDL_KEYDOWN:
                // Escape on a desktop, the back button on a phone.
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                    RequestQuit();
                }
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        UpdateScreen();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            default:
                input.QueueEvent(event);
                break;
        }
    }
}

bool Application::Step() {
    if (m_quit || m_world.QuitRequested()) {
        m_quit = true;
        return false;
    }
    if (m_hidden) {
        return true;  // paused: no frame until shown again
    }
    const uint64_t stepStart = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    PumpEvents();
    if (g_quitSignal != 0) {
#ifndef __EMSCRIPTEN__
        alarm(0);  // heard in time: the orderly quit follows
#endif
        Log::Info("Quitting on signal {}", static_cast<int>(g_quitSignal));
        g_quitSignal = 0;
        RequestQuit();
    }
    if (m_quit) {
        return false;
    }
    if (m_paused) {
        // Away from the player: no frame, and no spinning while waiting for the window (the
        // browser itself calls back no sooner than its next frame).
#if !defined(__EMSCRIPTEN__)
        SDL_Delay(kPausedPollMs);
#endif
        return true;
    }
    double dt = m_fixedFrameTime;
    if (dt <= 0.0) {
        const uint64_t now = SDL_GetPerformanceCounter();
        dt = m_lastCounter == 0 ? 1.0 / 60.0 : static_cast<double>(now - m_lastCounter) / frequency;
        m_lastCounter = now;
    }
    GraphicsDevice* device = m_window ? &m_window->Device() : nullptr;
    if (device) {
        device->BeginFrame(m_window->DrawableSize());
    }
    m_world.Step(dt);
    if (device) {
        device->EndFrame();
        m_window->Swap();
        if (m_finishFrames) {
            device->Finish();
        }
    }
    m_lastFrameSeconds = static_cast<double>(SDL_GetPerformanceCounter() - stepStart) / frequency;
    ++m_frames;
    if (m_world.QuitRequested()) {
        m_quit = true;
    }
    return true;
}

void Application::Pace(uint64_t frameStart) {
    const int rate = m_world.GetTime().TargetFrameRate();
    if (!m_window || m_window->IsOffscreen() || UsesFixedFrameTime() || rate <= 0) {
        return;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const uint64_t budget = static_cast<uint64_t>(frequency / rate);
    // Sleep in whole milliseconds, then yield the last fraction.
    for (;;) {
        const uint64_t elapsed = SDL_GetPerformanceCounter() - frameStart;
        if (elapsed >= budget) {
            break;
        }
        const double remainingMs = static_cast<double>(budget - elapsed) * 1000.0 / frequency;
        SDL_Delay(remainingMs > 2.0 ? static_cast<Uint32>(remainingMs - 1.0) : 0);
    }
}

void Application::Run(int64_t maxFrames, const std::function<void()>& afterEachFrame) {
    while (maxFrames < 0 || m_frames < maxFrames) {
        const uint64_t start = UsesFixedFrameTime() ? 0 : SDL_GetPerformanceCounter();
        if (!Step()) {
            break;
        }
        if (afterEachFrame) {
            afterEachFrame();
        }
        Pace(start);
    }
}

bool Application::SaveScreenshot(const std::string& path) {
    if (!m_window) {
        Log::Warning("No screenshot without a window: {}", path);
        return false;
    }
    return m_window->Device().SaveScreenshot(path);
}

}  // namespace engine
