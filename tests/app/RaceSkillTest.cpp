#include "support/Platform.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Whether the seat follows the ride: the game played by touches of the kind a person plays, and
// the race the bots put up against them (scripts/skill.py measures the same with many more).
namespace {

// A small generator of its own, so that the rides are the same on every machine.
class Draws {
public:
    explicit Draws(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    double Uniform(double low, double high) {
        m_state = m_state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<double>(m_state >> 8) / 16777216.0;
    }

private:
    uint32_t m_state;
};

// A ride as a person plays it on a phone: down on the ready screen and holding the throttle, a
// glide sideways every 0.6-2 s, and now and then a short lift.
std::string HumanRide(uint32_t seed) {
    Draws draws(seed);
    double t = draws.Uniform(0.6, 1.2);
    double x = draws.Uniform(0.4, 0.6);
    std::string script;
    char line[96];
    auto add = [&](const char* action) {
        std::snprintf(line, sizeof(line), "%.3f %s 0 %.3f 0.72\n", t, action, x);
        script += line;
    };
    add("down");
    while (t < 120.0) {
        t += draws.Uniform(0.6, 2.0);
        if (draws.Uniform(0.0, 1.0) < 0.08) {
            add("up");
            t += draws.Uniform(0.15, 0.8);
            add("down");
            continue;
        }
        add("move");
        const double side = draws.Uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0;
        x = std::clamp(x + side * draws.Uniform(0.08, 0.4), 0.05, 0.95);
        t += draws.Uniform(0.15, 0.5);
        add("move");
    }
    t += 1.0;
    add("up");
    return script;
}

struct Ride {
    int seat = 0;
    double time = 0.0;  // the player's own, from the level's start
    nlohmann::json line;
};

Ride Play(const TempFolder& temp, int level, const std::string& script, int seed) {
    const std::string name = "ride" + std::to_string(level) + "-" + std::to_string(seed);
    std::ofstream(temp / (name + ".touches")) << script;
    const auto report = temp / (name + ".jsonl");
    const int code =
        RunBinary("--headless --frames 12000 --levels 1 --level " + std::to_string(level) +
                  " --seed " + std::to_string(seed) + " --data-dir " +
                  (temp / (name + ".data")).string() + " --input-script " +
                  (temp / (name + ".touches")).string() + " --report " + report.string());
    EXPECT_EQ(code, 0) << name;
    std::ifstream in(report);
    std::string text;
    Ride ride;
    if (!std::getline(in, text)) {
        ADD_FAILURE() << name << ": the player did not finish";
        return ride;
    }
    ride.line = nlohmann::json::parse(text);
    ride.seat = ride.line.value("seat", 0);
    ride.time = ride.line.value("time", 0.0);
    return ride;
}

// On two regular tracks, of twelve rides the fastest takes first place and the slowest does not:
// the bots neither run away from a good ride nor wait for a poor one.
TEST(RaceSkillTest, TheFastestOfASetOfRidesTakesFirstAndTheSlowestDoesNot) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    for (const int level : {2, 12}) {
        std::vector<Ride> rides;
        for (int i = 0; i < 12; ++i) {
            rides.push_back(Play(temp, level, HumanRide(100u * level + i), 1000 + i));
        }
        const auto byTime = [](const Ride& a, const Ride& b) { return a.time < b.time; };
        const Ride& fastest = *std::min_element(rides.begin(), rides.end(), byTime);
        const Ride& slowest = *std::max_element(rides.begin(), rides.end(), byTime);
        ASSERT_LT(fastest.time, slowest.time) << "level " << level << ": the rides differ";
        std::string all;
        for (const Ride& ride : rides) {
            all += std::to_string(ride.time) + " s: seat " + std::to_string(ride.seat) + "\n";
        }
        EXPECT_EQ(fastest.seat, 1) << "level " << level << "\n" << all;
        EXPECT_GT(slowest.seat, 1) << "level " << level << "\n" << all;
    }
}

// The report tells each rider's seconds spent standing; a player who stops for half a minute
// stands for about as long, while no bot parks on the road meanwhile: the ones ahead roll on,
// the ones behind come by.
TEST(RaceSkillTest, APlayerWhoStopsStandsAloneAndTheReportSaysHowLong) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    // Rides 4 s, lets go for 30 s (the rider rolls out in a few seconds and stands), then rides
    // to the finish.
    const std::string script =
        "1.0 down 0 0.5 0.72\n5.0 up 0 0.5 0.72\n35.0 down 0 0.5 0.72\n300 up 0 0.5 0.72\n";
    const Ride ride = Play(temp, 3, script, 5);
    ASSERT_TRUE(ride.line.contains("seats"));
    int bots = 0;
    for (const nlohmann::json& rider : ride.line["seats"]) {
        ASSERT_TRUE(rider.contains("standing_time") && rider.contains("longest_stand"))
            << rider.dump();
        const double standing = rider["standing_time"].get<double>();
        const double longest = rider["longest_stand"].get<double>();
        EXPECT_LE(longest, standing + 1e-9) << rider.dump();
        if (rider["name"] == "Player") {
            EXPECT_GT(longest, 20.0) << rider.dump();
            EXPECT_LT(standing, 36.0) << rider.dump();
        } else {
            ++bots;
            EXPECT_LT(longest, 2.0) << "a bot parked: " << rider.dump();
        }
    }
    EXPECT_EQ(bots, 4);
    EXPECT_GT(ride.seat, 1) << "the field went on without the player";
}

}  // namespace
