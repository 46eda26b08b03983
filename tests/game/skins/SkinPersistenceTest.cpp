/*
 * Checks how skins are written to the settings store and read back, using a real skins manager and
 * serialiser over a store in a temporary folder. Two sets live side by side: the custom set, saved
 * on request, and the default set, written once as the state to reset to. Data goes from the
 * manager's list through JSON text into the store and back, and reopening the store stands for a
 * restart. The binding refers to the store, so it has to be released before the store is closed or
 * replaced.
 */
#include "SkinTestSupport.h"
#include "engine/storage/Prefs.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsManager.h"
#include "game/skins/SkinsSerializeManager.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>

namespace {

using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinsManager;
using Devavuzavez::Core::SkinsSerializeManager;
using Devavuzavez::Core::SkinTag;
using skintest::ColorTag;
using skintest::GradientTag;

// A scene with the skins manager and the serialiser over a store in a folder, which a test
// can close and open again as a later run would.
class SkinPersistenceTest : public TestWorld {
protected:
    // The store is opened first, so it is bound before the components that use it are added. The
    // tags come from a member initialiser and therefore already exist here.
    SkinPersistenceTest() {
        OpenStore();
        manager = &Make("Skins").AddComponent<SkinsManager>();
        manager->skinsTagManager = engine::AssetRef<Devavuzavez::Core::SkinsTagManager>("", tags);
        for (int i = 0; i < 3; ++i) {
            // Shades 0.2, 0.4 and 0.6 make the three skins distinguishable, so later checks can
            // tell which one came back.
            manager->skins.push_back(skintest::MakeSkin(*tags, 0.2f * static_cast<float>(i + 1),
                                                        "Scene " + std::to_string(i)));
        }
        serializer = &Make("Serializer").AddComponent<SkinsSerializeManager>();
    }
    // The binding refers to the store, so it goes first.
    ~SkinPersistenceTest() override {
        binding.reset();
        store.reset();
    }

    // Closes the old store completely before opening the folder again, so what is read afterwards
    // comes from the files and not from memory.
    void OpenStore() {
        binding.reset();
        store.reset();
        store.emplace(folder.Path());
        binding.emplace(*store);
    }

    TempFolder folder;
    std::optional<engine::KeyValueStore> store;
    std::optional<engine::PrefsBinding> binding;
    std::shared_ptr<Devavuzavez::Core::SkinsTagManager> tags = skintest::MakeTags(3, 2);
    SkinsManager* manager = nullptr;
    SkinsSerializeManager* serializer = nullptr;
};

TEST_F(SkinPersistenceTest, KeysOfBothSets) {
    EXPECT_EQ(SkinsSerializeManager::GetSkinKey(0, false), "Skin 0");
    EXPECT_EQ(SkinsSerializeManager::GetSkinKey(12, true), "DefaultSkin 12");
    EXPECT_EQ(SkinsSerializeManager::GetSerializedSkinsCountKey(false), "SkinCount");
    EXPECT_EQ(SkinsSerializeManager::GetSerializedSkinsCountKey(true), "DefaultSkinCount");

    serializer->SaveCurrentSkins();
    EXPECT_EQ(store->GetInt("SkinCount"), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(store->GetString("Skin " + std::to_string(i)).empty());
    }
    // Saving the current skins leaves the default set alone. The two sets have separate keys and
    // counts.
    EXPECT_FALSE(store->HasKey("DefaultSkinCount"));
    serializer->TryToSerializeDefaultSkins();
    EXPECT_EQ(store->GetInt("DefaultSkinCount"), 3);
    EXPECT_TRUE(store->HasKey("DefaultSkin 2"));
}

TEST_F(SkinPersistenceTest, StoredTextNamesTheFieldsInOrder) {
    const std::string text = SkinsSerializeManager::ToJson(*manager->skins[0]);
    const size_t colors = text.find("\"Colors\"");
    const size_t gradients = text.find("\"Gradients\"");
    const size_t sprites = text.find("\"Sprites\"");
    // Position 1 is right behind the opening brace, so the text is compact and Colors is its first
    // field.
    EXPECT_EQ(colors, 1u);
    EXPECT_LT(colors, gradients);
    EXPECT_LT(gradients, sprites);
    EXPECT_NE(text.find("{\"SkinTag\":{\"name\":\"Color0\",\"id\":" +
                        std::to_string(ColorTag(0).id) + ",\"skinTagType\":1},\"Color\":{\"r\":"),
              std::string::npos)
        << text;
}

TEST_F(SkinPersistenceTest, EditedSkinsSurviveARestart) {
    serializer->TryToSerializeDefaultSkins();
    manager->skins[1]->SetColor(ColorTag(2), {0.1f, 0.2f, 0.3f, 0.4f});
    skintest::SetTwoKeyGradient(*manager->skins[1], GradientTag(1), {1, 0, 0, 1}, {0, 0, 1, 1});
    // Leaves two skins to save, so that the load below has to shrink the scene's list of three.
    manager->skins.pop_back();
    serializer->SaveCurrentSkins();
    const std::string savedText = SkinsSerializeManager::ToJson(*manager->skins[1]);

    // A later run: the store opens again from its folder, the scene has its own skins.
    OpenStore();
    // Shade 0.9 occurs in none of the saved skins, so a scene skin left in place would show.
    manager->skins = {skintest::MakeSkin(*tags, 0.9f, "Scene A"),
                      skintest::MakeSkin(*tags, 0.9f, "Scene B"),
                      skintest::MakeSkin(*tags, 0.9f, "Scene C")};
    std::vector<std::shared_ptr<Skin>>* list = &manager->skins;
    serializer->TryToLoadCustomSkins();
    EXPECT_TRUE(log.Contains("Trying to load 2 skins"));
    EXPECT_EQ(&manager->skins, list);
    ASSERT_EQ(manager->skins.size(), 2u);
    // Loaded skins are named after their store key, not after the name they had when saved.
    EXPECT_EQ(manager->skins[0]->name, "Skin 0");
    EXPECT_EQ(manager->skins[1]->name, "Skin 1");
    EXPECT_EQ(manager->skins[1]->GetColor(ColorTag(2)), engine::Color(0.1f, 0.2f, 0.3f, 0.4f));
    // Halfway between a red key at 0 and a blue key at 1 lies (0.5, 0, 0.5, 1).
    EXPECT_EQ(manager->skins[1]->GetGradient(GradientTag(1)).Evaluate(0.5f),
              engine::Color(0.5f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(SkinsSerializeManager::ToJson(*manager->skins[1]), savedText);

    // Back to the scene's first snapshot.
    serializer->ResetSkins();
    EXPECT_FALSE(SkinsSerializeManager::AreSkinsSet(false));
    ASSERT_EQ(manager->skins.size(), 3u);
    // Skin 1 was created with shade 0.2 * 2 = 0.4, so its edited colour is gone.
    EXPECT_EQ(manager->skins[1]->GetColor(ColorTag(2)), engine::Color(skintest::ShadeColor(0.4f)));
    EXPECT_TRUE(store->HasKey("Skin 1"));
    const auto afterReset = manager->skins;
    serializer->TryToLoadCustomSkins();
    EXPECT_EQ(manager->skins, afterReset);
}

TEST_F(SkinPersistenceTest, ResetSkinReplacesOnlyThatEntry) {
    serializer->TryToSerializeDefaultSkins();
    // Defaults are written once only.
    manager->skins[0]->SetColor(ColorTag(0), engine::Color::Red());
    // This second call must not store the red edit. That shows at the end, where resetting skin 0
    // brings back shade 0.2.
    serializer->TryToSerializeDefaultSkins();
    // Copies the shared pointers, not the skins. An edit is visible through both lists, while a
    // replaced entry shows as a different pointer.
    const auto before = manager->skins;
    manager->skins[1]->SetColor(ColorTag(0), engine::Color::Green());
    serializer->ResetSkin(1);
    EXPECT_EQ(manager->skins[0], before[0]);
    EXPECT_EQ(manager->skins[2], before[2]);
    EXPECT_NE(manager->skins[1], before[1]);
    EXPECT_EQ(manager->skins[1]->GetColor(ColorTag(0)), engine::Color(skintest::ShadeColor(0.4f)));
    serializer->ResetSkin(0);
    EXPECT_EQ(manager->skins[0]->GetColor(ColorTag(0)), engine::Color(skintest::ShadeColor(0.2f)));
    serializer->ResetSkin(9);  // no such skin: nothing
    EXPECT_EQ(manager->skins.size(), 3u);
}

TEST_F(SkinPersistenceTest, AStoredSkinThatCannotBeReadIsSkippedAndTheScenesSkinKept) {
    serializer->SaveCurrentSkins();
    const std::string good = store->GetString("Skin 2");
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text fails in its own way: broken syntax, a wrong root type, a wrong field type, an
    // enum value out of range or a number too large for the id. The missing entry has its key
    // deleted further down.
    const Case cases[] = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"not JSON", "\x01\x02garbage"},
        {"missing", ""},
        {"a list", "[1, 2, 3]"},
        {"wrong colour", R"({"Colors": [{"SkinTag": {"name": "Color0"}, "Color": "red"}]})"},
        {"tag kind out of range",
         R"({"Colors": [{"SkinTag": {"name": "Color0", "skinTagType": 9}, "Color": {"r": 1, "g": 1, "b": 1}}]})"},
        {"id too large",
         R"({"Colors": [{"SkinTag": {"name": "Color0", "id": 99999999999}, "Color": {"r": 1, "g": 1, "b": 1}}]})"},
        {"gradient keys",
         R"({"Gradients": [{"SkinTag": {"name": "G"}, "Gradient": {"colorKeys": 3}}]})"},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so that skins loaded by the previous one cannot pass for
        // kept ones.
        manager->skins = {skintest::MakeSkin(*tags, 0.1f, "Scene 0"),
                          skintest::MakeSkin(*tags, 0.1f, "Scene 1"),
                          skintest::MakeSkin(*tags, 0.1f, "Scene 2")};
        const auto scene = manager->skins;
        // The bad entry sits in the middle, so the checks show that loading goes on after it and
        // that the neighbours on both sides are replaced.
        store->SetString("Skin 1", c.text);
        if (std::string(c.what) == "missing") {
            store->DeleteKey("Skin 1");
        }
        serializer->LoadSkins(false);
        ASSERT_EQ(manager->skins.size(), 3u) << c.what;
        EXPECT_EQ(manager->skins[0]->name, "Skin 0") << c.what;
        EXPECT_EQ(manager->skins[1], scene[1]) << c.what;
        EXPECT_EQ(manager->skins[2]->name, "Skin 2") << c.what;
        EXPECT_EQ(SkinsSerializeManager::ToJson(*manager->skins[2]), good) << c.what;
        EXPECT_TRUE(log.Contains("Stored skin 'Skin 1' could not be read")) << c.what;
    }
    // Stored skins missing beyond the scene's list are left out.
    store->SetInt("SkinCount", 5);
    serializer->LoadSkins(false);
    EXPECT_EQ(manager->skins.size(), 3u);
    EXPECT_TRUE(log.Contains("Stored skin 'Skin 4' could not be read"));
    // A negative count is no count: nothing is emptied.
    store->SetInt("SkinCount", -2);
    serializer->TryToLoadCustomSkins();
    EXPECT_EQ(manager->skins.size(), 3u);
}

// A saved count that no game writes (a huge one would read skins for ever) is reported once
// and replaced by the nearest count the game can have.
TEST_F(SkinPersistenceTest, AnOutOfRangeSavedCountIsReportedOnceAndReplaced) {
    for (const int saved : {-2, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(saved);
        store->SetInt("SkinCount", saved);
        // Cleared for each value, so that the counts below concern this one alone.
        log.Clear();
        const int count = SkinsSerializeManager::GetSerializedSkinsCount(false);
        EXPECT_GE(count, 0);
        EXPECT_LE(count, 4096);
        // The replacement is written back to the store, so the second read finds a valid count and
        // logs nothing more.
        EXPECT_EQ(store->GetInt("SkinCount"), count);
        EXPECT_EQ(log.Count("out of range"), 1u);
        EXPECT_EQ(SkinsSerializeManager::GetSerializedSkinsCount(false), count);
        EXPECT_EQ(log.Count("out of range"), 1u) << "reported once, not at every start";
    }
}

TEST_F(SkinPersistenceTest, JsonRoundTripKeepsEveryField) {
    Skin skin;
    skin.Initialize(*tags);
    skin.SetColor(ColorTag(0), {0.1f, 0.7f, 0.3f, 0.25f});
    engine::Gradient fixed;
    // Colour and alpha keys have separate lists and different times here, 0.7 and 0.3, so a mix-up
    // of the two would show.
    fixed.SetKeys({{engine::Color(0.2f, 0.4f, 0.6f), 0.0f}, {engine::Color(1, 1, 0), 0.7f}},
                  {{0.5f, 0.0f}, {1.0f, 0.3f}});
    fixed.mode = engine::GradientMode::Fixed;
    skin.SetGradient(GradientTag(0), fixed);
    Skin read;
    std::string error;
    ASSERT_TRUE(SkinsSerializeManager::FromJson(read, SkinsSerializeManager::ToJson(skin), error))
        << error;
    ASSERT_EQ(read.Colors.size(), skin.Colors.size());
    for (size_t i = 0; i < read.Colors.size(); ++i) {
        EXPECT_TRUE(read.Colors[i].SkinTag.StrictEquals(skin.Colors[i].SkinTag));
        EXPECT_EQ(read.Colors[i].Color, skin.Colors[i].Color);
    }
    EXPECT_EQ(read.GetGradient(GradientTag(0)), fixed);
    EXPECT_EQ(read.Sprites.size(), 1u);

    // A fault leaves the skin as it was.
    const std::string before = SkinsSerializeManager::ToJson(read);
    // The colour list is valid but empty and the fault comes only after it, in the gradients.
    // Reading straight into the skin would already have emptied its colours, so the result must be
    // taken over only once the whole text has been read.
    EXPECT_FALSE(SkinsSerializeManager::FromJson(
        read, R"({"Colors": [], "Gradients": [{"SkinTag": {"name": 4}}]})", error));
    // The error names the place of the fault as a path into the document.
    EXPECT_NE(error.find("/Gradients/0"), std::string::npos) << error;
    EXPECT_EQ(SkinsSerializeManager::ToJson(read), before);
}

}  // namespace
