#include "support/Platform.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

namespace {

// Width and height of a PNG, from its header; 0x0 when it is none.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof(header));
    if (in.gcount() != sizeof(header) || header[1] != 'P' || header[2] != 'N') {
        return {0, 0};
    }
    auto at = [&](int i) {
        return static_cast<int>(static_cast<uint32_t>(header[i]) << 24 |
                                static_cast<uint32_t>(header[i + 1]) << 16 |
                                static_cast<uint32_t>(header[i + 2]) << 8 | header[i + 3]);
    };
    return {at(16), at(20)};
}

// A window asked larger than the display is made as large as fits, in the shape asked for,
// with one line: its frames (and screenshot) cost what the display can show, not gigabytes.
TEST(WindowSizeTest, AWindowLargerThanTheDisplayIsMadeAsLargeAsFits) {
    SKIP_WITHOUT_PROCESSES();
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (deps/test.txt)";
    }
    const TempFolder temp;
    struct Case {
        const char* size;
        int width;
        int height;
    };
    for (const Case c : {Case{"16384x16384", 600, 600}, Case{"540x9600", 33, 600},
                         Case{"9000x300", 800, 26}, Case{"540x480", 540, 480}}) {
        SCOPED_TRACE(c.size);
        const std::filesystem::path shot = temp / (std::string(c.size) + ".png");
        // Leaks of a windowed run are the windowed soak's to find: here, started from a test,
        // the leak checker's own tracer can fall over at exit among the GL driver's threads.
        const int status =
            std::system(("env -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s "
                         "'-screen 0 800x600x24' " +
                         std::string(MONORIDE_BINARY) + " --frames 3 --window-size " + c.size +
                         " --data-dir " + (temp / "data").string() + " --screenshot " +
                         shot.string() + " >" + (temp / "out.txt").string() + " 2>&1")
                            .c_str());
        std::ifstream in(temp / "out.txt");
        const std::string output(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(status, 0) << output;
        EXPECT_EQ(PngSize(shot), std::make_pair(c.width, c.height)) << output;
        const bool fitted = c.width != 540;
        EXPECT_EQ(output.find("does not fit the 800x600 display") != std::string::npos, fitted)
            << output;
    }
}

}  // namespace
