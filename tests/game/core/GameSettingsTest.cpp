#include "game/core/GameSettingsAssets.h"
#include "game/core/GameSettingsProvider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Devavuzavez::Core::GameSettingsProvider;
using Devavuzavez::Core::GameSettingsWrapper;
using Devavuzavez::Core::SettingsProperty;

class GameSettingsTest : public TestWorld {
protected:
    // A provider as a scene would hold it: the asset is set before the creation handler runs.
    GameSettingsProvider& MakeProvider(std::shared_ptr<GameSettingsWrapper> asset) {
        auto& object = Make("Settings");
        object.SetActive(false);
        auto& provider = object.AddComponent<GameSettingsProvider>();
        provider.settings = std::move(asset);
        object.SetActive(true);
        return provider;
    }
};

TEST_F(GameSettingsTest, FreshAssetsHaveTheirDefaults) {
    const VadivurarUrarerSettings root;
    EXPECT_EQ(root.JumpSettings, nullptr);
    EXPECT_EQ(root.EffectsSettings, nullptr);
    EXPECT_FLOAT_EQ(root.RotationGOTurnMultiplier, 5.0f);
    EXPECT_FLOAT_EQ(root.RotationGOBackTurnMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(root.RotationGOMinZ, 2.0f);
    EXPECT_FLOAT_EQ(root.RotationGOMaxZ, 6.0f);

    const JumpSettings jump;
    EXPECT_FLOAT_EQ(jump.JumpDuration, 1.5f);
    EXPECT_FLOAT_EQ(jump.JumpPower, 3.0f);
    EXPECT_FLOAT_EQ(jump.JumpPowerBorders, 6.0f);
    EXPECT_FLOAT_EQ(jump.FlipMultiplier, 0.6f);

    const EffectsSettings effects;
    EXPECT_FLOAT_EQ(effects.WinEffectDuration, 2.0f);
    EXPECT_EQ(effects.WinPlayerRotation, glm::vec3(0.0f, 180.0f, 0.0f));
    EXPECT_FLOAT_EQ(effects.SpeedToPlay, 20.0f);
    EXPECT_FLOAT_EQ(effects.CheckDelay, 0.2f);
    EXPECT_EQ(effects.MaxRateOverTime, 50);
    EXPECT_FLOAT_EQ(effects.EmmisionTwinnerDuration, 2.0f);
    EXPECT_FLOAT_EQ(effects.FieldOfViewOffest, 10.0f);
    EXPECT_FLOAT_EQ(effects.FieldOfViewEffectDuration, 1.0f);
    EXPECT_EQ(effects.Ease, "Linear");
    EXPECT_FLOAT_EQ(effects.SmokeDuration, 1.5f);

    const TransportSettings transport;
    EXPECT_FLOAT_EQ(transport.MaxSpeed, 25.0f);
    EXPECT_FLOAT_EQ(transport.MinSpeed, 0.0f);
    EXPECT_FLOAT_EQ(transport.AccelerationDuration, 2.0f);
    EXPECT_FLOAT_EQ(transport.DecelerationDuration, 4.0f);

    EXPECT_EQ(Devavuzavez::Examples::GameSettingsExample{}.Speed, glm::vec3(0.0f));
}

TEST_F(GameSettingsTest, BothLookupsServeTheRootAssetOnly) {
    auto root = std::make_shared<VadivurarUrarerSettings>();
    root->JumpSettings = std::make_shared<JumpSettings>();
    EXPECT_EQ(root->SettingsProperty, nullptr);  // none before the provider is created
    auto& provider = MakeProvider(root);

    EXPECT_EQ(GameSettingsProvider::Instance(), &provider);
    EXPECT_EQ(provider.GetSettingsExplicit<VadivurarUrarerSettings>(), root.get());
    EXPECT_EQ(GameSettingsProvider::GetSettings<VadivurarUrarerSettings>(), root.get());
    // The lookup casts the root asset; it does not look into what the root references.
    EXPECT_EQ(provider.GetSettingsExplicit<JumpSettings>(), nullptr);
    EXPECT_EQ(GameSettingsProvider::GetSettings<JumpSettings>(), nullptr);
    EXPECT_EQ(provider.GetSettingsExplicit<GameSettingsWrapper>(), root.get());
}

TEST_F(GameSettingsTest, NoProviderOrNoAssetGivesNone) {
    EXPECT_EQ(GameSettingsProvider::GetSettings<VadivurarUrarerSettings>(), nullptr);
    auto& provider = MakeProvider(nullptr);
    EXPECT_EQ(provider.GetSettingsExplicit<VadivurarUrarerSettings>(), nullptr);
    EXPECT_EQ(GameSettingsProvider::GetSettings<VadivurarUrarerSettings>(), nullptr);
}

TEST_F(GameSettingsTest, InitReplacesTheHolder) {
    JumpSettings jump;
    jump.Init(&jump);
    ASSERT_NE(jump.SettingsProperty, nullptr);
    EXPECT_EQ(jump.SettingsProperty->Value, &jump);
    EffectsSettings other;
    jump.Init(&other);
    EXPECT_EQ(jump.SettingsProperty->Value, &other);

    SettingsProperty<float> speed = 3.5f;
    EXPECT_FLOAT_EQ(speed.Value, 3.5f);
    EXPECT_EQ(SettingsProperty<int>{}.Value, 0);
}

}  // namespace
