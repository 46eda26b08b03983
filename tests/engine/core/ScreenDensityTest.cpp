#include "engine/core/Screen.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <limits>

namespace {

struct Reported {
    float dpi;
    float used;
};

// Steering divides by the density: whatever a platform reports, it gets a usable one.
TEST(ScreenDensityTest, ANonsenseDensityFallsBackAndARealOneIsKept) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    engine::World world;
    engine::Screen& screen = engine::Screen::Of(world);
    const float fallback = screen.AssumedDpi();
    for (const Reported r :
         {Reported{0.0f, fallback}, Reported{-96.0f, fallback}, Reported{nan, fallback},
          Reported{inf, fallback}, Reported{3.0f, fallback}, Reported{96.0f, 96.0f},
          Reported{458.0f, 458.0f}}) {
        screen.SetReportedDpi(r.dpi);
        EXPECT_EQ(screen.Dpi(), r.used) << "reported " << r.dpi;
    }
}

struct Sized {
    glm::ivec2 size;
};

// Where nothing says how big the screen is, a drag is a fraction of it: the same third of the
// short side covers the same number of inches at every pixel count and orientation.
TEST(ScreenDensityTest, WithoutADensityADragIsTheSameFractionOfEveryScreen) {
    engine::World world;
    engine::Screen& screen = engine::Screen::Of(world);
    for (const Sized s : {Sized{{540, 960}}, Sized{{1080, 2400}}, Sized{{720, 1600}},
                          Sized{{1280, 720}}, Sized{{2400, 1080}}}) {
        screen.SetSize(s.size);
        const float shortSide = static_cast<float>(std::min(s.size.x, s.size.y));
        EXPECT_NEAR(shortSide / 3.0f / screen.Dpi(), 2.6f / 3.0f, 1e-4f)
            << s.size.x << "x" << s.size.y;
    }
}

}  // namespace
