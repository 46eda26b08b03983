/*
 * Runs the game binary as a separate process with its built-in player and judges it by what it
 * leaves behind: the exit status, a report with one JSON object per line, the printed level
 * sequence, the saved level and the analytics log. Each test passes paths in its own temporary
 * folder to the game and reads the results once the process has ended. The races cover levels 1 to
 * 23, and the sequence test ties that range to the template files on disk, so a template those
 * levels miss fails there.
 */
#include "engine/storage/Storage.h"
#include "support/Platform.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The arguments go through the shell, so a caller may add a redirection, and a path with spaces
// would be split. Since `2>&1` comes last, such a redirection takes the error output along. A
// shell that does not exit normally gives -1, which no test takes for success.
int RunGame(const std::string& args) {
    const std::string command = std::string(MONORIDE_BINARY) + " " + args + " 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty list, which the callers' size checks catch. A line
// that is not valid JSON throws and fails the test.
std::vector<nlohmann::json> ReadReport(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// Returns file names without folder and extension, the form in which the sequence printer is
// expected to name them.
std::set<std::string> LevelTemplates() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("assets/levels")) {
        if (entry.path().extension() == ".json") {
            names.insert(entry.path().stem().string());
        }
    }
    return names;
}

// A first level and a count, not a last level: {9, 8} stands for levels 9 to 16.
struct Stretch {
    int firstLevel;
    int levels;
};

// The built-in player finishes every level template: levels 1 to 23 play each of them at
// least once (the first pass is in list order, a special level comes every fifth level).
class EveryLevelFinishes : public ::testing::TestWithParam<Stretch> {};

TEST_P(EveryLevelFinishes, TheBuiltInPlayerWinsEachLevel) {
    SKIP_WITHOUT_PROCESSES();
    const Stretch stretch = GetParam();
    const TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    const auto report = folder / "report.jsonl";
    ASSERT_EQ(
        RunGame("--headless --autoplay --seed 3 --level " + std::to_string(stretch.firstLevel) +
                " --levels " + std::to_string(stretch.levels) + " --data-dir " + folder.string() +
                " --report " + report.string()),
        0);
    const std::vector<nlohmann::json> lines = ReadReport(report);
    ASSERT_EQ(lines.size(), static_cast<size_t>(stretch.levels));
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json& line = lines[i];
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["level"], stretch.firstLevel + static_cast<int>(i));
        EXPECT_EQ(line["result"], "win");
        EXPECT_GE(line["seat"].get<int>(), 1);
        EXPECT_EQ(line["riders"], 5);
        EXPECT_LT(line["time"].get<double>(), 180.0);
        // Every rider is named: seats 1, 2, ... in finishing order, then the riders still
        // riding with no seat and what is left of their way, nearest first.
        const nlohmann::json& seats = line["seats"];
        ASSERT_EQ(seats.size(), 5u);
        std::set<std::string> names;
        // Counts the seats seen so far and must equal the index while seated riders come first.
        // With three seated, index 3 is a rider still riding; a seat at index 4 would then compare
        // 3 with 4 and fail.
        int seated = 0;
        double lastLeft = 0.0;
        for (size_t r = 0; r < seats.size(); ++r) {
            const nlohmann::json& rider = seats[r];
            names.insert(rider["name"].get<std::string>());
            if (rider["seat"].is_null()) {
                const double left = rider["distance_to_finish"].get<double>();
                EXPECT_GT(left, 0.0) << "a rider still riding is short of the finish line";
                // Equal distances pass, and the start value of 0 lets the first unseated rider
                // through.
                EXPECT_GE(left, lastLeft);
                lastLeft = left;
            } else {
                EXPECT_EQ(static_cast<size_t>(seated), r) << "a seat after a rider still riding";
                EXPECT_EQ(rider["seat"], ++seated);
                EXPECT_FALSE(rider.contains("distance_to_finish"));
            }
        }
        EXPECT_EQ(names.size(), 5u);
        // Seats count from 1 and the array from 0: a line with seat 3 must find seat 3 at index 2.
        // A rider still riding has null there, so the line's own seat must belong to a finisher.
        EXPECT_EQ(line["seat"], seats[line["seat"].get<int>() - 1]["seat"]);
    }
    engine::KeyValueStore store(folder);
    // The saved number is the next level to play, 9 after levels 1 to 8. A store without the key
    // returns the default 1, which fails too.
    EXPECT_EQ(store.GetInt("Level", 1), stretch.firstLevel + stretch.levels);
}

// The stretches join without a gap: 1 to 8, 9 to 16 and 17 to 23.
INSTANTIATE_TEST_SUITE_P(Levels, EveryLevelFinishes,
                         ::testing::Values(Stretch{1, 8}, Stretch{9, 8}, Stretch{17, 7}),
                         [](const ::testing::TestParamInfo<Stretch>& info) {
                             return "FromLevel" + std::to_string(info.param.firstLevel);
                         });

TEST(AutoplayTest, TheBuiltInPlayerRidesLikeAPersonAndTheRideRepeatsForASeed) {
    SKIP_WITHOUT_PROCESSES();
    // It knocks into an obstacle now and then, still finishes every level, and a seed plays
    // the same ride again, knocks and all.
    const TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    std::vector<nlohmann::json> runs[2];
    for (int run = 0; run < 2; ++run) {
        // Each run gets a fresh data folder, so nothing saved by the first can influence the
        // second.
        const auto data = folder / ("data" + std::to_string(run));
        const auto report = folder / ("report" + std::to_string(run) + ".jsonl");
        ASSERT_EQ(RunGame("--headless --autoplay --seed 7 --level 2 --levels 4 --data-dir " +
                          data.string() + " --report " + report.string()),
                  0);
        runs[run] = ReadReport(report);
    }
    ASSERT_EQ(runs[0].size(), 4u);
    // Counting the first run is enough, as both reports must be equal in the end.
    int knocks = 0;
    for (const nlohmann::json& line : runs[0]) {
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["result"], "win");
        for (const nlohmann::json& rider : line["seats"]) {
            if (rider["name"] == "Player") {
                EXPECT_FALSE(rider["finish_time"].is_null());
                knocks += rider["obstacle_hits"].get<int>();
            }
        }
    }
    EXPECT_GE(knocks, 1) << "not a perfect ride";
    // Compares the complete reports, so times and distances must match exactly, not just the
    // results.
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(AutoplayTest, TheFirstTwentyThreeLevelsCoverEveryTemplate) {
    SKIP_WITHOUT_PROCESSES();
    // Which template each level gets needs no race: the sequence printer tells.
    const TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    const auto listing = folder / "sequence.txt";
    ASSERT_EQ(RunGame("--print-level-sequence 1-23 > " + listing.string()), 0);
    std::set<std::string> seen;
    std::ifstream in(listing);
    int level = 0;
    std::string name;
    // Reads pairs of level number and template name, and stops at the first text that does not
    // fit.
    while (in >> level >> name) {
        seen.insert(name);
    }
    // The sets must match both ways: a template that is never played fails, and so does a printed
    // name without a file.
    EXPECT_EQ(seen, LevelTemplates());
}

TEST(AutoplayTest, SavedLevelAdvancesAcrossARestart) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    const std::string common = " --headless --autoplay --seed 5 --data-dir " + folder.string();
    ASSERT_EQ(RunGame("--level 1 --levels 2" + common), 0);
    // Without `--level` the run has to continue from the save: the first run plays levels 1 and 2
    // and saves 3, this one plays 3 and saves 4.
    ASSERT_EQ(RunGame("--levels 1" + common), 0);
    engine::KeyValueStore store(folder);
    EXPECT_EQ(store.GetInt("Level", 1), 4);
    // Each level reported its start and its finish.
    std::ifstream analytics(folder / "analytics.jsonl");
    int starts = 0;
    int finishes = 0;
    std::string line;
    while (std::getline(analytics, line)) {
        const nlohmann::json event = nlohmann::json::parse(line);
        starts += event["event"] == "level_start" ? 1 : 0;
        finishes += event["event"] == "level_finish" ? 1 : 0;
    }
    // Two levels from the first run and one from the second, so the log has to keep its earlier
    // lines across the restart.
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(finishes, 3);
}

}  // namespace
