// The game scene's skins: the level's skin on the camera, the sky, the fog, the sun and the
// level itself, and the same skin again after a restart, through the settings store.
#include "engine/data/Data.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Prefs.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "game/race/LevelBehaviour.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsManager.h"
#include "game/skins/SkinsSerializeManager.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using Devavuzavez::Core::LevelManager;
using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinsManager;
using Devavuzavez::Core::SkinsSerializeManager;
using Devavuzavez::Core::SkinTag;

SkinTag Colour(const char* name) {
    return SkinTag(name, SkinTag::SkinTagType::Color);
}

// What the player sees of the skin, read from the running scene.
struct Look {
    // A field stays zero when See finds no such object, so a missing camera, skybox, sun or track
    // reaches the comparison as a wrong colour.
    glm::vec4 background{0.0f};
    glm::vec4 fog{0.0f};
    glm::vec4 skyTop{0.0f};
    glm::vec4 skyBottom{0.0f};
    glm::vec4 sun{0.0f};
    glm::vec4 track{0.0f};
};

// One run of the game: a store in `folder`, a fresh world, the game scene started directly.
class GameRun {
public:
    // The store is bound before Start loads the scene, so the game's components read their
    // settings from this folder. The pause flag is static and outlives a run, which is why it is
    // cleared here.
    explicit GameRun(const TempFolder& folder) : store(folder.Path()), binding(store) {
        RegisterGameTypes();
        LevelManager::PauseInitialisationDueToPreloading = false;
    }

    // Registers the scenes, loads scene 1 and steps a few frames so that the components can start
    // and apply the skin. Returns false when registration fails or no skins manager came up, and
    // callers must stop then because they dereference the instance.
    bool Start(int frames = 3) {
        engine::DataReport report;
        if (!engine::RegisterScenes(world, engine::AssetDatabase::Main(), report)) {
            ADD_FAILURE() << report.ToString();
            return false;
        }
        world.LoadScene(1);
        world.StepFrames(frames);
        return SkinsManager::Instance() != nullptr;
    }

    // Reads the colours from the objects that render them, not from the skin, so a skin that is
    // active but was not applied is noticed.
    Look See() {
        Look look;
        if (const engine::Camera* camera = engine::Camera::Main()) {
            look.background = camera->backgroundColor;
        }
        const engine::RenderSettings& settings = engine::RenderSystem::Of(world).Settings();
        look.fog = settings.fogColor;
        if (settings.skybox) {
            look.skyTop = settings.skybox->GetColor(engine::ShaderIds::TopColor());
            look.skyBottom = settings.skybox->GetColor(engine::ShaderIds::BottomColor());
        }
        if (const engine::Light* sun = world.FindObjectOfType<engine::Light>()) {
            look.sun = sun->color;
        }
        if (LevelBehaviour* level = world.FindObjectOfType<LevelBehaviour>()) {
            if (engine::Transform* track = level->GetTransform().Find("Track")) {
                look.track = track->GetSceneObject()
                                 .GetComponent<engine::MeshRenderer>()
                                 ->GetMaterial()
                                 .GetColor("_BaseColor");
            }
        }
        return look;
    }

    // Declaration order matters: the binding refers to the store, so it is built after it.
    // Destruction runs backwards, and the world goes while its settings are still bound.
    engine::KeyValueStore store;
    engine::PrefsBinding binding;
    engine::World world;
};

// Maps a skin to the look it should give. The Sky colour feeds both the camera background and the
// fog, while the sky itself takes the first gradient key as its top and the last as its bottom.
Look Expected(const Skin& skin) {
    const engine::Gradient& sky =
        skin.GetGradient(SkinTag("GradientBackground", SkinTag::SkinTagType::Gradient));
    Look look;
    look.background = skin.GetColor(Colour("Sky"));
    look.fog = skin.GetColor(Colour("Sky"));
    look.skyTop = sky.colorKeys.front().color;
    look.skyBottom = sky.colorKeys.back().color;
    look.sun = skin.GetColor(Colour("Light"));
    look.track = skin.GetColor(Colour("Path"));
    return look;
}

void ExpectLook(const Look& seen, const Look& expected, const char* when) {
    EXPECT_EQ(seen.background, expected.background) << when << ": camera background";
    EXPECT_EQ(seen.fog, expected.fog) << when << ": fog";
    EXPECT_EQ(seen.skyTop, expected.skyTop) << when << ": sky top";
    EXPECT_EQ(seen.skyBottom, expected.skyBottom) << when << ": sky bottom";
    EXPECT_EQ(seen.sun, expected.sun) << when << ": sun";
    EXPECT_EQ(seen.track, expected.track) << when << ": track";
}

class GameSceneSkinsTest : public ::testing::Test {
protected:
    GameSceneSkinsTest() { engine::Log::SetConsoleEnabled(false); }
    // Restores the static flag and the console even after a failed assertion, so later tests are
    // not affected.
    ~GameSceneSkinsTest() override {
        LevelManager::PauseInitialisationDueToPreloading = false;
        engine::Log::SetConsoleEnabled(true);
    }

    // Belongs to the fixture and so outlives both runs, which is how the second one finds what the
    // first one stored.
    TempFolder folder;
};

TEST_F(GameSceneSkinsTest, TheSavedLevelsSkinShowsEverywhereAndComesBackAfterARestart) {
    const engine::Color edited{0.9f, 0.1f, 0.8f, 1.0f};
    Look first;
    {
        // The block ends the first run: its world and store are destroyed before the second run
        // opens the same folder.
        GameRun run(folder);
        // Written before Start so that the level is already stored when the scene loads. With
        // three levels to a skin, level 7 gives index (7 - 1) / 3 = 2.
        run.store.SetInt("Level", 7);
        ASSERT_TRUE(run.Start());
        SkinsManager& skins = *SkinsManager::Instance();
        ASSERT_EQ(skins.skins.size(), 7u);
        ASSERT_EQ(skins.GetSkinIndexForLevel(7), 2);
        ASSERT_EQ(skins.ActiveSkin(), skins.skins[2]);
        first = run.See();
        ExpectLook(first, Expected(*skins.skins[2]), "first run");
        // A fresh install keeps the scene's skins to reset to.
        EXPECT_EQ(SkinsSerializeManager::GetSerializedSkinsCount(true), 7);
        EXPECT_FALSE(SkinsSerializeManager::AreSkinsSet(false));

        // Skins edited during a run and saved become the custom set.
        skins.skins[2]->SetColor(Colour("Sky"), edited);
        ASSERT_NE(SkinsSerializeManager::Instance(), nullptr);
        SkinsSerializeManager::Instance()->SaveCurrentSkins();
    }
    {
        GameRun run(folder);
        // No level is set this time: skin 2 becomes active again only because the stored level 7
        // is read back.
        ASSERT_TRUE(run.Start());
        SkinsManager& skins = *SkinsManager::Instance();
        ASSERT_EQ(skins.skins.size(), 7u);
        EXPECT_EQ(skins.ActiveSkin(), skins.skins[2]);
        // Only the background and the fog take the Sky colour. The sky's gradient, the sun and the
        // track must come back unchanged.
        Look expected = first;
        expected.background = edited;
        expected.fog = edited;
        ExpectLook(run.See(), expected, "after the restart");
        // The default set was written once and stays the scene's.
        ASSERT_NE(SkinsSerializeManager::Instance(), nullptr);
        auto original = SkinsSerializeManager::Instance()->LoadSkin(2, true);
        ASSERT_NE(original, nullptr);
        EXPECT_EQ(glm::vec4(original->GetColor(Colour("Sky"))), first.background);
    }
}

}  // namespace
