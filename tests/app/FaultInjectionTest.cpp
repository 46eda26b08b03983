#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/SaveWarning.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/storage/Storage.h"
#include "game/level/LevelManager.h"
#include "support/Platform.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

class FaultInjectionTest : public ::testing::Test {
protected:
    FaultInjectionTest() { engine::Log::SetConsoleEnabled(false); }
    ~FaultInjectionTest() override {
        engine::KeyValueStore::InjectWriteFailures(SQLITE_OK);
        engine::Log::SetConsoleEnabled(true);
    }

    std::unique_ptr<app::GameSession> Start(int levels) {
        app::Options options;
        options.headless = true;
        options.autoplay = true;
        options.levels = levels;
        options.seed = 3;
        options.dataDir = data.Path().string();
        std::string error;
        int exitCode = 0;
        auto session = app::GameSession::Create(options, error, exitCode);
        EXPECT_TRUE(session) << error;
        return session;
    }
    static void StepUntil(app::GameSession& session, int finishedLevels) {
        engine::Application& application = session.GetApplication();
        for (int i = 0; i < 60 * 400 && application.Running() &&
                        session.Director()->LevelsFinished() < finishedLevels;
             ++i) {
            application.Step();
        }
    }
    int SavedLevel() const {
        engine::KeyValueStore reader(data.Path());
        return reader.GetInt("Level", 1);
    }

    TempFolder data;
    engine::LogCapture log;
};

// The disk fills up during a run: the player is told once, on screen, that progress cannot be
// saved; the run plays on with its progress; and once the disk takes writes again, the next
// win saves everything.
TEST_F(FaultInjectionTest, AFullDiskIsToldOnceAndTheNextWriteThatWorksSavesTheProgress) {
    auto session = Start(3);
    ASSERT_TRUE(session);
    engine::KeyValueStore::InjectWriteFailures(SQLITE_FULL);
    // The first frames already save (the skins): the line shows at once.
    session->GetApplication().Run(10);
    auto* warning = session->GetWorld().FindObjectOfType<app::SaveWarning>(true);
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->Visible()) << "shown at the first write that failed";
    StepUntil(*session, 2);
    EXPECT_EQ(log.Count(app::SaveWarning::kMessage), 1u) << "told once for two failed wins";
    EXPECT_EQ(SavedLevel(), 1) << "the full disk kept nothing";
    EXPECT_EQ(session->Store().GetInt("Level", 1), 3) << "the run keeps its progress";

    engine::KeyValueStore::InjectWriteFailures(SQLITE_OK);
    StepUntil(*session, 3);
    EXPECT_EQ(SavedLevel(), 4) << "the first write that works saves the progress";
    EXPECT_TRUE(session->Store().IsPersistent());
    EXPECT_EQ(log.Count(app::SaveWarning::kMessage), 1u);
    // The line goes once saving works again.
    session->GetApplication().Step();
    EXPECT_FALSE(warning->Visible());
}

// A data folder that cannot be made at all: the player is told at the start.
TEST_F(FaultInjectionTest, AFolderThatCannotBeWrittenIsToldAtTheStart) {
    const std::filesystem::path blocker = data / "not-a-folder";
    std::FILE* file = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    app::Options options;
    options.headless = true;
    options.frames = 5;
    options.dataDir = (blocker / "monoride").string();
    std::string error;
    int exitCode = 0;
    auto session = app::GameSession::Create(options, error, exitCode);
    ASSERT_TRUE(session) << error;
    session->GetApplication().Run(5);
    auto* warning = session->GetWorld().FindObjectOfType<app::SaveWarning>(true);
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->Visible());
    EXPECT_FALSE(session->Store().IsPersistent());
    // It stays for as long as nothing can be saved, not for a few seconds.
    session->GetApplication().Run(60 * 10);
    EXPECT_TRUE(warning->Visible());
}

// The line stays on screen, so fingers on it go through to the game: a press on it starts the
// level as a press anywhere else does.
TEST_F(FaultInjectionTest, APressOnTheLineStartsTheLevel) {
    SKIP_WITHOUT_OPENGL();
    app::Options options;
    options.headless = true;
    // Drawn offscreen, so that the screen has its size and the line its place.
    options.screenshot = (data / "unused.png").string();
    options.windowSize = std::make_pair(270, 480);
    options.dataDir = (data / "missing-parent-file").string();
    std::FILE* file = std::fopen(options.dataDir.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    options.dataDir += "/monoride";
    std::string error;
    int exitCode = 0;
    auto session = app::GameSession::Create(options, error, exitCode);
    ASSERT_TRUE(session) << error;
    engine::Application& application = session->GetApplication();
    application.Run(150);  // the ready screen has faded in
    auto* warning = session->GetWorld().FindObjectOfType<app::SaveWarning>(true);
    ASSERT_NE(warning, nullptr);
    ASSERT_TRUE(warning->Visible());
    auto* levels = Devavuzavez::Core::LevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->LevelState(), Devavuzavez::Core::LevelManager::LevelStateType::NotPlaying);
    const glm::vec2 size(engine::Screen::Of(session->GetWorld()).Size());
    // Pixels from the bottom-left: the middle of the line near the bottom edge.
    auto& input = engine::InputSystem::Of(session->GetWorld());
    input.QueueTouch(0, engine::TouchPhase::Began, {size.x * 0.5f, size.y * 0.04f});
    for (int i = 0; i < 5; ++i) {
        application.Step();
    }
    EXPECT_EQ(levels->LevelState(), Devavuzavez::Core::LevelManager::LevelStateType::Playing);
    input.QueueTouch(0, engine::TouchPhase::Ended, {size.x * 0.5f, size.y * 0.04f});
    application.Step();
}

// Nothing written is never reported as written: a full device fails the run with one line.
TEST_F(FaultInjectionTest, AReportOrScreenshotThatCannotBeWrittenFailsTheRun) {
    SKIP_WITHOUT_PROCESSES();
    const std::string dataDir = " --data-dir " + data.Path().string();
    struct Case {
        const char* args;
        const char* line;
    };
    for (const Case c : {Case{"--headless --autoplay --levels 1 --report /dev/full",
                              "monoride: could not write the report /dev/full"},
                         Case{"--headless --frames 3 --screenshot /dev/full",
                              "monoride: could not write the screenshot /dev/full"}}) {
        SCOPED_TRACE(c.args);
        std::string output;
        EXPECT_EQ(RunBinary(std::string(c.args) + dataDir, &output), 1);
        EXPECT_NE(output.find(c.line), std::string::npos) << output;
    }
}

}  // namespace
