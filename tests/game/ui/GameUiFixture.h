#pragma once
#include "engine/core/Screen.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Ui.h"
#include "game/GameTypes.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/DevelopmentBuild.h"
#include "support/TestWorld.h"

#include <string>

// A world with a screen canvas (one unit per pixel, not drawn), a fresh settings store in
// memory and, on request, a level manager.
class GameUiTest : public TestWorld {
protected:
    using LevelManager = Devavuzavez::Core::LevelManager;
    using State = LevelManager::LevelStateType;

    GameUiTest() : binding(store) {
        engine::Screen::Of(world).SetSize({1080, 1920});  // the UI follows the screen
        ui().SetRenderingEnabled(false);
        canvas = &Make("Canvas").AddComponent<engine::ui::Canvas>();
    }

    engine::ui::UISystem& ui() { return world.GetSystem<engine::ui::UISystem>(); }

    LevelManager& Manager() {
        if (!manager) {
            manager = &Make("LevelManager").AddComponent<LevelManager>();
        }
        return *manager;
    }

    engine::ui::Text& Label(const char* name, engine::Transform* parent = nullptr) {
        return Make(name, parent ? parent : &canvas->GetTransform())
            .AddComponent<engine::ui::Text>();
    }

    // The shipped game canvas, made from its template next to the fixture's own: `root`, left
    // null (and the test failed) when the template does not load.
    void MakeShippedCanvas() {
        RegisterGameTypes();
        engine::DataReport report;
        const auto canvasTemplate =
            engine::AssetDatabase::Main().LoadTemplate("templates/ui/GameCanvas.json", report);
        EXPECT_TRUE(canvasTemplate) << report.ToString();
        if (canvasTemplate) {
            root = &engine::Instantiate(*canvasTemplate);
        }
    }

    // What a label of the shipped canvas says; empty (and the test failed) when that part or
    // its label is missing.
    std::string TextOf(const char* path) {
        engine::Transform* part = root ? root->GetTransform().Find(path) : nullptr;
        auto* label = part ? part->GetSceneObject().GetComponent<engine::ui::Text>() : nullptr;
        EXPECT_NE(label, nullptr) << path;
        return label ? label->GetText() : std::string();
    }

    engine::KeyValueStore store;
    engine::PrefsBinding binding;
    engine::ui::Canvas* canvas = nullptr;
    LevelManager* manager = nullptr;
    engine::SceneObject* root = nullptr;  // the shipped canvas, once made
};

// The shipped game canvas over a level manager and an input manager, on a 1080 x 1920 screen,
// in place of the fixture's own canvas; the ready screen has faded in.
class ShippedCanvasTest : public GameUiTest {
protected:
    ShippedCanvasTest() {
        RegisterGameTypes();
        Manager();
        Make("InputManager").AddComponent<::InputManager>();
        MakeShippedCanvas();
        world.DestroyAtOnce(canvas->GetSceneObject());
        canvas = nullptr;
        Frames(40);  // the manager initialises; the ready screen fades in
    }

    // One finger's touch, then `frames` frames.
    void Touch(engine::TouchPhase phase, glm::vec2 at, int frames = 1, int64_t finger = 7) {
        engine::InputSystem::Of(world).QueueTouch(finger, phase, at);
        Frames(frames);
    }
};

// For the life of a test the game runs as a release build whose command line asked for the
// debug console (`--debug-console`): the same in every build type, debug or not.
class DebugConsoleAsked {
public:
    DebugConsoleAsked() : m_development(Devavuzavez::Core::IsDevelopmentBuild()) {
        Devavuzavez::Core::SetDevelopmentBuild(false);
        Devavuzavez::Core::SetDebugConsoleAllowed(true);
    }
    ~DebugConsoleAsked() {
        Devavuzavez::Core::SetDevelopmentBuild(m_development);
        Devavuzavez::Core::SetDebugConsoleAllowed(false);
    }
    DebugConsoleAsked(const DebugConsoleAsked&) = delete;
    DebugConsoleAsked& operator=(const DebugConsoleAsked&) = delete;

private:
    bool m_development;
};
