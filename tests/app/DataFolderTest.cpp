#include "engine/storage/Storage.h"
#include "support/Platform.h"
#include "support/ReadFile.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

int SavedLevel(const std::filesystem::path& folder) {
    engine::KeyValueStore store(folder);
    return store.GetInt("Level", 1);
}

// Two games on one data folder: the second is told at once and plays nothing, so the first
// one's wins are never written over with an older level, while it plays or after.
TEST(DataFolderTest, ASecondGameOnTheSameFolderIsRefusedAndTheSavedLevelNeverGoesDown) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    const std::filesystem::path data = temp / "data";
    const std::string dataDir = " --data-dir " + data.string();
    int firstExit = -1;
    std::thread first(
        [&] { firstExit = RunBinary("--headless --autoplay --levels 3 --seed 5" + dataDir); });
    // Once the first game plays its first level, it holds the folder.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (ReadFile(data / "analytics.jsonl").find("level_start") == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const char* second : {"--headless --autoplay --levels 1", "--headless --frames 3",
                               "--headless --frames 3 --level 1"}) {
        SCOPED_TRACE(second);
        std::string output;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(RunBinary(second + dataDir, &output), 1);
        EXPECT_NE(
            output.find("monoride: another game is running on the data folder " + data.string()),
            std::string::npos)
            << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20))
            << "told at once, not after playing";
    }
    first.join();
    EXPECT_EQ(firstExit, 0);
    EXPECT_EQ(SavedLevel(data), 4) << "the first game's three wins are kept";
    // The folder is free again once the first game is gone.
    EXPECT_EQ(RunBinary("--headless --autoplay --levels 1 --seed 5" + dataDir), 0);
    EXPECT_EQ(SavedLevel(data), 5);
}

// A run that played but could not keep the player's progress says so in its exit status
// (and one line), so that a script can tell; a run that saved exits 0.
TEST(DataFolderTest, ARunThatCouldNotSaveExitsWithStatusThree) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    {
        std::ofstream blocker(temp / "a-file");
        blocker << "x";
    }
    std::string output;
    EXPECT_EQ(RunBinary("--headless --autoplay --levels 1 --data-dir " +
                            (temp / "a-file" / "monoride").string(),
                        &output),
              3);
    EXPECT_NE(output.find("monoride: progress could not be saved: "), std::string::npos) << output;
    EXPECT_EQ(
        RunBinary("--headless --autoplay --levels 1 --data-dir " + (temp / "ok").string(), &output),
        0)
        << output;
    EXPECT_EQ(SavedLevel(temp / "ok"), 2);
}

// Whatever a run makes in the data folder (the store, its log, the analytics, the lock, the
// kept shader programs) is the player's only, whatever the umask would let other users read.
TEST(DataFolderTest, EverythingTheGameMakesThereIsTheOwnersOnly) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    const std::filesystem::path data = temp / "a" / "monoride";
    // Streamed, not concatenated: GCC -O3 takes a chain of string temporaries for an overflow.
    std::ostringstream command;
    command << "umask 022; SDL_VIDEODRIVER=offscreen " << MONORIDE_BINARY
            << " --headless --autoplay --levels 1 --data-dir " << data.string() << " --screenshot "
            << (temp / "shot.png").string() << " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.str().c_str()), 0);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp / "a")) {
        struct stat info {};
        ASSERT_EQ(lstat(entry.path().c_str(), &info), 0);
        if (S_ISDIR(info.st_mode)) {
            EXPECT_EQ(info.st_mode & 0777, 0700u) << entry.path();
        } else {
            EXPECT_TRUE(S_ISREG(info.st_mode)) << entry.path();
            EXPECT_EQ(info.st_mode & 0777, 0600u) << entry.path();
            ++files;
        }
    }
    EXPECT_GE(files, 4) << "the store, the analytics, the lock and at least one program";
}

}  // namespace
