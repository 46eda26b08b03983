#pragma once
#include "app/AutoplayDirector.h"
#include "app/CommandLine.h"
#include "app/ProgressBar.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/data/SceneFiles.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/storage/Storage.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace app {

// Where the per-level report goes: a file, standard output, or nowhere.
class ReportSink {
public:
    explicit ReportSink(const std::string& path);
    ~ReportSink();
    ReportSink(const ReportSink&) = delete;
    ReportSink& operator=(const ReportSink&) = delete;
    bool Failed() const { return m_failed; }
    // Why a line could not be written, once one could not.
    const std::string& Error() const { return m_error; }
    void Write(const nlohmann::json& line);

private:
    std::FILE* m_file = nullptr;
    bool m_owned = false;
    bool m_failed = false;
    std::string m_error;
};

// One run of the game as the options describe it: the saved data, the window (or none), the
// world with its scenes loaded and, for autoplay or a report, the director. The executable
// steps it until it quits; the benchmarks step it level by level.
//
//   std::string error;
//   int exitCode = 0;
//   auto session = GameSession::Create(options, error, exitCode);
//   if (!session) { std::fprintf(stderr, "monoride: %s\n", error.c_str()); return exitCode; }
//   session->GetApplication().Run();
class GameSession {
public:
    // Null, with a one-line reason and the exit code to end with, when the game cannot start.
    static std::unique_ptr<GameSession> Create(const Options& options, std::string& error,
                                               int& exitCode);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::World& GetWorld() { return *m_world; }
    engine::Application& GetApplication() { return *m_application; }
    // Null unless the options asked for autoplay, a level count or a report.
    AutoplayDirector* Director() { return m_director.Get(); }
    const ReportSink& Report() const { return *m_report; }
    engine::KeyValueStore& Store() { return *m_store; }
    // Only the first scene is read before the first frame: the others are read here (the game
    // calls it once that frame is shown). False, with the faults, when one does not load; the
    // game then ends as it would had it found them at start. Later calls do nothing.
    bool LoadRemainingScenes(std::string& error);

private:
    GameSession() = default;

    // Held for the whole run, so it goes last.
    std::unique_ptr<engine::DataFolderLock> m_folderLock;
    std::unique_ptr<engine::KeyValueStore> m_store;
    std::unique_ptr<engine::PrefsBinding> m_prefs;
    std::unique_ptr<engine::AnalyticsSession> m_analytics;
    std::unique_ptr<engine::Window> m_window;
    std::unique_ptr<ReportSink> m_report;
    std::unique_ptr<ProgressBar> m_progress;
    std::unique_ptr<engine::World> m_world;
    engine::Handle<AutoplayDirector> m_director;
    std::unique_ptr<engine::Application> m_application;
    std::vector<engine::DeferredScene> m_scenesToLoad;
};

// The assets folder the options name, or the default one.
std::string AssetsFolder(const Options& options);

}  // namespace app
