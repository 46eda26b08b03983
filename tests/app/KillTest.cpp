#include "engine/storage/Storage.h"
#include "support/Platform.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// The highest level the report shows as won, 0 for none.
int LastWonLevel(const std::filesystem::path& report) {
    std::ifstream in(report);
    std::string line;
    int last = 0;
    while (std::getline(in, line)) {
        // The line being written when the process died may be cut short.
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_discarded() && entry.value("result", "") == "win") {
            last = std::max(last, entry.value("level", 0));
        }
    }
    return last;
}

// Starts an autoplayed headless game on `folder` and kills it without warning `ms` after the
// start or, with `afterWin`, `ms` after its report shows a won level (the win screen).
void RunAndKill(const std::filesystem::path& folder, const std::filesystem::path& report, int ms,
                bool afterWin) {
    const std::vector<std::string> args = {MONORIDE_BINARY, "--headless",    "--autoplay",
                                           "--data-dir",    folder.string(), "--report",
                                           report.string()};
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    if (afterWin) {
        // However slow the machine, wait for the win itself rather than for a guessed time.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (LastWonLevel(report) == 0 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
}

// A phone kills apps at any moment, the win screen included: after each kill the next start
// opens no earlier level than the last one won, and the store is never set aside as broken.
TEST(KillTest, KilledAtAnyMomentTheNextStartNeverOpensAnEarlierLevel) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    const std::filesystem::path data = temp / "data";
    int lastWon = 0;
    int lastStart = 1;
    struct Kill {
        int ms;
        bool afterWin;
    };
    int run = 0;
    for (const Kill kill :
         {Kill{700, false}, Kill{0, true}, Kill{450, false}, Kill{40, true}, Kill{1100, false}}) {
        SCOPED_TRACE(testing::Message()
                     << kill.ms << " ms" << (kill.afterWin ? " after a win" : ""));
        const std::filesystem::path report = temp / ("report-" + std::to_string(run++) + ".jsonl");
        RunAndKill(data, report, kill.ms, kill.afterWin);
        lastWon = std::max(lastWon, LastWonLevel(report));
        engine::KeyValueStore store(data);
        ASSERT_TRUE(store.IsPersistent());
        const int start = store.GetInt("Level", 1);
        EXPECT_GT(start, lastWon) << "a won level was lost";
        EXPECT_GE(start, lastStart);
        lastStart = start;
    }
    EXPECT_GT(lastWon, 0) << "the runs were too short to win a level";
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos)
            << entry.path();
    }
}

}  // namespace
