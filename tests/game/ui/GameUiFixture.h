#pragma once
#include "engine/core/Screen.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Ui.h"
#include "game/level/LevelManager.h"
#include "support/TestWorld.h"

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

    engine::KeyValueStore store;
    engine::PrefsBinding binding;
    engine::ui::Canvas* canvas = nullptr;
    LevelManager* manager = nullptr;
};
