/*
 * Tests the command line at two depths. The first tests call app::ParseCommandLine and
 * app::HelpText in process and look at the returned options, error text and help. The later ones
 * start the game through RunBinary and judge it by exit status and output: 2 for a refused command
 * line, 1 for unusable assets, 0 for a run that went well. Runs that keep data get a folder inside
 * a TempFolder, so state passes between runs only within one test, which the last test relies on.
 */
#include "app/CommandLine.h"
#include "engine/storage/Storage.h"
#include "support/Platform.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One refused command line, with args as the parser takes them: flags and values only, without the
// program name. The failure message prints args[0], so a case needs at least one argument.
struct BadCase {
    std::vector<std::string> args;
    const char* expected;  // part of the one-line message
};

TEST(CommandLineTest, BadFlagsAndValuesAreRefusedWithAMessage) {
    // Values come both as a separate argument and after '=', since each form can fail in its own
    // way. Several numbers sit just past a limit: 4294967296 is one more than 32 unsigned bits
    // hold, 2147483648 one more than a signed int holds, and 5-1000005 spans 1000001 levels, one
    // over the bound.
    const BadCase cases[] = {
        {{"--bogus"}, "unknown flag '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "invalid value 'ten' for --frames"},
        {{"--frames", "-1"}, "invalid value '-1' for --frames"},
        {{"--frames=12x"}, "invalid value '12x' for --frames"},
        {{"--level", "0"}, "invalid value '0' for --level"},
        {{"--seed", "4294967296"}, "invalid value '4294967296' for --seed"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"play"}, "unexpected argument 'play'"},
        {{"--data-dir="}, "invalid value '' for --data-dir"},
        {{"--window-size", "1280"}, "invalid value '1280' for --window-size"},
        {{"--window-size", "1280x"}, "invalid value '1280x' for --window-size"},
        {{"--window-size", "10x720"}, "invalid value '10x720' for --window-size"},
        {{"--window-size", "1280x720x3"}, "invalid value '1280x720x3' for --window-size"},
        {{"--exit-after", "menu"}, "invalid value 'menu' for --exit-after"},
        {{"--exit-after"}, "--exit-after needs a value"},
        {{"--frame-stats=1"}, "--frame-stats takes no value"},
        // Which of two values was meant is a guess: a flag given twice is refused.
        {{"--level", "3", "--level", "9"}, "--level is given more than once"},
        {{"--headless", "--frames=2", "--headless"}, "--headless is given more than once"},
        {{"--seed=1", "--seed", "1"}, "--seed is given more than once"},
        {{"--print-level-sequence", "0-5"}, "invalid value '0-5' for --print-level-sequence"},
        {{"--print-level-sequence", "9-3"}, "invalid value '9-3' for --print-level-sequence"},
        {{"--print-level-sequence", "1-2147483648"}, "for --print-level-sequence"},
        // Two thousand million lines is no listing anyone reads: the range is bounded.
        {{"--print-level-sequence", "1-2147483647"}, "a range of at most 1000000 levels"},
        {{"--print-level-sequence", "5-1000005"}, "a range of at most 1000000 levels"},
    };
    for (const BadCase& c : cases) {
        const app::ParseResult result = app::ParseCommandLine(c.args);
        EXPECT_FALSE(result.ok()) << c.args[0];
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
        // The message has to stay on one line, so even a newline at its very end fails the case.
        EXPECT_EQ(result.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, GoodFlagsSetTheirOptions) {
    // Mixes "--flag value" with "--flag=value" in one call, so a value taken from the wrong
    // argument would shift the options after it.
    const app::ParseResult result = app::ParseCommandLine(
        {"--headless", "--frames", "120", "--seed=7", "--level", "3", "--data-dir", "/tmp/x"});
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 120);
    EXPECT_EQ(result.options.seed, 7u);
    EXPECT_EQ(result.options.level, 3);
    EXPECT_EQ(result.options.dataDir, "/tmp/x");
    EXPECT_FALSE(result.options.debugConsole);
    EXPECT_NE(app::HelpText().find("--headless"), std::string::npos);
    EXPECT_TRUE(app::ParseCommandLine({"--debug-console"}).options.debugConsole);
    EXPECT_NE(app::HelpText().find("--debug-console"), std::string::npos);
}

// Every flag of the help stands apart from its description, however long its value name.
TEST(CommandLineTest, HelpKeepsEachFlagApartFromItsText) {
    std::istringstream help(app::HelpText());
    int flags = 0;
    for (std::string line; std::getline(help, line);) {
        // Searching backwards from position 0 can match only there, so this is a starts-with test:
        // lines that don't begin with an indented flag are passed over.
        if (line.rfind("  --", 0) != 0) {
            continue;
        }
        ++flags;
        // The search starts at 2 to step over the indentation, which is itself two spaces. In "
        // --frames N  text" the single space before N doesn't match, and the gap is found at 12.
        const size_t gap = line.find("  ", 2);
        ASSERT_NE(gap, std::string::npos) << line;
        // Text has to follow the gap; trailing spaces alone would satisfy the check above.
        EXPECT_NE(line.find_first_not_of(' ', gap), std::string::npos) << line;
    }
    // Without a minimum count, a change in the help's indentation would leave the loop matching
    // nothing and the test passing.
    EXPECT_GT(flags, 10);
}

TEST(CommandLineTest, TimingFlagsSetTheirOptionsAndAreInTheHelp) {
    // Only the exit event differs between the cases; window size and frame statistics are the same
    // in each, so the loop holds their expected values.
    struct Case {
        std::vector<std::string> args;
        app::ExitAfter exitAfter;
    };
    const Case cases[] = {
        {{"--window-size", "1280x720", "--frame-stats"}, app::ExitAfter::Never},
        {{"--window-size=1280x720", "--frame-stats", "--exit-after", "first-frame"},
         app::ExitAfter::FirstFrame},
        {{"--frame-stats", "--window-size", "1280x720", "--exit-after=ready"},
         app::ExitAfter::Ready},
    };
    for (const Case& c : cases) {
        const app::ParseResult result = app::ParseCommandLine(c.args);
        ASSERT_TRUE(result.ok()) << result.error;
        EXPECT_TRUE(result.options.frameStats);
        EXPECT_EQ(result.options.windowSize, std::make_pair(1280, 720));
        EXPECT_EQ(result.options.exitAfter, c.exitAfter);
    }
    // An empty argument list gives the defaults; windowSize then holds no value, rather than some
    // standard size.
    const app::Options defaults = app::ParseCommandLine({}).options;
    EXPECT_FALSE(defaults.frameStats);
    EXPECT_FALSE(defaults.windowSize);
    EXPECT_EQ(defaults.exitAfter, app::ExitAfter::Never);
    for (const char* flag : {"--window-size WxH", "--frame-stats", "--exit-after EVENT"}) {
        EXPECT_NE(app::HelpText().find(flag), std::string::npos) << flag;
    }
}

TEST(CommandLineTest, TheExecutableExitsTwoOnABadFlagAndZeroOnAShortHeadlessRun) {
    SKIP_WITHOUT_PROCESSES();
    std::string output;
    EXPECT_EQ(RunBinary("--no-such-flag", &output), 2);
    EXPECT_NE(output.find("unknown flag"), std::string::npos);
    EXPECT_EQ(RunBinary("--frames 3 --frames 4", &output), 2);
    EXPECT_NE(output.find("--frames is given more than once"), std::string::npos);
    EXPECT_EQ(RunBinary("--help", &output), 0);
    EXPECT_NE(output.find("Usage: monoride"), std::string::npos);
    const TempFolder data;
    EXPECT_EQ(RunBinary("--headless --frames 30 --data-dir " + data.Path().string()), 0);
}

TEST(CommandLineTest, FrameStatsTellWhenTheFirstFrameAndTheReadyScreenCame) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder data;
    // Begins with a space because it is appended directly to the value of --exit-after.
    const std::string common = " --headless --frame-stats --data-dir " + data.Path().string();
    struct Case {
        const char* exitAfter;
        bool ready;  // the ready-to-play screen was reached before quitting
    };
    for (const Case c : {Case{"ready", true}, Case{"first-frame", false}}) {
        std::string output;
        ASSERT_EQ(RunBinary(std::string("--exit-after ") + c.exitAfter + common, &output), 0)
            << output;
        // The statistics are the last line of the output.
        const size_t start = output.rfind("{\"first_frame_ms\"");
        // Stops the test here, since substr would throw on npos. The parse below runs to the end
        // of the output, so anything but white space after the statistics makes it throw too.
        ASSERT_NE(start, std::string::npos) << output;
        const nlohmann::json stats = nlohmann::json::parse(output.substr(start));
        SCOPED_TRACE(stats.dump());
        ASSERT_TRUE(stats["first_frame_ms"].is_number());
        EXPECT_GT(stats["first_frame_ms"].get<double>(), 0.0);
        if (c.ready) {
            ASSERT_TRUE(stats["ready_ms"].is_number());
            EXPECT_GE(stats["ready_ms"].get<double>(), stats["first_frame_ms"].get<double>());
        }
        // Quitting before the race: no race frame was timed.
        EXPECT_EQ(stats["race"]["frames"], 0);
    }
}

TEST(CommandLineTest, CheckAssetsPassesOnTheShippedAssetsAndNamesABrokenFile) {
    SKIP_WITHOUT_PROCESSES();
    std::string output;
    // The path is relative, so it is looked up from the working directory in which the binary
    // runs.
    EXPECT_EQ(RunBinary("--check-assets --assets assets", &output), 0) << output;
    const TempFolder temp;
    const std::filesystem::path broken = temp.Path();
    std::filesystem::create_directories(broken / "settings");
    std::FILE* file = std::fopen((broken / "settings" / "jump.json").c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("{\"type\": \"JumpSettings\",\n \"fields\": {\"JumpPower\": \"high\"}}\n", file);
    // Closing writes out the buffered text, so it has to happen before the binary reads the file.
    std::fclose(file);
    EXPECT_EQ(RunBinary("--check-assets --assets " + broken.string(), &output), 1);
    // The fault is named by the file's path inside the assets folder, then by the path of the
    // value within its JSON.
    EXPECT_NE(output.find("settings/jump.json: /fields/JumpPower"), std::string::npos) << output;
}

// A missing, empty or wrong assets folder says what is missing and exits 1, both when the game
// starts and when it is checked.
TEST(CommandLineTest, AnAssetsFolderWithoutTheGameSaysWhatIsMissing) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    const auto empty = temp / "empty";
    const auto wrong = temp / "wrong";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(wrong / "settings");
    // The stream is a temporary: it closes the file at the end of this statement, before any run
    // reads it. The file is a readable asset, so this folder fails for want of a scene, not for
    // being empty.
    std::ofstream(wrong / "settings" / "x.json")
        << R"({"type": "Template", "root": {"name": "x"}})";
    // Starting and checking can word the same fault differently: for the empty folder the start
    // reports no game scene, while the check reports no asset files.
    struct Case {
        std::filesystem::path folder;
        const char* started;
        const char* checked;
    };
    const Case cases[] = {
        {temp / "missing", "not found", "assets folder not found"},
        {empty, "no game scene", "no asset files"},
        {wrong, "no game scene", "no game scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        std::string output;
        EXPECT_EQ(RunBinary("--headless --frames 3 --data-dir " + (temp / "data").string() +
                                " --assets " + c.folder.string(),
                            &output),
                  1);
        EXPECT_NE(output.find(c.started), std::string::npos) << output;
        EXPECT_EQ(RunBinary("--check-assets --assets " + c.folder.string(), &output), 1);
        EXPECT_NE(output.find(c.checked), std::string::npos) << output;
        EXPECT_EQ(output.find("no faults"), std::string::npos) << output;
    }
}

TEST(CommandLineTest, TheLevelSequenceReachesTheLargestLevelAndStops) {
    SKIP_WITHOUT_PROCESSES();
    struct Range {
        const char* range;
        const char* lastLine;
        int lines;
    };
    // Each range ends at the largest int, where stepping a signed counter once more would overflow
    // instead of ending the loop. The last range holds 2147483647 - 2146483648 + 1 = 1000000
    // levels, exactly the most that the parser allows.
    const Range ranges[] = {
        {"2147483647-2147483647", "2147483647 ", 1},
        {"2147483646-2147483647", "2147483647 ", 2},
        {"2146483648-2147483647", "2147483647 ", 1000000},
    };
    for (const Range& r : ranges) {
        std::string output;
        ASSERT_EQ(RunBinary(std::string("--print-level-sequence ") + r.range, &output), 0)
            << r.range << ": " << output.substr(0, 300);
        std::istringstream lines(output);
        std::string line;
        std::string last;
        int count = 0;
        while (std::getline(lines, line)) {
            last = line;
            ++count;
        }
        EXPECT_EQ(count, r.lines) << r.range;
        // The space that ends lastLine makes the whole level number match, not just its first
        // digits.
        EXPECT_EQ(last.rfind(r.lastLine, 0), 0u) << r.range << ": " << last;
    }
}

TEST(CommandLineTest, TheStartLevelIsSavedAndSurvivesTheProcess) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    const std::string folder = temp.Path().string();
    ASSERT_EQ(RunBinary("--headless --frames 10 --level 7 --data-dir " + folder), 0);
    engine::KeyValueStore store{std::filesystem::path(folder)};
    // The fallback of 1 differs from 7, so a level that was not saved can't pass for a saved one.
    EXPECT_EQ(store.GetInt("Level", 1), 7);
    // A later run without --level keeps it.
    ASSERT_EQ(RunBinary("--headless --frames 10 --data-dir " + folder), 0);
    // A fresh store reads what the second run left in the folder, independent of anything the
    // first object holds.
    engine::KeyValueStore reopened{std::filesystem::path(folder)};
    EXPECT_EQ(reopened.GetInt("Level", 1), 7);
}

}  // namespace
