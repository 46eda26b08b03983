#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "support/Platform.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr const char* kKey = "counter";

// The child: counts up under one key, reporting each value once its write has returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, int reportFd) {
    engine::Log::SetConsoleEnabled(false);
    engine::KeyValueStore store(folder);
    int value = store.GetInt(kKey, 0);
    for (;;) {
        ++value;
        store.SetInt(kKey, value);
        if (write(reportFd, &value, sizeof(value)) != static_cast<ssize_t>(sizeof(value))) {
            _exit(3);
        }
    }
}

std::vector<int> ReadReports(int fd) {
    std::vector<int> values;
    int value = 0;
    // Writes of one int are atomic on a pipe, so no report arrives torn.
    while (read(fd, &value, sizeof(value)) == static_cast<ssize_t>(sizeof(value))) {
        values.push_back(value);
    }
    return values;
}

TEST(KeyValueStoreKillTest, AKilledWriterLosesNothingItReported) {
    SKIP_WITHOUT_PROCESSES();
    engine::Log::SetConsoleEnabled(false);
    TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 12000);

    int stored = 0;
    int roundsWithWrites = 0;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(folder.Path(), fds[1]);
        }
        close(fds[1]);
        // Wait for the first committed write, so that a slow start (a loaded machine, the
        // sanitizer) never turns a round into one where nothing was written.
        std::vector<int> reports;
        pollfd ready{fds[0], POLLIN, 0};
        int first = 0;
        if (poll(&ready, 1, 10000) == 1 &&
            read(fds[0], &first, sizeof(first)) == static_cast<ssize_t>(sizeof(first))) {
            reports.push_back(first);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early";
        for (int value : ReadReports(fds[0])) {
            reports.push_back(value);
        }
        close(fds[0]);

        const int lastReported = reports.empty() ? stored : reports.back();
        if (!reports.empty()) {
            ++roundsWithWrites;
            EXPECT_EQ(reports.front(), stored + 1)
                << "the child did not start from the saved value";
        }

        engine::LogCapture log;
        engine::KeyValueStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
        stored = store.GetInt(kKey, 0);
        ASSERT_TRUE(stored == lastReported || stored == lastReported + 1)
            << "stored " << stored << ", last reported " << lastReported;
    }
    // The test means nothing if the children never got to write.
    EXPECT_GT(roundsWithWrites, 10);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos);
    }
}

}  // namespace
