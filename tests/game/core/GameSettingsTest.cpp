/*
 * Checks how settings assets are loaded and found. A file is read through an asset database and
 * compared with the defaults of its registered type. At run time a provider component holds one
 * root asset, and both a call on the provider and a static call return that asset cast to the type
 * asked for, or null when the cast, the asset or the provider is lacking. The last test covers the
 * small holder that an asset keeps for a pointer or value.
 */
#include "engine/data/Data.h"
#include "game/GameTypes.h"
#include "game/core/GameSettingsAssets.h"
#include "game/core/GameSettingsProvider.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Devavuzavez::Core::GameSettingsProvider;
using Devavuzavez::Core::GameSettingsWrapper;
using Devavuzavez::Core::SettingsProperty;

class GameSettingsTest : public TestWorld {
protected:
    // A provider as a scene would hold it: the asset is set before the creation handler runs.
    GameSettingsProvider& MakeProvider(std::shared_ptr<GameSettingsWrapper> asset) {
        auto& object = Make("Settings");
        // A component added to an active object runs its creation handler at once, before the
        // caller could set the asset. On an inactive object the handler waits until the object is
        // activated below.
        object.SetActive(false);
        auto& provider = object.AddComponent<GameSettingsProvider>();
        provider.settings = std::move(asset);
        object.SetActive(true);
        return provider;
    }
};

// A settings file with one field set: every field it leaves out has the value a new asset holds.
template <class T>
void ExpectOmittedFieldsKeepTheirDefaults(const char* typeName, const char* field,
                                          const engine::Json& value) {
    SCOPED_TRACE(typeName);
    TempFolder folder;
    engine::Json file = {{"type", typeName}, {"fields", {{field, value}}}};
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the database reads it.
    std::ofstream(folder / "settings.json") << file.dump();
    engine::AssetDatabase assets(folder.Path());
    engine::DataReport report;
    const engine::AssetRef<T> loaded = assets.Load<T>("settings.json", report);
    ASSERT_TRUE(loaded) << report.ToString();
    engine::Json expected = engine::FindType<T>()->Defaults();
    // A misspelt field name stops here instead of being added to the expected values by the
    // assignment below.
    ASSERT_TRUE(expected.contains(field));
    expected[field] = value;
    // Comparing the whole object, not just the field that was set, catches an omitted field that
    // was zeroed instead of keeping its default.
    EXPECT_EQ(engine::ToJson(*loaded), expected);
}

TEST_F(GameSettingsTest, AFileThatLeavesFieldsOutKeepsTheirDefaults) {
    // Registration comes first, since the helper looks up each type's defaults and the file names
    // its type as text. The values used below are exact in binary floating point, so passing
    // through a float does not change them.
    RegisterGameTypes();
    ExpectOmittedFieldsKeepTheirDefaults<JumpSettings>("JumpSettings", "JumpPower", 4.0);
    ExpectOmittedFieldsKeepTheirDefaults<EffectsSettings>("EffectsSettings", "SmokeDuration", 0.5);
    ExpectOmittedFieldsKeepTheirDefaults<TransportSettings>("TransportSettings", "MaxSpeed", 30.0);
    ExpectOmittedFieldsKeepTheirDefaults<VadivurarUrarerSettings>("VadivurarUrarerSettings",
                                                                  "RotationGOMinZ", 3.0);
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
    // Asking for the base type succeeds too, because the root asset derives from it.
    EXPECT_EQ(provider.GetSettingsExplicit<GameSettingsWrapper>(), root.get());
}

// Covers the two ways to have nothing: first no provider in the world, then a provider whose asset
// is null.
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
    // The holder stores the address it is given, which may belong to another asset of another
    // type; a second call replaces the first address.
    jump.Init(&other);
    EXPECT_EQ(jump.SettingsProperty->Value, &other);

    SettingsProperty<float> speed = 3.5f;
    EXPECT_FLOAT_EQ(speed.Value, 3.5f);
    EXPECT_EQ(SettingsProperty<int>{}.Value, 0);
}

}  // namespace
