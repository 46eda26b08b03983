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
    const fs::path source = fs::absolute("assets");
    const fs::path assets = temp / "assets";
    fs::copy(source, assets, fs::copy_options::recursive);
    fs::remove(assets / "levels" / "first_ride.json");
    std::ifstream in(source / "levels" / "first_ride.json");
    nlohmann::ordered_json level = nlohmann::ordered_json::parse(in);
    change(level);
    std::ofstream(assets / "levels" / "first_ride.json") << level.dump(1);
    return assets;
}

// Every node of the tree, depth first.
void EachNode(nlohmann::ordered_json& node, const std::function<void(nlohmann::ordered_json&)>& f) {
    f(node);
    if (node.contains("children")) {
        for (auto& child : node["children"]) {
            EachNode(child, f);
        }
    }
}

void DropComponents(nlohmann::ordered_json& level,
                    const std::function<bool(const nlohmann::ordered_json&)>& drop) {
    EachNode(level["root"], [&](nlohmann::ordered_json& node) {
        if (!node.contains("components")) {
            return;
        }
        auto& components = node["components"];
        for (size_t i = components.size(); i-- > 0;) {
            if (drop(components[i])) {
                components.erase(i);
            }
        }
    });
}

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

struct BrokenLevel {
    const char* name;
    std::function<void(nlohmann::ordered_json&)> change;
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
    ASSERT_TRUE(std::getline(in, line));
    const auto result = nlohmann::json::parse(line);
    EXPECT_EQ(result.value("result", ""), "win") << line;
    EXPECT_NE(result.value("template", ""), "first_ride");
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCheckTest,
    ::testing::Values(BrokenLevel{"NoPlayerSlot",
                                  [](auto& level) {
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
                                      SetTrackPoints(level,
                                                     nlohmann::ordered_json::parse("[[0, 0, 0]]"));
                                  },
                                  "a track needs at least two spline points"},
                      BrokenLevel{"EqualPoints",
                                  [](auto& level) {
                                      SetTrackPoints(level, nlohmann::ordered_json::parse(
                                                                "[[0, 0, 0], [0, 0, 0]]"));
                                  },
                                  "a spline point equal to the one before"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
