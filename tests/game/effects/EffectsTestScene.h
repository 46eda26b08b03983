#pragma once
// A small effects scene for the tests: a canvas with a pop-up container, a reward container
// with a target, and the three managers on one object, with the game's own template files
// for the text pop-up and the reward coin.
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/effects/EffectTemplate.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/RewardMachine.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class EffectsTest : public TestWorld {
protected:
    using TextPopUp = Devavuzavez::Effects::TextPopUp;
    using TextPopUpSettings = Devavuzavez::Effects::TextPopUpSettings;
    using RewardEntityComponents = Devavuzavez::Effects::RewardEntityComponents;
    using RewardEntitySettings = Devavuzavez::Effects::RewardEntitySettings;
    template <class T>
    using EffectTemplate = Devavuzavez::Effects::EffectTemplate<T>;

    static constexpr const char* kPopUp = "templates/effects/text_popup_screen.json";
    static constexpr const char* kPopUpSettings = "templates/effects/text_popup_settings.json";
    static constexpr const char* kCoin = "templates/effects/reward_coin.json";
    static constexpr const char* kCoinSettings = "templates/effects/reward_coin_settings.json";

    EffectsTest() {
        RegisterGameTypes();
        engine::SceneObject& canvasObject = Make("Canvas");
        canvasObject.AddComponent<engine::ui::Canvas>();
        engine::ui::EnsureRectTransform(canvasObject);
        popUps = &Make("PopUps", &canvasObject.GetTransform());
        rewards = &Make("Rewards", &canvasObject.GetTransform());
        target = &Make("Counter", &canvasObject.GetTransform());
        auto& targetRect = engine::ui::EnsureRectTransform(*target);
        targetRect.SetPositionFromAnchor({300.0f, 800.0f});

        // Fields are set before the managers wake, as a scene file would set them.
        engine::SceneObject& managers = Make("Effects");
        managers.SetActive(false);
        effects = &managers.AddComponent<EffectsManager>();
        auto& popUpManager = managers.AddComponent<Devavuzavez::Effects::PopUpManager>();
        popUpManager.container = &engine::ui::EnsureRectTransform(*popUps);
        machine = &managers.AddComponent<Devavuzavez::Effects::RewardMachine>();
        machine->container = &engine::ui::EnsureRectTransform(*rewards);
        machine->defaultTargetRect = &targetRect;
        effects->textPopUpOptions.defaultTemplate = LoadEffect<TextPopUp>(kPopUp);
        effects->textPopUpOptions.fadeOutCurve = engine::FloatCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
        effects->rewardMachineOptions.defaultTemplate = LoadEffect<RewardEntityComponents>(kCoin);
        managers.SetActive(true);
    }

    template <class T>
    EffectTemplate<T> LoadEffect(const std::string& path,
                                 engine::AssetDatabase& assets = engine::AssetDatabase::Main()) {
        engine::DataReport report;
        auto objects = assets.LoadTemplate(path, report);
        EXPECT_TRUE(objects) << report.ToString();
        return EffectTemplate<T>(path, objects);
    }

    // The game's pop-up and coin template files again, now reading popUpSettings and
    // coinSettings: copies of the files in an assets folder of the test's own, beside settings
    // files written from those values. Call again after changing the values.
    void UseTestSettings() {
        for (const char* file : {kPopUp, kCoin, "sprites/coin.png"}) {
            const std::filesystem::path copy = testAssetsFolder / file;
            std::filesystem::create_directories(copy.parent_path());
            std::filesystem::copy_file(engine::AssetDatabase::Main().Root() / file, copy,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        Write(kPopUpSettings, engine::ToAssetDocument(popUpSettings).dump());
        Write(kCoinSettings, engine::ToAssetDocument(coinSettings).dump());
        testAssets.Clear();
        effects->textPopUpOptions.defaultTemplate = LoadEffect<TextPopUp>(kPopUp, testAssets);
        effects->rewardMachineOptions.defaultTemplate =
            LoadEffect<RewardEntityComponents>(kCoin, testAssets);
    }

    void Write(const std::string& file, const std::string& text) {
        const std::filesystem::path path = testAssetsFolder / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    TextPopUpSettings popUpSettings;
    RewardEntitySettings coinSettings;
    TempFolder testAssetsFolder;
    engine::AssetDatabase testAssets{testAssetsFolder.Path()};
    engine::SceneObject* popUps;
    engine::SceneObject* rewards;
    engine::SceneObject* target;
    EffectsManager* effects;
    Devavuzavez::Effects::RewardMachine* machine;
};
