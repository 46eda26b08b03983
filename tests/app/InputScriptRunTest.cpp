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

// The game played by timed touches, as a person would: through the touch path, headless.
namespace {

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// Plays the script on one level and returns that level's report line.
nlohmann::json PlayLevel(const TempFolder& temp, const std::string& script, int level = 1) {
    WriteFile(temp / "play.touches", script);
    const auto report = temp / "report.jsonl";
    std::ostringstream args;
    args << "--headless --seed 2 --levels 1 --level " << level << " --data-dir "
         << (temp / "data").string() << " --input-script " << (temp / "play.touches").string()
         << " --report " << report.string();
    const int code = RunBinary(args.str());
    EXPECT_EQ(code, 0);
    std::ifstream in(report);
    std::string line;
    if (!std::getline(in, line)) {
        ADD_FAILURE() << "no report line";
        return nlohmann::json::object();
    }
    return nlohmann::json::parse(line);
}

const nlohmann::json& Rider(const nlohmann::json& line, const std::string& name) {
    for (const nlohmann::json& entry : line["seats"]) {
        if (entry["name"] == name) {
            return entry;
        }
    }
    static const nlohmann::json none = nlohmann::json::object();
    ADD_FAILURE() << "no rider " << name << " in " << line.dump();
    return none;
}

// Holds the throttle from the ready screen until long after any finish.
const char* const kHold = "1.0 down 0 0.5 0.7\n300 up 0 0.5 0.7\n";

// Drags to a lane on each side, a border jump and back: what the steering makes of them shows
// in the hits, jumps and times of the report.
const char* const kWeave =
    "1.0 down 0 0.5 0.7\n3.0 move 0 0.5 0.7\n3.2 move 0 0.62 0.7\n6.0 move 0 0.62 0.7\n"
    "6.2 move 0 0.38 0.7\n9.0 move 0 0.38 0.7\n9.3 move 0 0.95 0.7\n14.0 move 0 0.95 0.7\n"
    "14.2 move 0 0.45 0.7\n300 up 0 0.45 0.7\n";

// The report of one level played by kWeave at a window size, with extra flags.
std::string WeaveReport(const TempFolder& temp, const std::string& flags) {
    WriteFile(temp / "weave.touches", kWeave);
    const auto report = temp / "weave.jsonl";
    std::filesystem::remove_all(temp / "data");
    const int code =
        RunBinary("--headless --seed 2 --levels 1 --level 1 --data-dir " +
                  (temp / "data").string() + " --input-script " +
                  (temp / "weave.touches").string() + " --report " + report.string() + " " + flags);
    EXPECT_EQ(code, 0) << flags;
    std::ifstream in(report);
    std::string line;
    std::getline(in, line);
    return line;
}

// A headless run measures the screen it is given, drawn or not: a screenshot changes nothing,
// and where no density is reported a drag is the same fraction of a screen twice the size.
TEST(InputScriptRunTest, AHeadlessReportIsTheSameWithAScreenshotAndAtTwiceTheSize) {
    SKIP_WITHOUT_PROCESSES();
    SKIP_WITHOUT_OPENGL();
    const TempFolder temp;
    // Small screens, so that drawing every frame of the level offscreen stays quick.
    const std::string plain = WeaveReport(temp, "--window-size 180x400");
    ASSERT_FALSE(plain.empty());
    const nlohmann::json line = nlohmann::json::parse(plain);
    EXPECT_GE(Rider(line, "Player")["border_jumps"].get<int>(), 1) << plain;
    for (const std::string& flags :
         {"--window-size 180x400 --screenshot " + (temp / "last.png").string(),
          std::string("--window-size 360x800")}) {
        EXPECT_EQ(WeaveReport(temp, flags), plain) << flags;
    }
    EXPECT_NE(WeaveReport(temp, "--window-size 400x180"), plain)
        << "a landscape screen is wider than a phone is tall: the same drags steer further";
}

TEST(InputScriptRunTest, TheFlagTakesAFileAndIsNotForAutoplay) {
    const app::ParseResult good = app::ParseCommandLine({"--input-script", "swipes.touches"});
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.options.inputScript, "swipes.touches");
    EXPECT_FALSE(app::ParseCommandLine({"--input-script"}).ok());
    EXPECT_FALSE(app::ParseCommandLine({"--input-script="}).ok());
    const app::ParseResult both =
        app::ParseCommandLine({"--autoplay", "--input-script", "swipes.touches"});
    EXPECT_NE(both.error.find("--input-script"), std::string::npos);
    EXPECT_NE(app::HelpText().find("--input-script FILE"), std::string::npos);
}

TEST(InputScriptRunTest, ABrokenOrMissingScriptExitsTwoNamingTheFault) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    WriteFile(temp / "bad.touches", "0.5 down 0 0.5 0.5\n0.7 slide 0 0.6 0.5\n");
    std::string output;
    const std::string common = "--headless --frames 5 --data-dir " + (temp / "data").string();
    EXPECT_EQ(RunBinary(common + " --input-script " + (temp / "bad.touches").string(), &output), 2);
    EXPECT_NE(output.find("bad.touches:2: expected down, move or up"), std::string::npos) << output;
    EXPECT_EQ(RunBinary(common + " --input-script " + (temp / "none.touches").string(), &output),
              2);
    EXPECT_NE(output.find("none.touches: cannot be opened"), std::string::npos) << output;
}

TEST(InputScriptRunTest, AHeldThrottleRidesTheLevelAndTheReportTellsEachRide) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    // Level 9 is long and crowded: riding straight through it, the player comes in last, so
    // that every rider has crossed the line when the report is written.
    const nlohmann::json line = PlayLevel(temp, kHold, 9);
    SCOPED_TRACE(line.dump());
    EXPECT_EQ(line["result"], "win");
    ASSERT_EQ(line["seats"].size(), 5u);
    double last = 0.0;
    for (const nlohmann::json& entry : line["seats"]) {
        // Seats come in finishing order, so the finish times do too; riders still riding have
        // neither a seat nor a finish time.
        ASSERT_EQ(entry["finish_time"].is_number(), !entry["seat"].is_null()) << entry.dump();
        if (!entry["seat"].is_null()) {
            EXPECT_GE(entry["finish_time"].get<double>(), last);
            last = entry["finish_time"].get<double>();
        }
        EXPECT_GE(entry["obstacle_hits"].get<int>(), 0);
        EXPECT_GE(entry["trampoline_jumps"].get<int>(), 0);
        EXPECT_EQ(entry["border_jumps"], 0) << "nobody steered";
        EXPECT_EQ(entry.contains("coins"), entry["name"] == "Player");
    }
    const nlohmann::json& player = Rider(line, "Player");
    EXPECT_NEAR(player["finish_time"].get<double>(), line["time"].get<double>(), 0.1);
    EXPECT_EQ(player["coins"], player["trampoline_jumps"].get<int>());
}

TEST(InputScriptRunTest, FullWidthSwipesGetBorderJumpsWhoseCoinsMakeTheBestScore) {
    SKIP_WITHOUT_PROCESSES();
    // From the middle to the right edge, then from the left edge across, lifting the finger
    // in between; then on to the finish.
    const TempFolder temp;
    const nlohmann::json line = PlayLevel(temp,
                                          "1.0 down 0 0.5 0.7\n"
                                          "3.0 move 0 0.5 0.7\n"
                                          "3.3 move 0 0.98 0.7\n"
                                          "3.35 up 0 0.98 0.7\n"
                                          "6.0 down 0 0.02 0.7\n"
                                          "6.05 move 0 0.02 0.7\n"
                                          "6.4 move 0 0.98 0.7\n"
                                          "6.45 up 0 0.98 0.7\n"
                                          "6.5 down 0 0.5 0.7\n"
                                          "300 up 0 0.5 0.7\n");
    SCOPED_TRACE(line.dump());
    const nlohmann::json& player = Rider(line, "Player");
    EXPECT_GE(player["border_jumps"].get<int>(), 1);
    EXPECT_GE(player["coins"].get<int>(), 2);
    // The coins landed during the ride, and the best score was saved.
    EXPECT_GE(line["best_score"].get<int>(), 2);
    engine::KeyValueStore store(temp / "data");
    EXPECT_EQ(store.GetInt("BestScore", 0), line["best_score"].get<int>());
}

}  // namespace
