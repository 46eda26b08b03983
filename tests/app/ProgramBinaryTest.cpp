#include "support/Platform.h"
#include "support/ReadFile.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Launch {
    int loaded = -1;
    int refused = -1;
    int stored = -1;
    std::string picture;
};

// One launch drawing a few frames offscreen with the data folder `data`: what it did with the
// kept program binaries (from --frame-stats), and the picture it drew.
Launch Launched(const TempFolder& temp, const fs::path& data, const std::string& name) {
    const fs::path png = temp / (name + ".png");
    std::string output;
    const int status = RunBinary("--headless --frames 5 --seed 3 --frame-stats --screenshot " +
                                     png.string() + " --data-dir " + data.string(),
                                 &output);
    EXPECT_EQ(status, 0) << output;
    Launch launch;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("\"program_binaries\"") != std::string::npos) {
            const auto binaries = nlohmann::json::parse(line)["program_binaries"];
            launch.loaded = binaries.value("loaded", -1);
            launch.refused = binaries.value("refused", -1);
            launch.stored = binaries.value("stored", -1);
        }
    }
    EXPECT_GE(launch.stored, 0) << output;
    launch.picture = ReadFile(png);
    return launch;
}

// A second launch reads the linked programs back instead of compiling them and draws the same;
// a kept binary that is damaged or cut short is refused, compiled again and replaced.
TEST(ProgramBinaryTest, KeptBinariesDrawTheSameAndDamagedOnesAreBuiltAgain) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    const fs::path data = temp / "data";
    const Launch first = Launched(temp, data, "first");
    if (first.stored == 0) {
        GTEST_SKIP() << "this driver offers no program binaries";
    }
    EXPECT_EQ(first.loaded, 0);
    ASSERT_FALSE(first.picture.empty());
    // Kept like the rest of the data folder: for the owner only.
    EXPECT_EQ(fs::status(data / "shaders").permissions() & fs::perms::all, fs::perms::owner_all);
    for (const auto& entry : fs::directory_iterator(data / "shaders")) {
        EXPECT_EQ(entry.status().permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write)
            << entry.path();
    }

    const Launch second = Launched(temp, data, "second");
    EXPECT_EQ(second.loaded, first.stored);
    EXPECT_EQ(second.stored, 0);
    EXPECT_EQ(second.refused, 0);
    EXPECT_EQ(second.picture, first.picture);

    const struct {
        const char* what;
        bool cutShort;
    } damages[] = {{"garbage", false}, {"cut short", true}};
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        int files = 0;
        for (const auto& entry : fs::directory_iterator(data / "shaders")) {
            ++files;
            const auto size = static_cast<std::streamoff>(entry.file_size());
            if (damage.cutShort) {
                fs::resize_file(entry.path(), static_cast<uintmax_t>(size) / 2);
                continue;
            }
            // Past the header: the bytes the driver reads.
            std::fstream file(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
            for (std::streamoff at = 24; at < size; at += 7) {
                file.seekp(at);
                file.put('\x5a');
            }
        }
        EXPECT_EQ(files, first.stored);
        const Launch again = Launched(temp, data, "damaged");
        EXPECT_EQ(again.refused, first.stored);
        EXPECT_EQ(again.stored, first.stored);
        EXPECT_EQ(again.picture, first.picture);
        EXPECT_EQ(Launched(temp, data, "mended").loaded, first.stored);
    }
}

}  // namespace
