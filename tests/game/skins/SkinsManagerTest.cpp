#include "SkinTestSupport.h"
#include "engine/storage/Prefs.h"
#include "game/level/LevelManager.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Devavuzavez::Core::LevelManager;
using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinsManager;
using skintest::ColorTag;
using ChangeType = SkinsManager::SkinChangeProcessType;

// Skins whose first colour's red channel is the skin's number / 10, so that a blended skin
// tells how far it has come.
class SkinsManagerTest : public TestWorld {
protected:
    SkinsManagerTest() : binding(store) {}

    SkinsManager& MakeManager(int skinCount, float lerpTime = 0.0f, int levelsPerSkin = 1) {
        auto& manager = Make("Skins").AddComponent<SkinsManager>();
        manager.skinsTagManager = engine::AssetRef<Devavuzavez::Core::SkinsTagManager>("", tags);
        manager.lerpTime = lerpTime;
        manager.levelsPerSkin = levelsPerSkin;
        for (int i = 0; i < skinCount; ++i) {
            auto skin = skintest::MakeSkin(*tags, 0.5f, "Skin" + std::to_string(i));
            skin->SetColor(ColorTag(0), {i / 10.0f, 0.0f, 0.0f, 1.0f});
            manager.skins.push_back(skin);
        }
        manager.OnLerpingSkinChange.Add([this](const Skin* skin) {
            events.push_back("lerp");
            steps.push_back(skin->GetColor(ColorTag(0)).r);
        });
        manager.OnActiveSkinChange.Add(
            [this](const Skin* skin) { events.push_back("active " + skin->name); });
        // Before its first frame the manager shows the skin of the current level.
        Frames(1);
        startEvents = events;
        events.clear();
        steps.clear();
        return manager;
    }

    engine::KeyValueStore store;
    engine::PrefsBinding binding;
    std::shared_ptr<Devavuzavez::Core::SkinsTagManager> tags = skintest::MakeTags(2, 1);
    std::vector<std::string> events;
    std::vector<std::string> startEvents;
    std::vector<float> steps;
};

TEST_F(SkinsManagerTest, EachLevelGetsItsSkinCyclingThroughTheList) {
    struct Case {
        int levelsPerSkin;
        int skins;
        int level;
        int index;
    };
    const Case cases[] = {
        {1, 4, 1, 0},
        {1, 4, 4, 3},
        {1, 4, 5, 0},
        {2, 3, 1, 0},
        {2, 3, 2, 0},
        {2, 3, 3, 1},
        {2, 3, 6, 2},
        {2, 3, 7, 0},
        {3, 2, 13, 0},
        // A level info that was never written reads 0; it still names a skin of the list.
        {1, 3, 0, 2},
        {2, 3, 0, 0},
        // Fewer than one level per skin counts as one.
        {0, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SkinsManager& manager = MakeManager(c.skins, 0.0f, c.levelsPerSkin);
        EXPECT_EQ(manager.GetSkinIndexForLevel(c.level), c.index)
            << c.levelsPerSkin << " per skin, " << c.skins << " skins, level " << c.level;
        EXPECT_EQ(manager.GetSkinForLevel(c.level), manager.skins[static_cast<size_t>(c.index)]);
        world.DestroyAtOnce(manager.GetSceneObject());
    }
    SkinsManager& empty = MakeManager(0);
    EXPECT_EQ(empty.GetSkinForLevel(1), nullptr);
}

TEST_F(SkinsManagerTest, ABlendRaisesOneStepPerFrameUntilItReachesTheNewSkin) {
    SkinsManager& manager = MakeManager(3, 4.0f / 60.0f);
    // No skin before the first: the change is announced but nothing blends.
    EXPECT_EQ(startEvents, std::vector<std::string>{"active Skin0"});

    manager.ChangeSkin(2);
    // The first step runs inside the change, before the change is announced.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "lerp");
    EXPECT_EQ(events[1], "active Skin2");
    EXPECT_FLOAT_EQ(steps[0], 0.0f);
    EXPECT_EQ(manager.ActiveSkin(), manager.skins[2]);

    Frames(10);
    // 0, 1/4, 1/2, 3/4 of the way, then the new skin (a rounding may add one step at the end).
    ASSERT_GE(steps.size(), 5u);
    ASSERT_LE(steps.size(), 6u);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_NEAR(steps[i], 0.2f * static_cast<float>(i) / 4.0f, 1e-4f) << "step " << i;
    }
    EXPECT_FLOAT_EQ(steps.back(), 0.2f);
    EXPECT_FLOAT_EQ(manager.LerpingSkin()->GetColor(ColorTag(0)).r, 0.2f);
    const size_t finished = steps.size();
    Frames(5);
    EXPECT_EQ(steps.size(), finished);
}

TEST_F(SkinsManagerTest, WithoutBlendTimeTheOnlyStepIsTheNewSkinInsideTheChange) {
    SkinsManager& manager = MakeManager(3, 0.0f);
    manager.ChangeSkin(1);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(steps[0], 0.1f);
    Frames(3);
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(SkinsManagerTest, AChangeDuringABlendStartsOverFromTheInterruptedTarget) {
    SkinsManager& manager = MakeManager(4, 10.0f / 60.0f);
    manager.ChangeSkin(2);
    Frames(3);
    steps.clear();
    manager.ChangeSkin(3);
    // From skin 2 (the target), not from the half-blended look.
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(steps[0], 0.2f);
    Frames(20);
    EXPECT_FLOAT_EQ(steps.back(), 0.3f);
    // One blend at a time: every step after the change lies between skins 2 and 3.
    for (float step : steps) {
        EXPECT_GE(step, 0.2f - 1e-6f);
        EXPECT_LE(step, 0.3f + 1e-6f);
    }
}

TEST_F(SkinsManagerTest, StepsWalkTheListBothWaysAndWrap) {
    SkinsManager& manager = MakeManager(3);
    manager.ChangeSkin(2);
    manager.ChangeSkin(ChangeType::Incremental);
    EXPECT_EQ(manager.ActiveSkin(), manager.skins[0]);
    manager.ChangeSkin(ChangeType::Decremental);
    EXPECT_EQ(manager.ActiveSkin(), manager.skins[2]);
    manager.ChangeSkin(0);
    manager.ChangeSkin(ChangeType::Decremental);
    EXPECT_EQ(manager.ActiveSkin(), manager.skins[2]);
    manager.ChangeSkin(7);
    EXPECT_EQ(manager.SelectedSkinIndex(), 1);
    manager.ChangeSkin(-1);
    EXPECT_EQ(manager.ActiveSkin(), manager.skins[2]);
    for (int i = 0; i < 10; ++i) {
        manager.ChangeSkin(ChangeType::Random);
        EXPECT_GE(manager.SelectedSkinIndex(), 0);
        EXPECT_LT(manager.SelectedSkinIndex(), 3);
    }

    events.clear();
    manager.Skins({});
    manager.ChangeSkin(ChangeType::Incremental);
    EXPECT_TRUE(events.empty());
}

TEST_F(SkinsManagerTest, FollowsTheLevelNumber) {
    store.SetInt("Level", 3);
    auto& levels = Make("Levels").AddComponent<LevelManager>();
    SkinsManager& manager = MakeManager(2, 0.0f, 2);
    // Level 3 with two levels per skin: skin 1.
    EXPECT_EQ(manager.ActiveSkin(), manager.skins[1]);
    EXPECT_EQ(startEvents, std::vector<std::string>{"active Skin1"});

    events.clear();
    levels.SetLevel(5);
    EXPECT_EQ(manager.ActiveSkin(), manager.skins[0]);
    EXPECT_EQ(events, (std::vector<std::string>{"lerp", "active Skin0"}));
    // The same skin again is still a change, blended from itself.
    events.clear();
    levels.SetLevel(6);
    EXPECT_EQ(events, (std::vector<std::string>{"lerp", "active Skin0"}));
}

TEST_F(SkinsManagerTest, BlendStepsReuseSkinsNobodyHolds) {
    SkinsManager& manager = MakeManager(2, 30.0f / 60.0f);
    manager.ChangeSkin(1);
    std::shared_ptr<Skin> kept = manager.LerpingSkin();
    const float keptRed = kept->GetColor(ColorTag(0)).r;
    Frames(10);
    // A skin someone keeps is never written over.
    EXPECT_FLOAT_EQ(kept->GetColor(ColorTag(0)).r, keptRed);
    EXPECT_NE(manager.LerpingSkin(), kept);
}

}  // namespace
