#include "engine/core/Screen.h"
#include "support/TestWorld.h"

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
    const float fallback = engine::Screen::kFallbackDpi;
    engine::World world;
    engine::Screen& screen = engine::Screen::Of(world);
    for (const Reported r :
         {Reported{0.0f, fallback}, Reported{-96.0f, fallback}, Reported{nan, fallback},
          Reported{inf, fallback}, Reported{3.0f, fallback}, Reported{96.0f, 96.0f},
          Reported{458.0f, 458.0f}}) {
        screen.SetReportedDpi(r.dpi);
        EXPECT_EQ(screen.Dpi(), r.used) << "reported " << r.dpi;
    }
}

}  // namespace
