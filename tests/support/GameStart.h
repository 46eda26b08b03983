#pragma once
#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/data/Data.h"
#include "engine/input/InputScript.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

// The game's scenes in a world of their own, its saved data in a fresh folder, stepped frame by
// frame like the game's main loop: drawn by the real renderer into a small offscreen window
// (OpenWindow), or laid out without one. The log keeps to warnings meanwhile.
class GameStart {
public:
    GameStart() {
        // No test has a game pad, and SDL's HIDAPI pad driver, started by the haptics of a ride,
        // unloads a library at its close that leaves LeakSanitizer a dead thread-local block to
        // scan at the process's exit: the sanitizer build would abort after the tests passed.
        setenv("SDL_JOYSTICK_HIDAPI", "0", 0);
        RegisterGameTypes();
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        store = std::make_unique<engine::KeyValueStore>(temp.Path());
        prefs = std::make_unique<engine::PrefsBinding>(*store);
    }
    ~GameStart() { engine::Log::SetMinimumLevel(engine::LogLevel::Info); }
    GameStart(const GameStart&) = delete;
    GameStart& operator=(const GameStart&) = delete;

    // An offscreen window of that size; none (and why in `error`) where this machine has no GL.
    bool OpenWindow(int width, int height, std::string& error) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::WindowOptions options;
        options.offscreen = true;
        options.width = width;
        options.height = height;
        window = engine::Window::Create(options, &error);
        return window != nullptr;
    }

    // An offscreen window of that size and the shipped scenes registered: empty when both are
    // there, otherwise why the machine cannot draw (a reason to skip the test). A scene that
    // does not register fails the test.
    std::string OpenOffscreen(int width, int height) {
        std::string error;
        if (!OpenWindow(width, height, error)) {
            return "no offscreen GL here: " + error;
        }
        engine::DataReport report;
        EXPECT_TRUE(RegisterScenes(report)) << report.ToString();
        return {};
    }

    // The shipped scenes, known to the world by name and build index.
    bool RegisterScenes(engine::DataReport& report) {
        return engine::RegisterScenes(world, engine::AssetDatabase::Main(), report);
    }

    // Loads the game scene and runs `frames` frames of it, in the window if one is open;
    // without one, the screen is only `screenSize` (when given): layout needs no drawing.
    void LoadGame(int frames, glm::ivec2 screenSize = {0, 0}) {
        world.LoadScene(world.SceneBuildIndex("Game"));
        if (!window && screenSize.x > 0 && screenSize.y > 0) {
            engine::Screen::Of(world).SetSize(screenSize);
        }
        application = std::make_unique<engine::Application>(world, window.get());
        application->SetFixedFrameTime(world.GetTime().FixedFrameTime());
        Frames(frames);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            application->Step();
        }
    }

    // Plays the touches of an input script (its text; `name` names it in messages) in the loaded
    // game, frame by frame, until the level is won or two minutes have passed. True when it is
    // won; a script that does not read fails the test.
    bool WinByTouches(const std::string& text, const char* name) {
        std::istringstream lines(text);
        engine::InputScript script;
        std::string error;
        if (!engine::ParseInputScript(lines, name, script, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        engine::InputScriptPlayer::Of(world).Play(std::move(script));
        using Devavuzavez::Core::LevelManager;
        for (int frame = 0; frame < 120 * 60; ++frame) {
            Frames(1);
            const LevelManager* manager = LevelManager::Instance();
            if (manager && manager->LevelState() == LevelManager::LevelStateType::Won) {
                return true;
            }
        }
        return false;
    }

    // The rectangle of a part of the game canvas, its lower left and upper right corners in
    // pixels of the screen (origin bottom-left); false when the part is missing.
    bool CanvasPart(const char* path, glm::vec2& min, glm::vec2& max) {
        engine::SceneObject* canvas = world.Find("GameCanvas");
        engine::Transform* part = canvas ? canvas->GetTransform().Find(path) : nullptr;
        if (!part) {
            ADD_FAILURE() << (canvas ? path : "no GameCanvas");
            return false;
        }
        glm::vec3 corners[4];
        part->GetSceneObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners(corners);
        min = glm::vec2(corners[0]);
        max = glm::vec2(corners[2]);
        return true;
    }

    TempFolder temp;
    std::unique_ptr<engine::KeyValueStore> store;
    std::unique_ptr<engine::PrefsBinding> prefs;
    std::unique_ptr<engine::Window> window;
    engine::World world;
    std::unique_ptr<engine::Application> application;
};
