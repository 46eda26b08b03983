/*
 * Runs the asset checker over fixture folders on disk and checks both its return value and the
 * text it writes: 0 for a sound folder, 1 for a broken or absent one. The constructor registers
 * the reflected types before a check runs, and GoogleTest builds a new fixture object for each
 * test, so the output stream starts empty.
 */
#include "DataTestTypes.h"
#include "app/CheckAssets.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class CheckAssetsTest : public ::testing::Test {
protected:
    CheckAssetsTest() {
        RegisterDataTestTypes();
        engine::Log::SetConsoleEnabled(false);
    }
    // The console switch is shared by the whole process, so it is turned back on for tests that
    // run later.
    ~CheckAssetsTest() override { engine::Log::SetConsoleEnabled(true); }

    std::ostringstream out;
};

TEST_F(CheckAssetsTest, SoundFolderPasses) {
    EXPECT_EQ(RunCheckAssets(kGoodAssets, out), 0) << out.str();
}

TEST_F(CheckAssetsTest, EveryFaultIsPrintedOnceWithItsFileAndPlace) {
    EXPECT_EQ(RunCheckAssets(kBrokenAssets, out), 1);
    const std::string text = out.str();
    const std::string folder = kBrokenAssets;
    for (const char* line :
         {"/wrong-type.json: /fields/jump: expected a number\n",
          "/unknown-field.json: /fields/jupm: unknown field 'jupm' of OtherSettings\n",
          "/scene-b.json: /buildIndex: build index 3 is already used by scene-a.json\n",
          "/nothing.json: /: file not found\n"}) {
        const std::string expected = folder + line;
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin:\n" << text;
    }
    EXPECT_EQ(text.find("ok-all.json:"), std::string::npos) << text;
    std::istringstream lines(text);
    std::set<std::string> seen;
    // insert gives false in second for a line already in the set, so a fault reported by two
    // routes fails here.
    for (std::string line; std::getline(lines, line);) {
        EXPECT_TRUE(seen.insert(line).second) << "printed twice: " << line;
    }
}

TEST_F(CheckAssetsTest, AMissingFolderFails) {
    EXPECT_EQ(RunCheckAssets("tests/engine/data/fixtures/no-such-folder", out), 1);
    EXPECT_NE(out.str().find("assets folder not found"), std::string::npos);
}

}  // namespace
