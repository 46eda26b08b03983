#include "EffectsTestScene.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/ImpulseSource.h"
#include "engine/data/Data.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/CameraImpulseController.h"
#include "game/effects/EffectsTypes.h"

#include <climits>

namespace {

using Devavuzavez::Effects::EffectTemplate;
using Devavuzavez::Effects::TextPopUp;

TEST_F(EffectsTest, TemplateChoiceFallsBackToTheDefault) {
    EffectsManager::TextPopUpOptions options;
    const auto make = [this](const char* name) {
        return EffectTemplate<TextPopUp>(name, [this](engine::Transform* parent) -> TextPopUp& {
            return world.CreateObject("x", parent).AddComponent<TextPopUp>();
        });
    };
    options.defaultTemplate = make("default");
    options.customTemplates = {make("first"), {}, make("third")};
    struct Case {
        int index;
        const char* chosen;
        bool warns;
    } cases[] = {
        {-1, "default", false}, {INT_MIN, "default", false}, {0, "first", false},
        {2, "third", false},    {3, "default", false},       {1000, "default", false},
        {1, "default", true},
    };
    for (const Case& c : cases) {
        log.Clear();
        const auto& chosen = EffectsManager::TryGetPopUpTemplate(c.index, options);
        EXPECT_EQ(chosen.Name(), c.chosen) << "index " << c.index;
        EXPECT_EQ(log.Contains("not assigned in the inspector"), c.warns) << "index " << c.index;
    }
}

TEST_F(EffectsTest, ShakesOfEachStrengthReachTheImpulseController) {
    engine::SceneObject& object = Make("CameraImpulses");
    auto& source = object.AddComponent<engine::ImpulseSource>();
    auto& controller = object.AddComponent<Devavuzavez::Core::CameraImpulseController>();
    controller.impulseSource = &source;
    const std::shared_ptr<engine::ImpulseSignal> signals[] = {
        std::make_shared<engine::ImpulseSignal>(engine::ImpulseSignal{0.05f, 10, 0.3f}),
        std::make_shared<engine::ImpulseSignal>(engine::ImpulseSignal{0.15f, 10, 0.3f}),
        std::make_shared<engine::ImpulseSignal>(engine::ImpulseSignal{0.4f, 10, 0.3f})};
    controller.lightSignal = signals[0];
    controller.mediumSignal = signals[1];
    controller.heavySignal = signals[2];
    const CameraImpulseType types[] = {CameraImpulseType::Light, CameraImpulseType::Medium,
                                       CameraImpulseType::Heavy};
    auto& impulses = world.GetSystem<engine::CameraSystem>();
    for (size_t i = 0; i < 3; ++i) {
        effects->ShakeCamera(types[i]);
        EXPECT_EQ(source.impulseDefinition.rawSignal, signals[i]);
        EXPECT_EQ(impulses.RunningImpulseCount(), i + 1);
    }
    EXPECT_EQ(&EffectsManager::_cameraShake, &CameraShakeEvent());

    controller.SetEnabled(false);
    effects->ShakeCamera(CameraImpulseType::Heavy);
    EXPECT_EQ(impulses.RunningImpulseCount(), 3u) << "no listener, no impulse";
}

TEST_F(EffectsTest, ConfettiOfEachKindPlaysAndEndsItself) {
    using Type = EffectsManager::ConfettiType;
    const Type types[] = {Type::Confetti_1, Type::Confetti_2, Type::Confetti_3, Type::Confetti_4};
    engine::SceneObject& object = Make("Confettis");
    object.SetActive(false);
    auto& manager = object.AddComponent<EffectsManager>();
    for (Type type : types) {
        manager.confettis.push_back({type, Devavuzavez::Effects::ConfettiTemplate(type)});
    }
    object.SetActive(true);
    for (Type type : types) {
        manager.PlayConfetti(type);
    }
    std::vector<engine::ParticleSystem*> systems;
    world.FindObjectsOfType<engine::ParticleSystem>(systems);
    EXPECT_EQ(systems.size(), 5u) << "one system each, two cannons";
    Frames(30);
    size_t alive = 0;
    for (engine::ParticleSystem* system : systems) {
        alive += system->ParticleCount() > 0 ? 1 : 0;
    }
    EXPECT_EQ(alive, systems.size());
    Frames(60 * 8);
    systems.clear();
    world.FindObjectsOfType<engine::ParticleSystem>(systems);
    EXPECT_TRUE(systems.empty());
}

}  // namespace

namespace {

TEST(EffectsAssetsTest, SettingsAssetsLoadWithTheirTuning) {
    RegisterEffectsTypes();
    engine::DataReport report;
    auto popUp = engine::AssetDatabase::Main().Load<Devavuzavez::Effects::TextPopUpSettings>(
        "templates/effects/text_popup_settings.json", report);
    auto coin = engine::AssetDatabase::Main().Load<Devavuzavez::Effects::RewardEntitySettings>(
        "templates/effects/reward_coin_settings.json", report);
    ASSERT_TRUE(popUp && coin) << report.ToString();
    EXPECT_EQ(popUp->scaleType, Devavuzavez::Effects::TextPopUpSettings::ScaleType::Punch);
    EXPECT_LE(popUp->FadeDuration, popUp->DestroyAfterSeconds) << "the text fades before it goes";
    EXPECT_LT(coin->BurstRadiusMultiplier.Min, coin->BurstRadiusMultiplier.Max);
    const engine::FloatCurve fade = Devavuzavez::Effects::DefaultFadeOutCurve();
    EXPECT_FLOAT_EQ(fade.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(fade.Evaluate(0.0f), 0.0f);
}

}  // namespace
