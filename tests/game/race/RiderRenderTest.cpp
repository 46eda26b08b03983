/*
 * Renders the sample race into an offscreen window and checks by pixel colour that the player and
 * some of the bots can be seen. Application steps the world with a fixed frame time; after the
 * first step the level is built and started, and 90 frames later the pixels are read back from the
 * render device. CountNear then compares them with the paint that RiderColors holds for a rider.
 * The test is skipped where there is no OpenGL.
 */
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameSettingsProvider.h"
#include "game/level/LevelManager.h"
#include "game/race/BotBehaviour.h"
#include "game/race/PlayerBehaviour.h"
#include "game/race/RiderColors.h"
#include "game/race/SampleRaceLevel.h"
#include "support/Platform.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Pixels whose colour is close to a rider's paint (lighting darkens it, never changes its hue
// much): the riders are on the screen in their own colours.
int CountNear(const std::vector<uint8_t>& rgba, const glm::vec4& paint) {
    int count = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const float r = rgba[i] / 255.0f;
        const float g = rgba[i + 1] / 255.0f;
        const float b = rgba[i + 2] / 255.0f;
        // Dividing by the brightest channel takes the shading out: (0.8, 0.4, 0) and (0.4, 0.2, 0)
        // both become (1, 0.5, 0). The small floor keeps a black pixel from dividing by zero.
        const float brightest = std::max({r, g, b, 1e-3f});
        // The paint has no such floor, so a black paint must not be passed in.
        const float paintBrightest = std::max({paint.r, paint.g, paint.b});
        const float dr = r / brightest - paint.r / paintBrightest;
        const float dg = g / brightest - paint.g / paintBrightest;
        const float db = b / brightest - paint.b / paintBrightest;
        // The limit of 0.01 is on the squared distance, so the scaled colours may lie 0.1 apart.
        // Dark pixels are left out, because with few steps per channel their hue is coarse.
        count += (dr * dr + dg * dg + db * db < 0.01f && brightest > 0.25f) ? 1 : 0;
    }
    return count;
}

TEST(RiderRenderTest, PlayerAndBotsRideOnScreenInTheirOwnColours) {
    SKIP_WITHOUT_OPENGL();
    engine::Log::SetConsoleEnabled(false);
    std::string error;
    auto window = engine::Window::Create({.width = 270, .height = 480, .offscreen = true}, &error);
    ASSERT_TRUE(window) << "No offscreen OpenGL context could be created: " << error;
    engine::World world;
    auto& manager =
        world.CreateObject("LevelManager").AddComponent<Devavuzavez::Core::LevelManager>();
    world.CreateObject("Sun").AddComponent<engine::Light>();
    engine::Application app(world, window.get());
    // A fixed frame time makes the 90 frames below 1.5 s of race on fast and slow machines alike.
    app.SetFixedFrameTime(1.0f / 60.0f);
    app.Step();
    SampleRaceOptions options;
    options.autopilot = true;
    const SampleRace race = BuildSampleRaceLevel(world, options);
    manager.StartLevel();
    for (int frame = 0; frame < 90; ++frame) {
        app.Step();
    }
    std::vector<uint8_t> rgba;
    glm::ivec2 size(0);
    ASSERT_TRUE(world.GetSystem<engine::RenderSystem>().Device()->ReadPixels(rgba, size));
    // Setting this variable to a file path keeps the picture for a look by eye; the result of the
    // test does not depend on it.
    if (const char* keep = std::getenv("MONORIDE_RIDER_SHOT")) {
        app.SaveScreenshot(keep);
    }
    // The colours each rider's template gives the palette it was made with.
    auto paint = [](BaseCharacterBehaviour& rider, int palette) {
        return rider.GetComponent<RiderColors>()->Palette(palette)->paint;
    };
    EXPECT_GT(CountNear(rgba, paint(*race.player.Get(), 0)), 50) << "the player among the bots";
    int botsSeen = 0;
    for (int bot = 0; bot < 4; ++bot) {
        // The bot's index is also its palette number here. Two bots out of four are enough, as
        // others may be hidden or out of view.
        botsSeen += CountNear(rgba, paint(*race.bots[bot].Get(), bot)) > 20 ? 1 : 0;
    }
    EXPECT_GE(botsSeen, 2) << "bots in their colours beside the player";
}

}  // namespace
