#pragma once
// A small effects scene for the tests: a canvas with a pop-up container, a reward container
// with a target, and the three managers on one object.
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/effects/EffectTemplates.h"
#include "game/effects/EffectsManager.h"
#include "game/effects/PopUpManager.h"
#include "game/effects/RewardMachine.h"
#include "support/TestWorld.h"

#include <memory>

class EffectsTest : public TestWorld {
protected:
    using TextPopUp = Devavuzavez::Effects::TextPopUp;
    using TextPopUpSettings = Devavuzavez::Effects::TextPopUpSettings;
    using RewardEntitySettings = Devavuzavez::Effects::RewardEntitySettings;

    EffectsTest() {
        engine::SceneObject& canvasObject = Make("Canvas");
        canvasObject.AddComponent<engine::ui::Canvas>();
        engine::ui::EnsureRectTransform(canvasObject);
        popUps = &Make("PopUps", &canvasObject.GetTransform());
        rewards = &Make("Rewards", &canvasObject.GetTransform());
        target = &Make("Counter", &canvasObject.GetTransform());
        auto& targetRect = engine::ui::EnsureRectTransform(*target);
        targetRect.SetAnchoredPosition({300.0f, 800.0f});

        // Fields are set before the managers wake, as a scene file would set them.
        engine::SceneObject& managers = Make("Effects");
        managers.SetActive(false);
        effects = &managers.AddComponent<EffectsManager>();
        auto& popUpManager = managers.AddComponent<Devavuzavez::Effects::PopUpManager>();
        popUpManager.container = &engine::ui::EnsureRectTransform(*popUps);
        machine = &managers.AddComponent<Devavuzavez::Effects::RewardMachine>();
        machine->container = &engine::ui::EnsureRectTransform(*rewards);
        machine->defaultTargetRect = &targetRect;
        effects->textPopUpOptions.defaultTemplate =
            Devavuzavez::Effects::TextPopUpTemplate({"test/popup.json", popUpSettings});
        effects->textPopUpOptions.fadeOutCurve = engine::FloatCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
        effects->rewardMachineOptions.defaultTemplate =
            Devavuzavez::Effects::RewardCoinTemplate({"test/coin.json", coinSettings});
        managers.SetActive(true);
    }

    std::shared_ptr<TextPopUpSettings> popUpSettings = std::make_shared<TextPopUpSettings>();
    std::shared_ptr<RewardEntitySettings> coinSettings = std::make_shared<RewardEntitySettings>();
    engine::SceneObject* popUps;
    engine::SceneObject* rewards;
    engine::SceneObject* target;
    EffectsManager* effects;
    Devavuzavez::Effects::RewardMachine* machine;
};
