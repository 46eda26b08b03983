/*
 * Damages one level template in many ways and runs the real game binary on each result. Each case
 * gets its own copy of the assets folder, in which a small function edits the level's JSON tree
 * through the helpers below. The test then starts two processes on that copy: the asset checker,
 * which has to fail and print the case's message, and a headless autoplayed run, which has to
 * report the skip and still win a level on a different template.
 */
#include "support/Platform.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A copy of the shipped assets with level 1's template changed.
fs::path AssetsWithFirstLevel(const TempFolder& temp,
                              const std::function<void(nlohmann::ordered_json&)>& change) {
    // The path is relative, so the tests must run in the folder that holds "assets"; only the copy
    // under `temp` is ever written.
    const fs::path source = fs::absolute("assets");
    const fs::path assets = temp / "assets";
    fs::copy(source, assets, fs::copy_options::recursive);
    fs::remove(assets / "levels" / "first_ride.json");
    std::ifstream in(source / "levels" / "first_ride.json");
    // A missing or malformed template throws here, which fails the test before the binary is
    // started.
    nlohmann::ordered_json level = nlohmann::ordered_json::parse(in);
    change(level);
    // The unnamed stream closes at the end of this statement, so the edited file is complete on
    // disk before a caller launches the binary.
    std::ofstream(assets / "levels" / "first_ride.json") << level.dump(1);
    return assets;
}

// Every node of the tree, depth first.
void EachNode(nlohmann::ordered_json& node, const std::function<void(nlohmann::ordered_json&)>& f) {
    // The node is handed to `f` before its children are read, so children that `f` adds or removes
    // are taken into account by the walk.
    f(node);
    if (node.contains("children")) {
        for (auto& child : node["children"]) {
            EachNode(child, f);
        }
    }
}

// Works on the whole tree and stays silent when nothing matches, unlike SetField.
void DropComponents(nlohmann::ordered_json& level,
                    const std::function<bool(const nlohmann::ordered_json&)>& drop) {
    EachNode(level["root"], [&](nlohmann::ordered_json& node) {
        // On a non-const node operator[] would insert a null "components" key, so nodes without
        // one are left before it is used.
        if (!node.contains("components")) {
            return;
        }
        auto& components = node["components"];
        // Runs from the back because erasing shifts only the later entries, which have been tested
        // already. With three components `i` takes 2, 1, 0, and the test before the decrement ends
        // the loop without an unsigned wrap inside the body.
        for (size_t i = components.size(); i-- > 0;) {
            if (drop(components[i])) {
                components.erase(i);
            }
        }
    });
}

// Replaces the points of every SplinePath in the tree, not just of the first one found.
void SetTrackPoints(nlohmann::ordered_json& level, const nlohmann::ordered_json& points) {
    EachNode(level["root"], [&](nlohmann::ordered_json& node) {
        for (auto& component : node.value("components", nlohmann::ordered_json::array())) {
            (void)component;
        }
        if (!node.contains("components")) {
            return;
        }
        for (auto& component : node["components"]) {
            if (component.value("type", "") == "SplinePath") {
                component["fields"]["points"] = points;
            }
        }
    });
}

// Sets a field of the first component of `type` on the root's child called `node`.
void SetField(nlohmann::ordered_json& level, const char* node, const char* type, const char* field,
              const nlohmann::ordered_json& value) {
    // Only direct children of the root are searched; a deeper node of that name is not found.
    for (auto& child : level["root"]["children"]) {
        if (child.value("name", "") != node) {
            continue;
        }
        for (auto& component : child["components"]) {
            if (component.value("type", "") == type) {
                // Adds the field if the template leaves it out, so a misspelt field name is not
                // reported here, whereas a wrong node or component type is.
                component["fields"][field] = value;
                return;
            }
        }
    }
    // FAIL marks the test as failed but returns from this function only; the caller goes on and
    // still writes the level and runs the binary.
    FAIL() << "no " << type << " on " << node;
}

// Needs a track that has points already, since back() on an empty array is undefined.
void SetLastTrackPoint(nlohmann::ordered_json& level, const nlohmann::ordered_json& point) {
    EachNode(level["root"], [&](nlohmann::ordered_json& node) {
        if (!node.contains("components")) {
            return;
        }
        for (auto& component : node["components"]) {
            if (component.value("type", "") == "SplinePath") {
                component["fields"]["points"].back() = point;
            }
        }
    });
}

// Overwrites the scale of each root child with this name; a name that matches nothing leaves the
// level as it was.
void ScaleNode(nlohmann::ordered_json& level, const char* node,
               const nlohmann::ordered_json& scale) {
    for (auto& child : level["root"]["children"]) {
        if (child.value("name", "") == node) {
            child["transform"]["scale"] = scale;
        }
    }
}

struct BrokenLevel {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    std::function<void(nlohmann::ordered_json&)> change;
    // A part of the checker's output, matched as a plain substring; rewording the message in the
    // checker means changing it here too.
    const char* fault;
};

// What --check-assets refuses in a level, the game refuses too: it says so on one line and
// plays the next template instead, so the level still ends with a win.
class LevelCheckTest : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(LevelCheckTest, TheCheckerRefusesItAndTheGameSkipsIt) {
    SKIP_WITHOUT_PROCESSES();
    const BrokenLevel& c = GetParam();
    const TempFolder temp;
    const fs::path assets = AssetsWithFirstLevel(temp, c.change);
    std::string output;
    EXPECT_EQ(RunBinary("--check-assets --assets " + assets.string(), &output), 1);
    EXPECT_NE(output.find("levels/first_ride.json"), std::string::npos) << output;
    EXPECT_NE(output.find(c.fault), std::string::npos) << output;

    const fs::path report = temp / "report.jsonl";
    // The data folder belongs to this test alone, so progress saved by another run cannot decide
    // which level is played.
    EXPECT_EQ(
        RunBinary("--headless --autoplay --levels 1 --seed 3 --assets " + assets.string() +
                      " --data-dir " + (temp / "data").string() + " --report " + report.string(),
                  &output),
        0);
    EXPECT_NE(output.find("levels/first_ride.json cannot be played; it is skipped"),
              std::string::npos)
        << output;
    std::ifstream in(report);
    std::string line;
    // Stops the test when the report is empty; parsing an empty line would throw instead of giving
    // a clear failure.
    ASSERT_TRUE(std::getline(in, line));
    const auto result = nlohmann::json::parse(line);
    EXPECT_EQ(result.value("result", ""), "win") << line;
    EXPECT_NE(result.value("template", ""), "first_ride");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCheckTest,
    ::testing::Values(
        BrokenLevel{"NoPlayerSlot",
                    [](auto& level) {
                        // The type is tested first, so "fields" is read only on a RiderSlot; on a
                        // const component operator[] requires the key to exist.
                        DropComponents(level, [](const auto& component) {
                            return component.value("type", "") == "RiderSlot" &&
                                   component["fields"].value("kind", "") == "Player";
                        });
                    },
                    "a level needs a rider slot of kind \"Player\""},
        BrokenLevel{"NoFinish",
                    [](auto& level) {
                        DropComponents(level, [](const auto& component) {
                            return component.value("type", "") == "FinishComponent";
                        });
                    },
                    "a level needs a finish"},
        BrokenLevel{"OnePoint",
                    [](auto& level) {
                        SetTrackPoints(level, nlohmann::ordered_json::parse("[[0, 0, 0]]"));
                    },
                    "a track needs at least two spline points"},
        BrokenLevel{"EqualPoints",
                    [](auto& level) {
                        // Two points satisfy the minimum count, so this case gets past that rule
                        // and reaches the one about equal neighbours.
                        SetTrackPoints(level,
                                       nlohmann::ordered_json::parse("[[0, 0, 0], [0, 0, 0]]"));
                    },
                    "a spline point equal to the one before"},
        // A race that cannot be won: the riders start at 4 m, the track of
        // first_ride is 700 m long and its finish stands at 670 m.
        BrokenLevel{
            "FinishBehindTheStart",
            [](auto& level) { SetField(level, "Finish", "SplineFollower", "startDistance", 1.0); },
            "cannot race to the finish at 1 m"},
        BrokenLevel{
            "FinishAtTheStart",
            [](auto& level) { SetField(level, "Finish", "SplineFollower", "startDistance", 5.0); },
            "cannot race to the finish at 5 m"},
        BrokenLevel{
            "PlayerPastTheFinish",
            [](auto& level) { SetField(level, "PlayerSlot", "SplineSnap", "distance", 690.0); },
            "a rider starting at 690 m cannot race to the finish"},
        BrokenLevel{
            "BotBehindTheTrack",
            [](auto& level) { SetField(level, "BotSlot2", "SplineSnap", "distance", -2.0); },
            "a rider starting at -2 m"},
        BrokenLevel{
            "NegativeFinish",
            [](auto& level) { SetField(level, "Finish", "SplineFollower", "startDistance", -5.0); },
            "startDistance: -5 is outside the range 0 to 100000"},
        BrokenLevel{"FinishPastTheEnd",
                    [](auto& level) {
                        // 900 lies within the field's allowed range of 0 to 100000, so it is the
                        // comparison with the 700 m track that has to catch it.
                        SetField(level, "Finish", "SplineFollower", "startDistance", 900.0);
                    },
                    "the finish at 900 m lies beyond the end of the track"},
        BrokenLevel{"FinishScaledToNothing",
                    [](auto& level) {
                        ScaleNode(level, "Finish", nlohmann::ordered_json::parse("[0, 0, 0]"));
                    },
                    "the finish's trigger (0 x 0 x 0 m"},
        BrokenLevel{"FinishNarrowerThanTheLanes",
                    [](auto& level) {
                        // The box still has a volume, unlike the one scaled to nothing, so the
                        // rule about the lanes is what refuses it.
                        SetField(level, "Finish", "BoxCollider", "size",
                                 nlohmann::ordered_json::parse("[4, 8, 4]"));
                    },
                    "must span the lanes"},
        BrokenLevel{
            "FinishNoTrigger",
            [](auto& level) { SetField(level, "Finish", "BoxCollider", "isTrigger", false); },
            "the finish needs a BoxCollider that is a trigger"},
        BrokenLevel{"FinishRunsAway",
                    [](auto& level) {
                        // Both fields are set so that the case does not depend on the speed the
                        // template happens to hold.
                        SetField(level, "Finish", "SplineFollower", "follow", true);
                        SetField(level, "Finish", "SplineFollower", "followSpeed", 30.0);
                    },
                    "the finish rides along the track"},
        BrokenLevel{
            "FinishOnAnotherPath",
            [](auto& level) { SetField(level, "Finish", "SplineFollower", "spline", "Ending"); },
            "'Ending' has no SplinePath component"},
        BrokenLevel{"TwoPlayers",
                    [](auto& level) { SetField(level, "BotSlot1", "RiderSlot", "kind", "Player"); },
                    "2 rider slots of kind \"Player\" (a race has one player)"},
        // Riders look at each other every frame: a crowd of them is no race.
        BrokenLevel{"ACrowdOfBots",
                    [](auto& level) {
                        auto& children = level["root"]["children"];
                        nlohmann::ordered_json bot;
                        for (const auto& child : children) {
                            if (child.value("name", "") == "BotSlot1") {
                                // A copy, not a reference: `children` grows below and may move its
                                // elements.
                                bot = child;
                            }
                        }
                        // The template has five rider slots of its own, so 40 more give the 45 in
                        // the expected message. Adding or removing a slot in first_ride changes
                        // that number.
                        for (int i = 0; i < 40; ++i) {
                            children.push_back(bot);
                        }
                    },
                    "45 rider slots (at most 12)"},
        // Track points far out: 1e20 overflowed the spline's lengths, 1e10 its
        // sample counts; both are refused for what they are.
        BrokenLevel{"TrackPointFarOut",
                    [](auto& level) {
                        // The message names the point's index and then the coordinate's: 18/2 is
                        // the third coordinate of the nineteenth point. It holds only while the
                        // template's track has 19 points.
                        SetLastTrackPoint(level, nlohmann::ordered_json::parse("[0, 0, 1e20]"));
                    },
                    "points/18/2: 1e+20 is outside the range -100000 to 100000"},
        BrokenLevel{"TrackPointTooFarToCount",
                    [](auto& level) {
                        // Here the first coordinate is the bad one, hence 18/0.
                        SetLastTrackPoint(level, nlohmann::ordered_json::parse("[-1e10, 0, 700]"));
                    },
                    "points/18/0: -10000000000 is outside the range"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
