#pragma once
#include "app/CommandLine.h"

#include <functional>
#include <memory>
#include <ostream>

namespace engine {
class Application;
}

namespace app {

class GameSession;
class RunObserver;

// The exit status of a run that played but could not save the player's progress.
constexpr int kExitNotSaved = 3;

// One run of the game, stepped by whoever drives the frames: Run's loop on the desktop, the
// browser's frame callback on the web.
//
//   int exitCode = 0;
//   auto runner = Runner::Start(options, exitCode);   // null: the reason is printed
//   while (runner->Step()) {}
//   exitCode = runner->Finish();
class Runner {
public:
    static std::unique_ptr<Runner> Start(const Options& options, int& exitCode);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // One frame with its observation; false once the game quits or the frame count is done.
    bool Step();
    // Quits the world if it still runs, prints the frame statistics, writes the screenshot;
    // returns the exit code.
    int Finish();

    engine::Application& GetApplication();
    // What to run after every frame of Application::Run (empty when nothing observes).
    std::function<void()> AfterFrame();

private:
    explicit Runner(const Options& options);
    void AfterEachFrame();
    // The scenes the first frame did not need are read once it is shown (or at the end of a
    // run that showed none), unless the run ends there; false when one does not load, and the
    // run ends with status 1.
    bool LoadRemainingScenes();

    Options m_options;
    bool m_remainingScenesRead = false;
    int m_failedExitCode = 0;
    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<RunObserver> m_observer;
};

// Runs the game as the options say and returns the process exit code.
int Run(const Options& options);
// --check-assets: every asset file under the assets folder, each fault on a line of its own.
int CheckAssets(const Options& options, std::ostream& out);

}  // namespace app
