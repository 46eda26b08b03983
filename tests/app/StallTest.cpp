#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct LevelRun {
    bool ended = false;  // the game quit by itself after the level
    int finishFrame = -1;
    std::string report;  // the report's line for the level
};

// Level 1, autoplayed, with one frame (number `stalledFrame`, -1 for none) lasting `seconds`
// of real time, as the first frame after a phone paused the game does.
LevelRun PlayLevelOne(int stalledFrame, double seconds) {
    const TempFolder folder;
    app::Options options;
    options.headless = true;
    options.autoplay = true;
    options.levels = 1;
    options.seed = 3;
    options.dataDir = folder.Path().string();
    options.report = (folder / "report.jsonl").string();
    std::string error;
    int exitCode = 0;
    auto session = app::GameSession::Create(options, error, exitCode);
    LevelRun run;
    if (!session) {
        ADD_FAILURE() << error;
        return run;
    }
    engine::Application& application = session->GetApplication();
    const double frame = session->GetWorld().GetTime().FixedFrameTime();
    // Far more frames than the level takes, even when a stall costs the player the race.
    constexpr int kMostFrames = 60 * 200;
    for (int i = 0; i < kMostFrames && application.Running(); ++i) {
        application.SetFixedFrameTime(i == stalledFrame ? seconds : frame);
        application.Step();
        if (run.finishFrame < 0 && session->Director()->LevelsFinished() > 0) {
            run.finishFrame = i;
        }
    }
    run.ended = !application.Running();
    session.reset();
    std::ifstream in(folder / "report.jsonl");
    std::getline(in, run.report);
    return run;
}

// A phone pauses the game whenever it likes. A stalled frame at any moment of the level, just
// before the finish above all (where a rider jumps farther in that frame than the finish line
// is deep), must not stop the level from ending and being reported.
class StallTest : public ::testing::TestWithParam<double> {};

TEST_P(StallTest, TheLevelEndsAndIsReportedWhenAnyFrameIsLong) {
    const LevelRun calm = PlayLevelOne(-1, 0.0);
    ASSERT_TRUE(calm.ended);
    ASSERT_GT(calm.finishFrame, 60);
    std::vector<int> moments = {30, calm.finishFrame / 2};
    for (int before = 1; before <= 10; ++before) {
        moments.push_back(calm.finishFrame - before);
    }
    for (const int moment : moments) {
        SCOPED_TRACE("stalled frame " + std::to_string(moment) + " of " +
                     std::to_string(calm.finishFrame));
        const LevelRun run = PlayLevelOne(moment, GetParam());
        EXPECT_TRUE(run.ended) << "the level never ended";
        ASSERT_FALSE(run.report.empty()) << "nothing reported";
        EXPECT_EQ(nlohmann::json::parse(run.report).value("result", ""), "win") << run.report;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameSeconds, StallTest, ::testing::Values(0.5, 5.0, 60.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return std::to_string(static_cast<int>(info.param * 10)) + "ds";
                         });

}  // namespace
