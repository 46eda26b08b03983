/*
 * Runs the minifier and the game binary as separate processes on folders under a temporary
 * directory, then judges them by exit status, printed output and the files they leave. The first
 * test walks the source tree and compares each file with its copy, then has the game check and
 * race both trees. The other two feed in faults: one damages a finished copy before the checker
 * reads it, the other gives the minifier a document that cannot be parsed. Each test has its own
 * TempFolder, so none depends on what another wrote.
 */
#include "engine/data/PackedText.h"
#include "support/Platform.h"
#include "support/ReadFile.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A shipped file as the game reads it: unpacked when it is packed.
std::string Readable(const fs::path& path) {
    const std::string bytes = ReadFile(path);
    std::string text;
    std::string error;
    // The limit argument is 64 << 20, or 67,108,864 bytes. A failed unpack is recorded without
    // ending the test, and the caller then gets whatever is in `text`.
    if (engine::IsPackedText(bytes) && !engine::UnpackText(bytes, 64u << 20, text, error)) {
        ADD_FAILURE() << path << ": " << error;
    }
    return engine::IsPackedText(bytes) ? text : bytes;
}

// The copy that ships holds every file of assets/ but the notes, each JSON document unchanged
// once read, the large ones packed, in a small part of the space; the game's checker accepts
// it whole and plays the same race from it.
TEST(ShippedDataTest, TheMinifiedCopyReadsTheSameAndPassesTheCheck) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    // The path is resolved against the working directory, so the tests must be started from the
    // folder that holds assets/.
    const fs::path source = fs::absolute("assets");
    const fs::path shipped = temp / "data";
    std::string output;
    ASSERT_EQ(RunMinifier(source.string() + " " + shipped.string(), &output), 0) << output;

    uintmax_t sourceBytes = 0;
    uintmax_t shippedBytes = 0;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // The copy mirrors the source layout: assets/levels/grand_tour.json is looked for at
        // data/levels/grand_tour.json.
        const fs::path copy = shipped / fs::relative(entry.path(), source);
        if (entry.path().extension() == ".md") {
            EXPECT_FALSE(fs::exists(copy)) << copy;
            continue;
        }
        ASSERT_TRUE(fs::exists(copy)) << copy;
        ++files;
        const std::string original = ReadFile(entry.path());
        const std::string minified = Readable(copy);
        if (entry.path().extension() == ".json") {
            // Only JSON counts towards the two totals. The shipped side takes the size on disk,
            // since `minified` is already unpacked and would hide what packing saves.
            sourceBytes += original.size();
            shippedBytes += fs::file_size(copy);
            EXPECT_EQ(minified.find('\n'), std::string::npos) << copy;
            // ordered_json compares keys in their order too, so a minifier that sorted or shuffled
            // them would fail here.
            EXPECT_EQ(nlohmann::ordered_json::parse(original),
                      nlohmann::ordered_json::parse(minified))
                << copy;
        } else {
            EXPECT_EQ(original, minified) << copy;
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_LT(shippedBytes, sourceBytes / 10) << sourceBytes << " -> " << shippedBytes;
    // Reads the raw bytes rather than going through Readable, which would hide whether the file
    // was packed.
    EXPECT_TRUE(engine::IsPackedText(ReadFile(shipped / "levels" / "grand_tour.json")));

    EXPECT_EQ(RunBinary("--check-assets --assets " + shipped.string(), &output), 0) << output;
    std::string fromSource;
    std::string fromShipped;
    // Both races share seed, level count and mode, so the assets are the only input that differs.
    // Each name gets its own data folder and report, and must not be "data", which already holds
    // the shipped copy.
    const auto race = [&](const fs::path& assets, const std::string& name, std::string& report) {
        const std::string args = "--headless --autoplay --levels 2 --seed 5 --assets " +
                                 assets.string() + " --data-dir " + (temp / name).string() +
                                 " --report " + (temp / (name + ".jsonl")).string();
        EXPECT_EQ(RunBinary(args, &output), 0) << output;
        report = ReadFile(temp / (name + ".jsonl"));
    };
    race(source, "source", fromSource);
    race(shipped, "shipped", fromShipped);
    // Two empty reports would compare equal, so one must be shown to have content.
    EXPECT_FALSE(fromSource.empty());
    EXPECT_EQ(fromSource, fromShipped);
}

// A fault in a packed level is still reported with its file and its place in the document; a
// damaged packed file is reported by name.
TEST(ShippedDataTest, TheCheckerNamesFileAndPlaceInShippedData) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    const fs::path shipped = temp / "data";
    std::string output;
    ASSERT_EQ(RunMinifier(fs::absolute("assets").string() + " " + shipped.string(), &output), 0)
        << output;
    const fs::path level = shipped / "levels" / "first_ride.json";
    std::string text = Readable(level);
    // Written without spaces because it is searched for in minified text.
    const std::string type = "\"type\":\"SplinePath\"";
    const size_t at = text.find(type);
    ASSERT_NE(at, std::string::npos);
    // Swapping two letters keeps the document valid JSON, so the fault lies in its content and not
    // in its syntax.
    text.replace(at, type.size(), "\"type\":\"SplinePaht\"");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // checker starts. The same holds for the truncated file below.
    std::ofstream(level, std::ios::binary | std::ios::trunc) << engine::PackText(text);
    const fs::path damaged = shipped / "levels" / "grand_tour.json";
    const std::string packed = ReadFile(damaged);
    std::ofstream(damaged, std::ios::binary | std::ios::trunc)
        << packed.substr(0, packed.size() / 2);

    // Both faults are present in a single run, so the checker has to go on after the first one it
    // meets to report the other.
    EXPECT_EQ(RunBinary("--check-assets --assets " + shipped.string(), &output), 1);
    std::istringstream lines(output);
    bool named = false;
    for (std::string line; std::getline(lines, line);) {
        // "SplinePaht" does not contain "SplinePath", so the line must also mention the correct
        // spelling.
        if (line.find("levels/first_ride.json: /root") != std::string::npos &&
            line.find("SplinePath") != std::string::npos) {
            named = true;
        }
    }
    EXPECT_TRUE(named) << output;
    EXPECT_NE(output.find("levels/grand_tour.json: "), std::string::npos) << output;
}

// A document that does not parse never ships: the copy stops, naming the file and the place.
TEST(ShippedDataTest, ABrokenDocumentStopsTheCopy) {
    SKIP_WITHOUT_PROCESSES();
    const TempFolder temp;
    fs::create_directories(temp / "src" / "levels");
    std::ofstream(temp / "src" / "good.json") << "{ \"a\": 1 }\n";
    std::ofstream(temp / "src" / "levels" / "bad.json") << "{\n  \"a\": [1, 2}\n";
    std::string output;
    EXPECT_EQ(RunMinifier((temp / "src").string() + " " + (temp / "out").string(), &output), 1);
    EXPECT_NE(output.find("levels/bad.json"), std::string::npos) << output;
    EXPECT_NE(output.find("line 2"), std::string::npos) << output;
}

}  // namespace
