#include "engine/core/Screen.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "support/Platform.h"
#include "support/TestWorld.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Application;

struct QuitCounter : engine::Component {
    int* quits;
    explicit QuitCounter(int* counter) : quits(counter) {}
    void OnGameQuit() override { ++*quits; }
};

// Records the drawing hooks and paints the top-left corner red in the UI pass, as the UI
// canvas draws with its own GL into whatever frame target is bound.
struct OverlaySystem : engine::WorldSystem {
    explicit OverlaySystem(engine::World& w) : world(w) {}
    void Render() override { hooks.push_back("Render"); }
    void RenderUI() override {
        hooks.push_back("RenderUI");
        sizeInUI = engine::Screen::Of(world).Size();
        // A clear covers the whole target unless the scissor test limits it. OpenGL counts y from
        // the bottom, so the top-left square starts at height - 10, which is 950 for a height of
        // 960. The test is switched off again so that later clears are not cut to this corner.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, sizeInUI.y - 10, 10, 10);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    void RenderDebug() override { hooks.push_back("RenderDebug"); }
    engine::World& world;
    std::vector<std::string> hooks;
    glm::ivec2 sizeInUI{0};
};

// Every application-pause call it hears, in order.
struct PauseRecorder : engine::Component {
    explicit PauseRecorder(std::vector<bool>* calls) : heard(calls) {}
    void OnGamePause(bool paused) override { heard->push_back(paused); }
    std::vector<bool>* heard;
};

class Headless : public TestWorld {};

TEST_F(Headless, StepsFixedFramesWithTheNullRenderer) {
    auto& cameraObject = Make("Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Deliberately not the screen's size, so that the check for 540 by 960 below proves the step
    // updated the camera.
    camera.SetPixelSize({100, 100});
    Application app(world, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(app.Step());
    }
    // Three steps of a sixtieth of a second make 0.05 seconds, however long they really took.
    EXPECT_NEAR(world.GetTime().GameTime(), 3.0 / 60.0, 1e-6);
    EXPECT_TRUE(engine::RenderSystem::Of(world).IsNull());
    EXPECT_EQ(camera.PixelSize(), glm::ivec2(540, 960));  // the screen's size, nothing drawn
    EXPECT_FALSE(app.SaveScreenshot("never.png"));
    EXPECT_TRUE(log.Contains("No screenshot without a window"));
}

TEST_F(Headless, GameQuitRunsQuitHandlersOnceAndEndsTheLoop) {
    int quits = 0;
    Make("Quitter").AddComponent<QuitCounter>(&quits);
    Application app(world, nullptr);
    ASSERT_TRUE(app.Step());
    world.Quit();
    EXPECT_FALSE(app.Step());
    EXPECT_FALSE(app.Running());
    EXPECT_EQ(quits, 1);
    // Once the game has quit, Run returns without another frame. The count stays at 1: the second
    // Step noticed the quit before running its frame.
    app.Run();
    EXPECT_EQ(app.FramesRun(), 1);
}

// A terminal closed (SIGHUP), a shutdown (SIGTERM) or Ctrl+C end the game as closing its
// window does: the quit handlers run, once, before the loop ends.
TEST_F(Headless, QuitSignalsRunTheQuitHandlers) {
    SKIP_WITHOUT_SIGNALS();
    for (const int signal : {SIGHUP, SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Each signal gets a new world, counter and application, so the quit of one round cannot
        // end the next.
        engine::World own;
        int quits = 0;
        own.CreateObject("Quitter").AddComponent<QuitCounter>(&quits);
        Application app(own, nullptr);
        ASSERT_TRUE(app.Step());
        // The default action of these signals would end the test process, so the application's
        // handling must already be in place here. The raise returns only after a handler has run,
        // so the next Step can see the request.
        std::raise(signal);
        EXPECT_FALSE(app.Step());
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(own.GetTime().FrameCount(), 1u);
    }
}

// A frame that does not end (a huge scene being made, say) holds no quit signal back: the
// process ends a few seconds after it, with 128 + the signal, and at once on a second one.
struct Stall : engine::Component {
    void Update() override { std::this_thread::sleep_for(std::chrono::seconds(60)); }
};

TEST(QuitSignalTest, ABusyFrameEndsSoonAfterTheSignal) {
    SKIP_WITHOUT_PROCESSES();
    // The stalled frame lasts a minute: ending with the signal's status well before that is
    // the grace at work (one signal) or the second signal heard (two).
    for (const int signals : {1, 2}) {
        SCOPED_TRACE(signals);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::World world;
            world.CreateObject("Stall").AddComponent<Stall>();
            Application app(world, nullptr);
            app.Step();
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto sent = std::chrono::steady_clock::now();
        for (int i = 0; i < signals; ++i) {
            kill(child, SIGTERM);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        int status = 0;
        pid_t done = 0;
        while ((done = waitpid(child, &status, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() - sent < std::chrono::seconds(20)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (done == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            FAIL() << "still running 20 s after SIGTERM";
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    }
}

TEST_F(Headless, AHiddenPagePausesOnceRunsNoFrameAndResumesWhereItWas) {
    std::vector<bool> calls;
    Make("Listener").AddComponent<PauseRecorder>(&calls);
    Application app(world, nullptr);
    ASSERT_TRUE(app.Step());
    const double gameTime = world.GetTime().GameTime();
    app.SetHidden(true);
    app.SetHidden(true);  // a second hide is no second pause
    EXPECT_TRUE(app.Hidden());
    for (int i = 0; i < 5; ++i) {
        // A true result means the loop should go on, not that a frame ran; FramesRun and the game
        // time tell the two apart.
        EXPECT_TRUE(app.Step());  // still running, but no frame
    }
    EXPECT_EQ(app.FramesRun(), 1);
    EXPECT_EQ(world.GetTime().GameTime(), gameTime);
    app.SetHidden(false);
    ASSERT_TRUE(app.Step());
    EXPECT_EQ(app.FramesRun(), 2);
    // The time spent hidden is not made up for: the first frame back adds one ordinary sixtieth of
    // a second.
    EXPECT_NEAR(world.GetTime().GameTime(), gameTime + 1.0 / 60.0, 1e-6);
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(Headless, RunStopsAfterMaxFrames) {
    Application app(world, nullptr);
    app.Run(5);
    EXPECT_EQ(app.FramesRun(), 5);
    EXPECT_EQ(world.GetTime().FrameCount(), 5u);
}

class Offscreen : public TestWorld {
protected:
    // The fatal assertion keeps the test body from running with a null window. One window serves
    // all the applications a test creates in turn.
    void SetUp() override {
        SKIP_WITHOUT_OPENGL();
        std::string error;
        window = engine::Window::Create({.offscreen = true}, &error);
        ASSERT_TRUE(window) << "No offscreen OpenGL context could be created: " << error;
    }
    std::unique_ptr<engine::Window> window;
};

TEST_F(Offscreen, WindowClosingQuitsBeforeTheNextFrame) {
    // SDLK_UNKNOWN is no key press here; it picks the round that sends SDL_QUIT, while the other
    // round presses Escape.
    for (SDL_Keycode key : {SDLK_UNKNOWN, SDLK_ESCAPE}) {
        engine::World own;
        int quits = 0;
        own.CreateObject("Quitter").AddComponent<QuitCounter>(&quits);
        Application app(own, window.get());
        ASSERT_TRUE(app.Step());
        SDL_Event event{};
        if (key == SDLK_UNKNOWN) {
            event.type = SDL_QUIT;
        } else {
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = key;
        }
        SDL_PushEvent(&event);
        EXPECT_FALSE(app.Step());
        EXPECT_EQ(quits, 1);
        // Still 1 after two steps, because the event is read and the quit handled before the
        // second frame would start.
        EXPECT_EQ(own.GetTime().FrameCount(), 1u);
        EXPECT_TRUE(own.QuitRequested());
    }
}

// A phone sends the game to the background by taking its focus or minimising it: the pause
// handlers run once, no frame runs while away, and the game goes on when it comes back.
TEST_F(Offscreen, LosingFocusOrMinimisingPausesUntilTheWindowComesBack) {
    struct Case {
        const char* name;
        Uint8 away;
        Uint8 back;
    };
    for (const Case c : {Case{"focus", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                         Case{"minimise", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}}) {
        SCOPED_TRACE(c.name);
        engine::World own;
        std::vector<bool> heard;
        own.CreateObject("Listener").AddComponent<PauseRecorder>(&heard);
        Application app(own, window.get());
        ASSERT_TRUE(app.Step());
        auto push = [&](Uint8 what) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = what;
            event.window.windowID = SDL_GetWindowID(window->Handle());
            // SDL copies the event into its queue, so the local variable may go out of scope right
            // after the push.
            SDL_PushEvent(&event);
        };
        push(c.away);
        push(c.away);  // told twice, paused once
        EXPECT_TRUE(app.Step());
        EXPECT_TRUE(app.Paused());
        EXPECT_TRUE(app.Step());
        EXPECT_EQ(own.GetTime().FrameCount(), 1u) << "no frame runs while away";
        push(c.back);
        // The step that reads the return event also runs a frame, which takes the count from 1 to
        // 2.
        EXPECT_TRUE(app.Step());
        EXPECT_FALSE(app.Paused());
        EXPECT_EQ(own.GetTime().FrameCount(), 2u);
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    }
}

TEST_F(Offscreen, AHiddenPageAndALostFocusTogetherPauseOnceUntilBothAreBack) {
    engine::World own;
    std::vector<bool> heard;
    own.CreateObject("Listener").AddComponent<PauseRecorder>(&heard);
    Application app(own, window.get());
    ASSERT_TRUE(app.Step());
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(window->Handle());
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&event);
    EXPECT_TRUE(app.Step());
    // Hiding and showing the page while the focus is away must neither add a pause call nor resume
    // the game. The two causes are tracked apart, and only the end of the last one resumes, so the
    // recorder hears one true and one false.
    app.SetHidden(true);
    app.SetHidden(false);
    EXPECT_TRUE(app.Paused()) << "the focus is still away";
    EXPECT_TRUE(app.Step());
    EXPECT_EQ(own.GetTime().FrameCount(), 1u);
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    EXPECT_TRUE(app.Step());
    EXPECT_FALSE(app.Paused());
    EXPECT_EQ(own.GetTime().FrameCount(), 2u);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(Offscreen, WorldThenUiThenDebugDrawIntoTheFrameTheScreenshotShows) {
    auto& overlay = world.GetSystem<OverlaySystem>();
    Make("Camera").AddComponent<engine::Camera>().backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Application app(world, window.get());
    ASSERT_TRUE(app.Step());
    EXPECT_EQ(overlay.hooks, (std::vector<std::string>{"Render", "RenderUI", "RenderDebug"}));
    EXPECT_EQ(overlay.sizeInUI, window->DrawableSize());
    // The offscreen driver reports no density: the window is taken for a phone's screen.
    EXPECT_FLOAT_EQ(engine::Screen::Of(world).Dpi(),
                    540.0f / engine::Screen::kAssumedShortSideInches);
    std::vector<uint8_t> rgba;
    glm::ivec2 size;
    ASSERT_TRUE(window->Device().ReadPixels(rgba, size));
    EXPECT_EQ(size, glm::ivec2(540, 960));
    EXPECT_EQ(rgba[0], 255);  // top-left: the UI's red
    EXPECT_EQ(rgba[2], 0);
    const size_t middle = (static_cast<size_t>(size.y / 2) * size.x + size.x / 2) * 4;
    EXPECT_EQ(rgba[middle], 0);  // the world's blue background
    EXPECT_EQ(rgba[middle + 2], 255);
}

TEST_F(Offscreen, OffscreenRunsUseTheFixedFrameTime) {
    Application app(world, window.get());
    EXPECT_TRUE(app.UsesFixedFrameTime());
    app.Run(4);
    EXPECT_NEAR(world.GetTime().GameTime(), 4.0 / 60.0, 1e-6);
    EXPECT_TRUE(app.SaveScreenshot((std::string(::testing::TempDir()) + "offscreen.png")));
    std::remove((std::string(::testing::TempDir()) + "offscreen.png").c_str());
}

}  // namespace
