/*
 * Checks how frame times given in seconds become a summary in milliseconds, and how two such
 * summaries and the startup times are written as JSON. A table drives the median, 95th percentile,
 * maximum and mean; the other tests cover a full buffer and a milestone that was not reached.
 */
#include "app/FrameStats.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

struct SummaryCase {
    const char* what;
    std::vector<double> milliseconds;  // in the order the frames came
    double median, p95, max, mean;
};

TEST(FrameStatsTest, SummaryOfTheKeptFrames) {
    const SummaryCase cases[] = {
        {"none", {}, 0.0, 0.0, 0.0, 0.0},
        {"one", {4.0}, 4.0, 4.0, 4.0, 4.0},
        {"odd count, unsorted", {9.0, 1.0, 5.0}, 5.0, 9.0, 9.0, 5.0},
        {"even count: middle two", {2.0, 8.0, 4.0, 6.0}, 5.0, 8.0, 8.0, 5.0},
        // Twenty frames: the 95th percentile is the 19th smallest, one spike stays above it.
        {"one spike in twenty",
         {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 63},
         3.0,
         4.0,
         63.0,
         6.05},
    };
    for (const SummaryCase& c : cases) {
        app::FrameStats stats;
        for (const double ms : c.milliseconds) {
            // The table is in milliseconds but Add takes seconds, so 4.0 goes in as 0.004 and must
            // come back as 4.0. Rounding on that trip is why the checks allow 1e-9.
            stats.Add(ms / 1000.0);
        }
        const app::FrameStats::Summary s = stats.Summarise();
        EXPECT_EQ(s.frames, c.milliseconds.size()) << c.what;
        EXPECT_NEAR(s.medianMs, c.median, 1e-9) << c.what;
        EXPECT_NEAR(s.p95Ms, c.p95, 1e-9) << c.what;
        EXPECT_NEAR(s.maxMs, c.max, 1e-9) << c.what;
        EXPECT_NEAR(s.meanMs, c.mean, 1e-9) << c.what;
    }
}

TEST(FrameStatsTest, FramesPastTheCapacityAreCountedNotKept) {
    app::FrameStats stats(2);
    stats.Add(0.001);
    stats.Add(0.003);
    stats.Add(0.500);
    EXPECT_EQ(stats.Kept(), 2u);
    EXPECT_EQ(stats.Dropped(), 1u);
    // The dropped 500 ms frame must not reach the maximum: of the two kept, 3 ms is the longest.
    EXPECT_NEAR(stats.Summarise().maxMs, 3.0, 1e-9);
}

TEST(FrameStatsTest, JsonLeavesUnreachedMilestonesEmpty) {
    app::StartupTimes startup;
    startup.firstFrameMs = 41.237;
    app::FrameStats race;
    race.Add(0.002);
    app::FrameStats cpu;
    cpu.Add(0.010);
    const nlohmann::json json = app::FrameStatsJson(startup, race, cpu);
    EXPECT_DOUBLE_EQ(json["first_frame_ms"].get<double>(), 41.24);
    EXPECT_TRUE(json["ready_ms"].is_null());
    EXPECT_EQ(json["race"]["frames"], 1);
    EXPECT_DOUBLE_EQ(json["race"]["median_ms"].get<double>(), 2.0);
    // The CPU median sits inside the race object although it comes from the third argument.
    EXPECT_DOUBLE_EQ(json["race"]["cpu_median_ms"].get<double>(), 10.0);
}

}  // namespace
