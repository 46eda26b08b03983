// Renders level templates offscreen from where the player camera sits behind the start, and
// checks that the track, the obstacles' warning colour and the sky show. With
// MONORIDE_SCREENSHOT_DIR set, each view is also written there as a PNG to look at.
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/math/Euler.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/SceneRenderSettings.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// One camera placement in one level. `obstaclesInView` is false where the view holds no obstacle,
// and then the test leaves out the check for the warning colour.
struct View {
    const char* level;
    glm::vec3 cameraPosition;
    glm::vec3 lookAt;
    bool obstaclesInView = true;
};

class LevelRenderTest : public ::testing::TestWithParam<View> {
protected:
    LevelRenderTest() {
        engine::Log::SetConsoleEnabled(false);
        RegisterGameTypes();
    }
    ~LevelRenderTest() override { engine::Log::SetConsoleEnabled(true); }
};

// Walks the RGBA bytes four at a time and ignores alpha. An empty buffer gives 0, and the `i + 3`
// bound keeps a cut-off last pixel from being read. `test` is a plain function pointer, so only
// lambdas without captures fit.
int CountPixels(const std::vector<uint8_t>& rgba, bool (*test)(int r, int g, int b)) {
    int count = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        count += test(rgba[i], rgba[i + 1], rgba[i + 2]) ? 1 : 0;
    }
    return count;
}

TEST_P(LevelRenderTest, TrackObstaclesAndSkyReadFromBehindTheStart) {
    const View view = GetParam();
    engine::WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Create(options, &error);
    if (!window) {
        GTEST_SKIP() << "no offscreen GL: " << error;
    }
    // Declared after the window, with the application after both. Destruction runs the other way,
    // so the application and the world are gone before the window they draw with.
    engine::World world;
    engine::Application application(world, window.get());
    application.SetFixedFrameTime(1.0 / 60.0);

    engine::DataReport report;
    auto level = engine::AssetDatabase::Main().LoadTemplate(
        std::string("levels/") + view.level + ".json", report);
    ASSERT_TRUE(level) << report.ToString();
    engine::Instantiate(*level);

    engine::SceneObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().farClipPlane = 400.0f;
    camera.GetTransform().SetPosition(view.cameraPosition);
    // LookRotation gets a direction, target minus position. From (0, 5.5, -9.5) to (0, 0.5, 14)
    // that is (0, -5, 23.5): along the track and slightly down.
    camera.GetTransform().SetRotation(engine::LookRotation(view.lookAt - view.cameraPosition));
    engine::SceneObject& sun = world.CreateObject("Sun");
    sun.AddComponent<engine::Light>().intensity = 1.1f;
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto& environment =
        world.CreateObject("Environment").AddComponent<engine::SceneRenderSettings>();
    environment.fog = true;
    // The same colour as the bottom of the sky, so the far track fades into the horizon. The fog
    // is full at 300, before the camera's far plane at 400 cuts anything off.
    environment.fogColor = {0.80f, 0.92f, 1.0f, 1.0f};
    environment.fogStartDistance = 70.0f;
    environment.fogEndDistance = 300.0f;
    environment.skyTopColor = {0.31f, 0.66f, 1.0f, 1.0f};
    environment.skyBottomColor = {0.80f, 0.92f, 1.0f, 1.0f};
    environment.Apply();

    for (int i = 0; i < 3; ++i) {
        application.Step();
    }
    // The file name ends in z cut to a whole number, which keeps two views of one level apart:
    // first_ride_-9.png and first_ride_462.png.
    if (const char* folder = std::getenv("MONORIDE_SCREENSHOT_DIR")) {
        EXPECT_TRUE(application.SaveScreenshot(
            std::string(folder) + "/" + view.level + "_" +
            std::to_string(static_cast<int>(view.cameraPosition.z)) + ".png"));
    }
    std::vector<uint8_t> rgba;
    glm::ivec2 size{0};
    ASSERT_TRUE(window->Device().ReadPixels(rgba, size));
    const int total = size.x * size.y;
    const int warning = CountPixels(rgba, [](int r, int g, int b) {
        return r > 170 && g < 110 && b < 100;  // the obstacles' red
    });
    // The margin over red keeps white and grey out: (255, 255, 255) fails, while the horizon
    // colour set above, about (204, 235, 255), passes.
    const int sky = CountPixels(rgba, [](int r, int, int b) { return b > 200 && b > r + 20; });
    if (view.obstaclesInView) {
        // The limits are shares of the picture, so they hold at any window size; a picture of a
        // million pixels needs more than 200 red ones.
        EXPECT_GT(warning, total / 5000) << "obstacles hardly show";
    }
    EXPECT_GT(sky, total / 20) << "no sky above the track";
    // The bottom row beside the centre line is the track under the camera, darker than the
    // ground and the markings.
    const size_t bottom = static_cast<size_t>((size.y - 1) * size.x + size.x * 2 / 5) * 4;
    EXPECT_LT(rgba[bottom + 1], 160) << "the track does not show under the camera";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRenderTest,
                         ::testing::Values(View{"first_ride", {0, 5.5f, -9.5f}, {0, 0.5f, 14}},
                                           View{"canyon_run", {0, 5.5f, -9.5f}, {0, 0.5f, 14}},
                                           View{"zigzag", {0, 5.5f, -9.5f}, {0, 0.5f, 14}},
                                           View{"first_ride", {0, 5.5f, 462}, {0, 2, 490}, false},
                                           View{"crate_smash", {0, 5.5f, 170}, {0, 0.5f, 200}},
                                           View{"speed_lane", {0, 5.5f, 185}, {0, 0.5f, 210}}),
                         [](const ::testing::TestParamInfo<View>& info) {
                             // Test names may hold only letters, digits and underscores, so 100 is
                             // added to keep z from turning negative: -9.5 becomes 90, as in
                             // zigzag_90. Names must also differ, which z sees to for the two
                             // first_ride views.
                             return std::string(info.param.level) + "_" +
                                    std::to_string(
                                        static_cast<int>(info.param.cameraPosition.z + 100));
                         });

}  // namespace
