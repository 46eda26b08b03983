// Skins across a level change, in a small world built from the game's own data: the skins
// manager and the sun as the game scene has them, and a shipped level template placed twice
// the way the level generator places consecutive levels.
#include "engine/data/Data.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Prefs.h"
#include "game/GameTypes.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using Devavuzavez::Core::LevelInfo;
using Devavuzavez::Core::LevelManager;
using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinsManager;
using Devavuzavez::Core::SkinTag;

// Without a renderer the result is -1 in each component, outside the range of a colour, so the
// comparison fails instead of dereferencing null.
glm::vec4 BaseColor(engine::SceneObject& object) {
    auto* renderer = object.GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->GetMaterial().GetColor("_BaseColor") : glm::vec4(-1.0f);
}

class SkinLevelFlowTest : public TestWorld {
protected:
    // The order matters: the binding must exist before Prefs can write, and level 3 is stored
    // before the level manager that reads it is created. The frame at the end lets the components
    // start.
    SkinLevelFlowTest() : binding(store) {
        RegisterGameTypes();
        LevelManager::PauseInitialisationDueToPreloading = false;
        engine::Prefs::SetInt("Level", 3);
        levels = &Make("LevelManager").AddComponent<LevelManager>();
        skins = InstantiateRoot("SkinsManager").GetComponent<SkinsManager>();
        sun = InstantiateRoot("Directional Light").GetComponent<engine::Light>();
        Frames(1);
    }

    // A root of the game scene file on its own.
    engine::SceneObject& InstantiateRoot(const std::string& name) {
        // Wraps the one matching root in a template document of its own, so it goes through the
        // normal loading path without the rest of the scene. When no root matches or loading
        // fails, the failure is recorded and an empty object returned, which keeps the reference
        // valid and lets the test's null checks stop it.
        std::ifstream file("assets/scenes/game.json");
        const engine::Json scene = engine::Json::parse(file);
        for (const engine::Json& root : scene["roots"]) {
            if (root["name"] == name) {
                const engine::Json document = {{"type", "Template"}, {"root", root}};
                const engine::LoadedFile loaded = engine::AssetDatabase::Main().LoadText(
                    "test/" + name + ".json", document.dump(), report);
                if (loaded.objects) {
                    return engine::Instantiate(*loaded.objects);
                }
            }
        }
        ADD_FAILURE() << "no root " << name << " in the game scene: " << report.ToString();
        return Make(name.c_str());
    }

    // A level template marked with its level number, as generated levels are.
    engine::SceneObject& PlaceLevel(const char* file, int level, float z) {
        auto level_template = engine::AssetDatabase::Main().LoadTemplate(file, report);
        EXPECT_TRUE(level_template) << report.ToString();
        engine::SceneObject& piece =
            engine::Instantiate(*level_template, {0.0f, 0.0f, z}, glm::quat(1, 0, 0, 0));
        // The number is set before the caller steps the next frame, so it is there when the piece
        // takes its colours. The quaternion above is the identity, with w first.
        piece.AddComponent<LevelInfo>().SetLevel(level);
        return piece;
    }

    engine::KeyValueStore store;
    engine::PrefsBinding binding;
    engine::DataReport report;
    LevelManager* levels = nullptr;
    SkinsManager* skins = nullptr;
    engine::Light* sun = nullptr;
};

TEST_F(SkinLevelFlowTest, ALevelAfterASkinChangeShowsTheNewSkinWhileTheOldOneKeepsItsOwn) {
    ASSERT_NE(skins, nullptr);
    ASSERT_NE(sun, nullptr);
    ASSERT_GE(skins->skins.size(), 2u);
    // Three levels share a skin: level 3 is the last of the first skin, level 4 the next one.
    const Skin& before = *skins->GetSkinForLevel(3);
    const Skin& after = *skins->GetSkinForLevel(4);
    ASSERT_NE(&before, &after);
    ASSERT_EQ(skins->ActiveSkin().get(), &before);

    // The old level is placed and given a frame while skin one is still active, so it has taken
    // its colours before the change.
    engine::SceneObject& old = PlaceLevel("levels/first_ride.json", 3, 0.0f);
    Frames(1);
    // The active skin changes within this call, without a frame in between, so the next level can
    // be placed right away.
    levels->SetLevel(4);
    EXPECT_EQ(skins->ActiveSkin().get(), &after);
    engine::SceneObject& next = PlaceLevel("levels/first_ride.json", 4, 600.0f);
    Frames(1);

    // Pairs a part of the template with the colour tag it should follow. Several parts share a tag
    // on purpose, such as the track and the start apron.
    const struct {
        const char* path;
        const char* tag;
    } parts[] = {
        {"Track", "Path"},
        {"StartApron", "Path"},
        {"KerbLeft", "PathBorder"},
        {"Ground", "Ground"},
        {"Pieces/Obstacle1/Visual", "Obstacle"},
        {"Decorations/Ring1/Torus", "Accent"},
        {"Decorations/Tree1/Trunk", "Trunk"},
        {"Decorations/Tree1/Crown", "DecorationAlt"},
        {"Decorations/Tree2/Crown", "Decoration"},
        {"Decorations/Rock1/Stone", "Rock"},
        {"Finish/FinishLine", "Finish"},
        {"Finish/PillarLeft", "Accent"},
    };
    for (const auto& part : parts) {
        const SkinTag tag(part.tag, SkinTag::SkinTagType::Color);
        // Guards the two checks below: if both skins had the same colour for the tag, a part with
        // the wrong skin would pass unnoticed.
        ASSERT_NE(before.GetColor(tag), after.GetColor(tag)) << part.tag << " is the same in both";
        engine::Transform* inOld = old.GetTransform().Find(part.path);
        engine::Transform* inNext = next.GetTransform().Find(part.path);
        ASSERT_NE(inOld, nullptr) << part.path;
        ASSERT_NE(inNext, nullptr) << part.path;
        EXPECT_EQ(BaseColor(inNext->GetSceneObject()), glm::vec4(after.GetColor(tag))) << part.path;
        EXPECT_EQ(BaseColor(inOld->GetSceneObject()), glm::vec4(before.GetColor(tag))) << part.path;
    }

    // The sun blends to the new skin over the manager's blend time.
    const SkinTag light("Light", SkinTag::SkinTagType::Color);
    // One frame has passed since the change, about 0.017 seconds. A blend longer than 0.1 seconds
    // is therefore still under way, and the sun cannot have reached its target.
    ASSERT_GT(skins->lerpTime, 0.1f);
    EXPECT_NE(sun->color, glm::vec4(after.GetColor(light)));
    // Steps through the whole blend at sixty frames a second, with two to spare: a blend time of
    // 0.5 would take 32 frames. The exact comparison then demands that the blend ends on the
    // target itself.
    Frames(static_cast<int>(skins->lerpTime * 60.0f) + 2);
    EXPECT_EQ(sun->color, glm::vec4(after.GetColor(light)));
}

}  // namespace
