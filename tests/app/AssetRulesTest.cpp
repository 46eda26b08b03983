// The checker and the game judge a changed asset file by the same rules: what --check-assets
// refuses (exit 1, the file and the place), the game refuses when it starts (exit 1 with the
// same line) instead of running out of memory or time later.
#include "support/Platform.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Every component of `type` in a template or scene file, depth first.
void EachComponent(Json& node, const char* type, const std::function<void(Json&)>& f) {
    // The `contains` checks come first because `operator[]` on a mutable JSON object adds a
    // missing key as null, which would alter the file beyond the intended change. A matching
    // component is handed over by its `fields` object, so the callback edits the tree in place.
    // Its own components are visited before the children, and a node that is no object is passed
    // over.
    if (node.is_object()) {
        if (node.contains("components")) {
            for (Json& component : node["components"]) {
                if (component.value("type", "") == type) {
                    f(component["fields"]);
                }
            }
        }
        if (node.contains("children")) {
            for (Json& child : node["children"]) {
                EachComponent(child, type, f);
            }
        }
    }
}

// Walks a file with a single tree under `root` or a list of trees under `roots`. When no component
// matches, the callback never runs and the file keeps its content, so a case that names a wrong
// type shows up as a missing fault rather than as an error here.
void EachInFile(Json& file, const char* type, const std::function<void(Json&)>& f) {
    if (file.contains("root")) {
        EachComponent(file["root"], type, f);
    }
    if (file.contains("roots")) {
        for (Json& root : file["roots"]) {
            EachComponent(root, type, f);
        }
    }
}

// One way to break one file. The name becomes the suffix of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct BrokenAsset {
    const char* name;
    const char* file;  // under assets/
    // Receives the whole parsed file, not one component, so a case can also edit the top level, as
    // the transport settings and the repeated roots do.
    std::function<void(Json&)> change;
    const char* fault;  // the end of the checker's line: "path: message"
};

class AssetRulesTest : public ::testing::TestWithParam<BrokenAsset> {};

// Each case works on its own copy of the assets, so the source files stay as they are and one
// case's fault cannot reach another.
TEST_P(AssetRulesTest, TheCheckerAndTheGameRefuseItAlike) {
    SKIP_WITHOUT_PROCESSES();
    const BrokenAsset& c = GetParam();
    const TempFolder temp;
    const fs::path assets = temp / "assets";
    // The source path is relative to the working directory, so the test has to run from the folder
    // that holds `assets`.
    fs::copy(fs::absolute("assets"), assets, fs::copy_options::recursive);
    Json file;
    {
        // The inner scope closes the reader before the same path is opened again for truncation.
        // The ordered JSON type keeps the keys in the file's order when it is dumped.
        std::ifstream in(assets / c.file);
        file = Json::parse(in);
    }
    c.change(file);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // binary reads the file.
    std::ofstream(assets / c.file, std::ios::trunc) << file.dump();

    std::string checked;
    EXPECT_EQ(RunBinary("--check-assets --assets " + assets.string(), &checked), 1);
    const std::string line = std::string(c.file) + ": ";
    const size_t at = checked.find(line);
    // Stops here when the file is not named, since the next search starts from this position.
    ASSERT_NE(at, std::string::npos) << checked;
    // Searching from `at` means that text printed before the file's name cannot satisfy the check.
    EXPECT_NE(checked.find(c.fault, at), std::string::npos) << checked;

    std::string played;
    // The frame limit ends a run in which the game accepts the asset, so that the case fails on
    // its status instead of playing on.
    EXPECT_EQ(RunBinary("--headless --autoplay --frames 600 --data-dir " +
                            (temp / "data").string() + " --assets " + assets.string(),
                        &played),
              1);
    EXPECT_NE(played.find(line), std::string::npos) << played.substr(0, 2000);
    EXPECT_NE(played.find(c.fault), std::string::npos) << played.substr(0, 2000);
}

// The game scene is read once the first frame is shown, not before it: a broken one still ends
// every run with status 1 and the checker's line, however short the run.
TEST(GameSceneRead, ABrokenGameSceneEndsEveryRunWithItsFault) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    const fs::path assets = temp / "assets";
    fs::copy(fs::absolute("assets"), assets, fs::copy_options::recursive);
    Json scene;
    {
        std::ifstream in(assets / "scenes/game.json");
        scene = Json::parse(in);
    }
    // The expected path below points to the first component of the first root, so it holds only
    // while `LevelManager` stands there in the game scene.
    EachInFile(scene, "LevelManager", [](Json& fields) { fields["NoSuchField"] = 1; });
    std::ofstream(assets / "scenes/game.json", std::ios::trunc) << scene.dump();
    const char* fault = "scenes/game.json: /roots/0/components/0/fields/NoSuchField";
    // The runs go from no frames at all to a full level, and all three must report the fault. They
    // share one data folder.
    for (const char* run :
         {"--headless --frames 0", "--headless --frames 1", "--headless --autoplay --levels 1"}) {
        std::string played;
        EXPECT_EQ(RunBinary(std::string(run) + " --data-dir " + (temp / "data").string() +
                                " --assets " + assets.string(),
                            &played),
                  1)
            << run;
        EXPECT_NE(played.find(fault), std::string::npos) << run << ": " << played.substr(0, 2000);
    }
}

// Changes only the first special level of the list, which is why the expected paths contain
// `specialLevels/0`.
void SetSpecialFrom(Json& scene, int from) {
    EachInFile(scene, "LevelProvider",
               [from](Json& fields) { fields["specialLevels"][0]["From"] = from; });
}

// The expected texts start partway down the JSON path and are matched as substrings, so a case
// does not depend on where in the tree its component sits.
INSTANTIATE_TEST_SUITE_P(
    Assets, AssetRulesTest,
    ::testing::Values(
        // Declared ranges hold wherever the type is read: in a rider template, in a record of a
        // record, in each element of a list of records.
        BrokenAsset{"BotSmokeParticles", "templates/riders/Bot.json",
                    [](Json& f) {
                        // Ten million is a hundred times the upper limit.
                        EachInFile(f, "ParticleSystem",
                                   [](Json& p) { p["main"]["maxParticles"] = 10000000; });
                    },
                    "/fields/main/maxParticles: 10000000 is outside the range 0 to 100000"},
        BrokenAsset{"ConfettiBurst", "templates/effects/confetti_1.json",
                    [](Json& f) {
                        EachInFile(f, "ParticleSystem", [](Json& p) {
                            p["main"]["maxParticles"] = 1000000000;
                            // Replaces the whole list with a single burst, which fixes the index
                            // in the expected path at 0. The particle limit above is also out of
                            // range, but the case asks only for the burst's fault.
                            p["emission"]["bursts"] = Json::parse(R"([{"count": 1000000000}])");
                        });
                    },
                    "/fields/emission/bursts/0/count: 1000000000 is outside the range"},
        BrokenAsset{"SpecialFromIntMin", "scenes/game.json",
                    [](Json& f) { SetSpecialFrom(f, INT_MIN); },
                    "/specialLevels/0/From: -2147483648 is outside the range 1 to 1000000"},
        BrokenAsset{"SpecialFromZero", "scenes/game.json", [](Json& f) { SetSpecialFrom(f, 0); },
                    "/specialLevels/0/From: 0 is outside the range 1 to 1000000"},
        BrokenAsset{"SpecialRepeatNegative", "scenes/game.json",
                    [](Json& f) {
                        // Zero is allowed here, unlike for `From`, whose range starts at 1, so the
                        // case needs a negative number.
                        EachInFile(f, "LevelProvider",
                                   [](Json& p) { p["specialLevels"][0]["Repeat"] = -3; });
                    },
                    "/specialLevels/0/Repeat: -3 is outside the range 0 to 1000000"},
        // Every number has both ends: a size that allocates, a component of a vector, a
        // duration.
        BrokenAsset{
            "HugeFontSize", "templates/ui/GameCanvas.json",
            [](Json& f) { EachInFile(f, "Text", [](Json& p) { p["fontSize"] = 1000000; }); },
            "/fontSize: 1000000 is outside the range 0 to 512"},
        BrokenAsset{"FarSizeComponent", "templates/ui/GameCanvas.json",
                    [](Json& f) {
                        EachInFile(f, "RectTransform", [](Json& p) {
                            // The first component, 10, is within the range, so the fault must
                            // carry index 1. The number is written as `1e9` but expected in the
                            // message as plain digits.
                            p["sizeBeyondAnchors"] = Json::parse("[10, 1e9]");
                        });
                    },
                    "/sizeBeyondAnchors/1: 1000000000 is outside the range -100000 to 100000"},
        BrokenAsset{"EndlessAcceleration", "settings/transport/player.json",
                    [](Json& f) { f["fields"]["AccelerationDuration"] = 100000; },
                    "/fields/AccelerationDuration: 100000 is outside the range 0 to 3600"},
        // Texts that drive formatting: no width or precision that makes a label of gigabytes.
        BrokenAsset{"LabelWidthBomb", "templates/ui/GameCanvas.json",
                    [](Json& f) {
                        // The text itself has only 21 characters, far below the limit of 256, so a
                        // check of its length alone would let this width through.
                        EachInFile(f, "LevelLabel",
                                   [](Json& p) { p["format"] = "LEVEL {0:>1000000000}"; });
                    },
                    "/format: a width or precision of 1000000000 (at most 64)"},
        BrokenAsset{"LabelPrecisionBomb", "templates/ui/GameCanvas.json",
                    [](Json& f) {
                        EachInFile(f, "LevelLabel",
                                   [](Json& p) { p["format"] = "LEVEL {0:.99999}"; });
                    },
                    "/format: a width or precision of 99999 (at most 64)"},
        BrokenAsset{
            "LabelWidthFromTheLevel", "templates/ui/GameCanvas.json",
            [](Json& f) { EachInFile(f, "LevelLabel", [](Json& p) { p["format"] = "{0:>{0}}"; }); },
            "/format: a width or precision taken from the value is not allowed"},
        BrokenAsset{"LongLabelFormat", "templates/ui/GameCanvas.json",
                    [](Json& f) {
                        // This text has no placeholder at all: here the length of the format is
                        // the fault, not what it would produce.
                        EachInFile(f, "LevelLabel",
                                   [](Json& p) { p["format"] = std::string(100000, 'L'); });
                    },
                    "/format: a format of 100000 characters (at most 256)"},
        BrokenAsset{"ClockWidth", "templates/ui/GameCanvas.json",
                    [](Json& f) {
                        // The clock's format puts the width after a comma, a different syntax from
                        // the level label's, and its message speaks of a width alone.
                        EachInFile(f, "TimeCounter",
                                   [](Json& p) { p["format"] = "{0,9999:0}:{1:00}"; });
                    },
                    "/format: a width of 9999 (at most 64)"},
        // Scene sizes: objects, managers, list lengths.
        BrokenAsset{"StartupOfManyRoots", "scenes/startup.json",
                    [](Json& f) {
                        // Taken by value: a reference into `roots` would dangle once `push_back`
                        // moves the array to larger storage.
                        const Json camera = f["roots"][1];
                        // The 6000 copies pass the limit of 5000 by themselves, whatever the scene
                        // already holds.
                        for (int i = 0; i < 6000; ++i) {
                            f["roots"].push_back(camera);
                        }
                    },
                    "more than 5000 objects in one file"},
        BrokenAsset{"TwoPreloaders", "scenes/startup.json",
                    [](Json& f) { f["roots"].push_back(f["roots"][0]); },
                    "/: 2 PreloaderManager components in one file (at most one)"},
        BrokenAsset{"TwoLevelManagers", "scenes/game.json",
                    [](Json& f) {
                        // Loops over a copy of the list because the body appends to the original,
                        // which would invalidate its iterators. Only components directly on a root
                        // are examined, and the root is appended whole, so one manager becomes the
                        // two named in the message.
                        for (const Json& root : Json(f["roots"])) {
                            for (const Json& component : root.value("components", Json::array())) {
                                if (component.value("type", "") == "LevelManager") {
                                    f["roots"].push_back(root);
                                }
                            }
                        }
                    },
                    "/: 2 LevelManager components in one file (at most one)"},
        BrokenAsset{"LevelListTooLong", "scenes/game.json",
                    [](Json& f) {
                        EachInFile(f, "LevelProvider", [](Json& p) {
                            // Copied before the list is emptied on the next line, because the
                            // template is needed to fill it again.
                            const Json first = p["levels"][0];
                            p["levels"] = Json::array();
                            // Starting from an empty list, 10001 entries are exactly one more than
                            // allowed.
                            for (int i = 0; i < 10001; ++i) {
                                p["levels"].push_back(first);
                            }
                        });
                    },
                    "/levels: a list of 10001 values (at most 10000)"},
        // A provider with nothing to choose from.
        BrokenAsset{"NoLevels", "scenes/game.json",
                    [](Json& f) {
                        // The key stays and only its content goes, so the fault is the empty list
                        // and not a missing field.
                        EachInFile(f, "LevelProvider",
                                   [](Json& p) { p["levels"] = Json::array(); });
                    },
                    "/levels: a provider needs at least one template in its list"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
