// The skins the game ships with: they load through the data layer, follow the tag manager and
// keep the palette rules (fog and camera match the sky's bottom, obstacles stand out, the
// track reads against the ground and the sky, UI accents follow the sky).
#include "engine/data/Data.h"
#include "game/skins/ColorLAB.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinsTagManager;
using Devavuzavez::Core::SkinTag;
using Type = SkinTag::SkinTagType;

float DeltaE(const engine::Color& x, const engine::Color& y) {
    const ColorLAB a(x);
    const ColorLAB b(y);
    return std::sqrt((a.L - b.L) * (a.L - b.L) + (a.A - b.A) * (a.A - b.A) +
                     (a.B - b.B) * (a.B - b.B));
}

SkinTag Colour(const char* name) {
    return SkinTag(name, Type::Color);
}

class SkinAssetsTest : public ::testing::Test {
protected:
    SkinAssetsTest() : assets("assets") {
        Devavuzavez::Core::RegisterSkinTypes();
        tags = assets.Load<SkinsTagManager>("skins/tags.json", report);
        for (const std::string& file : assets.ListFiles("skins")) {
            if (file != "skins/tags.json") {
                files.push_back(file);
            }
        }
    }

    engine::AssetDatabase assets;
    engine::DataReport report;
    engine::AssetRef<SkinsTagManager> tags;
    std::vector<std::string> files;
};

TEST_F(SkinAssetsTest, TheTagManagerListsEachKindAfterItsNotSetTag) {
    ASSERT_TRUE(tags) << report.ToString();
    const struct {
        const Devavuzavez::Core::SkinsTagsContainer& container;
        Type kind;
    } containers[] = {{tags->colorSkinTagsContainer, Type::Color},
                      {tags->gradientSkinTagsContainer, Type::Gradient},
                      {tags->spriteSkinTagsContainer, Type::Sprite}};
    for (const auto& c : containers) {
        ASSERT_FALSE(c.container.skinTags.empty());
        EXPECT_EQ(c.container.skinTags[0], SkinTag::NotSet);
        for (const SkinTag& tag : c.container.skinTags) {
            EXPECT_EQ(tag.id, SkinTag::HashName(tag.name)) << tag.name;
            EXPECT_EQ(tag.skinTagType, c.kind) << tag.name;
            if (tag != SkinTag::NotSet) {
                EXPECT_TRUE(tags->allSkinTagsContainer.Contains(tag)) << tag.name;
            }
        }
    }
}

TEST_F(SkinAssetsTest, AtLeastSixSkinsLoadInLineWithTheTagManager) {
    ASSERT_TRUE(tags) << report.ToString();
    EXPECT_GE(files.size(), 6u);
    for (const std::string& file : files) {
        engine::AssetRef<Skin> skin = assets.Load<Skin>(file, report);
        ASSERT_TRUE(skin) << report.ToString();
        Skin updated = *skin;
        updated.UpdateSkin(*tags);
        ASSERT_EQ(updated.Colors.size(), skin->Colors.size()) << file;
        for (size_t i = 0; i < updated.Colors.size(); ++i) {
            EXPECT_TRUE(updated.Colors[i].SkinTag.StrictEquals(skin->Colors[i].SkinTag)) << file;
            EXPECT_EQ(updated.Colors[i].Color, skin->Colors[i].Color) << file;
            EXPECT_EQ(skin->Colors[i].Color.a, 1.0f) << file;
        }
        ASSERT_EQ(updated.Gradients.size(), skin->Gradients.size()) << file;
        for (size_t i = 0; i < updated.Gradients.size(); ++i) {
            EXPECT_TRUE(updated.Gradients[i].SkinTag.StrictEquals(skin->Gradients[i].SkinTag));
        }
        EXPECT_EQ(updated.Sprites.size(), skin->Sprites.size()) << file;
    }
}

TEST_F(SkinAssetsTest, PalettesKeepTheirRules) {
    for (const std::string& file : files) {
        engine::AssetRef<Skin> skin = assets.Load<Skin>(file, report);
        ASSERT_TRUE(skin) << report.ToString();
        const engine::Gradient& sky =
            skin->GetGradient(SkinTag("GradientBackground", Type::Gradient));
        ASSERT_GE(sky.colorKeys.size(), 2u) << file;
        const engine::Color top = sky.colorKeys.front().color;
        const engine::Color bottom = sky.colorKeys.back().color;
        // The camera and the fog (the sky gradient read at its end) show the sky's bottom.
        EXPECT_LT(DeltaE(skin->GetColor(SkinTag::Sky), bottom), 0.5f) << file;
        EXPECT_LT(DeltaE(sky.Evaluate(1.0f), bottom), 0.5f) << file;
        EXPECT_GT(DeltaE(top, bottom), 20.0f) << file;

        const engine::Color obstacle = skin->GetColor(Colour("Obstacle"));
        const engine::Color ground = skin->GetColor(Colour("Ground"));
        const engine::Color path = skin->GetColor(Colour("Path"));
        for (const engine::Color& around : {top, bottom, ground, path}) {
            EXPECT_GT(DeltaE(obstacle, around), 30.0f) << file << ": obstacles must stand out";
        }
        EXPECT_GT(DeltaE(path, ground), 20.0f) << file;
        EXPECT_GT(DeltaE(path, bottom), 20.0f) << file;
        EXPECT_GT(DeltaE(ground, bottom), 15.0f) << file;
        // Obstacles are warm warning colours: red clearly ahead of blue.
        EXPECT_GT(obstacle.r, 0.8f) << file;
        EXPECT_LT(obstacle.b, 0.4f) << file;

        const engine::Color button = skin->GetColor(Colour("Button"));
        EXPECT_LT(DeltaE(button, top), DeltaE(button, obstacle)) << file << ": button";
        EXPECT_GT(DeltaE(skin->GetColor(Colour("Text")), skin->GetColor(Colour("TextOutline"))),
                  50.0f)
            << file;
    }
}

}  // namespace
