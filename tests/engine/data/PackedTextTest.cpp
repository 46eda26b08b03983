#include "engine/data/Json.h"
#include "engine/data/PackedText.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// What is packed unpacks to the same bytes, from a tiny document to a whole minified level.
TEST(PackedTextTest, UnpacksToTheSameText) {
    std::string everyByte;
    for (int i = 0; i < 256 * 8; ++i) {
        everyByte.push_back(static_cast<char>(i * 37));
    }
    const std::string texts[] = {"{}", everyByte,
                                 engine::MinifyJson(ReadFile("assets/levels/grand_tour.json"))};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        const std::string packed = engine::PackText(text);
        ASSERT_TRUE(engine::IsPackedText(packed)) << text.size();
        std::string unpacked;
        std::string error;
        ASSERT_TRUE(engine::UnpackText(packed, 64u << 20, unpacked, error)) << error;
        EXPECT_EQ(unpacked, text);
    }
}

// A readable data file is never taken for a packed one.
TEST(PackedTextTest, NoJsonFileLooksPacked) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("assets")) {
        if (entry.path().extension() == ".json") {
            ++files;
            const std::string text = ReadFile(entry.path());
            EXPECT_FALSE(engine::IsPackedText(text)) << entry.path();
            EXPECT_FALSE(engine::IsPackedText(engine::MinifyJson(text))) << entry.path();
        }
    }
    EXPECT_GT(files, 0);
}

// A stream that unpacks past the largest file the readers take is refused, not followed.
TEST(PackedTextTest, TextLargerThanTheLimitIsRefused) {
    const std::string packed = engine::PackText(std::string(1 << 20, ' '));
    std::string text;
    std::string error;
    EXPECT_FALSE(engine::UnpackText(packed, 4096, text, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(text.empty());
    EXPECT_TRUE(engine::UnpackText(packed, 2 << 20, text, error)) << error;
    EXPECT_EQ(text.size(), size_t{1} << 20);
}

}  // namespace
