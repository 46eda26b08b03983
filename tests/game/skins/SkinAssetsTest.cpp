// The skins the game ships with: they load through the data layer, follow the tag manager and
// keep the palette rules (fog and camera match the sky's bottom, obstacles stand out, the
// track reads against the ground and the sky, UI accents follow the sky).
#include "engine/data/Data.h"
#include "game/skins/ColorLAB.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinsTagManager;
using Devavuzavez::Core::SkinTag;
using Type = SkinTag::SkinTagType;

// Straight-line distance between two colours in Lab space, where equal steps look roughly equal to
// the eye. It is 0 for equal colours and the same in both directions; differences of 3, 4 and 0
// give 5. The thresholds in the tests below are in this unit.
float DeltaE(const engine::Color& x, const engine::Color& y) {
    const ColorLAB a(x);
    const ColorLAB b(y);
    return std::sqrt((a.L - b.L) * (a.L - b.L) + (a.A - b.A) * (a.A - b.A) +
                     (a.B - b.B) * (a.B - b.B));
}

// Looks up by name and kind: the tag has to be of the colour type to be used with GetColor.
SkinTag Colour(const char* name) {
    return SkinTag(name, Type::Color);
}

// gtest builds a new fixture for each test, so the tag manager is loaded afresh and the list of
// skin files is read again each time.
class SkinAssetsTest : public ::testing::Test {
protected:
    SkinAssetsTest() : assets("assets") {
        // The types are registered before the first load, which needs them to build objects from
        // the files.
        Devavuzavez::Core::RegisterSkinTypes();
        tags = assets.Load<SkinsTagManager>("skins/tags.json", report);
        for (const std::string& file : assets.ListFiles("skins")) {
            // The tag manager's file lies in the same folder as the skins and must not be loaded
            // as one. Any other file put there is taken for a skin and has to pass the tests
            // below.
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

// Loading is asserted first because the table below takes references into the tag manager.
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
        // The first tag has to equal NotSet and, by the loop below, still carry the kind of its
        // container.
        EXPECT_EQ(c.container.skinTags[0], SkinTag::NotSet);
        for (const SkinTag& tag : c.container.skinTags) {
            // The id is derived from the name, so a tag renamed in the file without a new id fails
            // here.
            EXPECT_EQ(tag.id, SkinTag::HashName(tag.name)) << tag.name;
            EXPECT_EQ(tag.skinTagType, c.kind) << tag.name;
            if (tag != SkinTag::NotSet) {
                // NotSet is left out: only real tags are required to be in the container of all
                // tags.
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
        // Updates a copy, so the skin as loaded remains for comparison. If the tag manager changes
        // nothing, the file already has the right tags in the right order; a missing, extra or
        // moved tag shows up as a difference.
        Skin updated = *skin;
        updated.UpdateSkin(*tags);
        // The sizes are asserted before the loop, which indexes both lists with the same `i`.
        ASSERT_EQ(updated.Colors.size(), skin->Colors.size()) << file;
        for (size_t i = 0; i < updated.Colors.size(); ++i) {
            EXPECT_TRUE(updated.Colors[i].SkinTag.StrictEquals(skin->Colors[i].SkinTag)) << file;
            EXPECT_EQ(updated.Colors[i].Color, skin->Colors[i].Color) << file;
            // Skin colours must be fully opaque.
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
        // With fewer than two keys the first and last would be the same key, and top and bottom
        // could not differ.
        ASSERT_GE(sky.colorKeys.size(), 2u) << file;
        const engine::Color top = sky.colorKeys.front().color;
        const engine::Color bottom = sky.colorKeys.back().color;
        // The camera and the fog (the sky gradient read at its end) show the sky's bottom.
        EXPECT_LT(DeltaE(skin->GetColor(SkinTag::Sky), bottom), 0.5f) << file;
        // Evaluating at 1 has to give the last key's colour, so the gradient must really end
        // there.
        EXPECT_LT(DeltaE(sky.Evaluate(1.0f), bottom), 0.5f) << file;
        EXPECT_GT(DeltaE(top, bottom), 20.0f) << file;

        const engine::Color obstacle = skin->GetColor(Colour("Obstacle"));
        const engine::Color ground = skin->GetColor(Colour("Ground"));
        const engine::Color path = skin->GetColor(Colour("Path"));
        // The obstacle is held against both ends of the sky as well as the ground and the path,
        // since it may be seen in front of any of them. Its limit of 30 is stricter than the 20
        // and 15 used between the surroundings.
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
        // A relative rule: the button may differ from the sky's top, but must be nearer to it than
        // to the obstacle's colour.
        EXPECT_LT(DeltaE(button, top), DeltaE(button, obstacle)) << file << ": button";
        EXPECT_GT(DeltaE(skin->GetColor(Colour("Text")), skin->GetColor(Colour("TextOutline"))),
                  50.0f)
            << file;
    }
}

}  // namespace

// The colours riders wear (paint and wheel of each palette), read from their templates.
std::vector<engine::Color> RiderPaints(const char* file, float& glow) {
    // Walks the template's tree with a stack of its own instead of recursion. `glow` is
    // overwritten at each RiderColors component found and keeps the caller's value if there is
    // none. A file that cannot be read or parsed makes the JSON library throw, which fails the
    // test.
    std::ifstream in(file);
    const nlohmann::json document = nlohmann::json::parse(in);
    std::vector<engine::Color> paints;
    std::vector<const nlohmann::json*> open{&document.at("root")};
    while (!open.empty()) {
        // `node` refers into `document`, not to the stack's slot, so it stays valid after
        // pop_back. The document must not change while such pointers are held.
        const nlohmann::json& node = *open.back();
        open.pop_back();
        if (node.contains("components")) {
            for (const nlohmann::json& component : node.at("components")) {
                if (component.at("type") != "RiderColors") {
                    continue;
                }
                const nlohmann::json& fields = component.at("fields");
                // A component without a glow field counts as 0.
                glow = fields.value("glow", 0.0f);
                for (const nlohmann::json& palette : fields.at("palettes")) {
                    // Takes the first three numbers of `paint` as red, green and blue and sets
                    // alpha to 1.
                    const auto c = palette.at("paint").get<std::vector<float>>();
                    paints.emplace_back(c[0], c[1], c[2], 1.0f);
                }
            }
        }
        if (node.contains("children")) {
            for (const nlohmann::json& child : node.at("children")) {
                open.push_back(&child);
            }
        }
    }
    return paints;
}

// A rider's paint as it shows under a skin: lit by the sun and the ambient light, plus its glow.
engine::Color Seen(const engine::Color& paint, const engine::Color& light,
                   const engine::Color& ambient, float glow) {
    engine::Color seen;
    for (int i = 0; i < 3; ++i) {
        // With paint 0.5, light 1, ambient 0.3 and glow 0.2 this gives 0.5 * 1.1 + 0.5 * 0.2 =
        // 0.65. A paint of 1 would come to 1.3, so the next line limits it to 1.
        const float lit = paint[i] * (0.8f * light[i] + ambient[i]) + paint[i] * glow;
        seen[i] = std::min(lit, 1.0f);
    }
    seen.a = 1.0f;
    return seen;
}

TEST_F(SkinAssetsTest, RidersStandApartFromTheTrackTheWallsTheObstaclesAndEachOther) {
    float playerGlow = 0.0f;
    float botGlow = 0.0f;
    std::vector<engine::Color> riders =
        RiderPaints("assets/templates/riders/Player.json", playerGlow);
    ASSERT_EQ(riders.size(), 1u);
    const std::vector<engine::Color> bots =
        RiderPaints("assets/templates/riders/Bot.json", botGlow);
    ASSERT_GE(bots.size(), 4u);  // four bots race the player, each in its own colours
    // The player is at index 0 and the first four bot palettes follow; the code below tells the
    // player from the bots by that index.
    riders.insert(riders.end(), bots.begin(), bots.begin() + 4);
    for (size_t i = 0; i < riders.size(); ++i) {
        // Starting at `i + 1` takes each pair once and never a rider with itself: five riders make
        // ten pairs.
        for (size_t j = i + 1; j < riders.size(); ++j) {
            EXPECT_GT(DeltaE(riders[i], riders[j]), 35.0f) << "riders " << i << " and " << j;
        }
    }
    // These are compared as the skin stores them, while the rider's paint is first put through the
    // skin's light, ambient and glow by Seen.
    const char* surroundings[] = {"Obstacle", "Breakable", "Accent", "PathBorder",
                                  "Path",     "Ground",    "Sky"};
    for (const std::string& file : files) {
        engine::AssetRef<Skin> skin = assets.Load<Skin>(file, report);
        ASSERT_TRUE(skin) << report.ToString();
        const engine::Color light = skin->GetColor(Colour("Light"));
        const engine::Color ambient = skin->GetColor(Colour("Ambient"));
        for (size_t i = 0; i < riders.size(); ++i) {
            // Player and bots have their own glow, taken from their own templates.
            const engine::Color seen =
                Seen(riders[i], light, ambient, i == 0 ? playerGlow : botGlow);
            for (const char* tag : surroundings) {
                EXPECT_GT(DeltaE(seen, skin->GetColor(Colour(tag))), 15.0f)
                    << file << ": rider " << i << " against " << tag;
            }
        }
    }
    // The player's yellow stays the brightest rider on every skin, the night's included.
    const ColorLAB player(riders[0]);
    for (size_t i = 1; i < riders.size(); ++i) {
        EXPECT_GT(player.L, ColorLAB(riders[i]).L) << "bot " << i;
    }
}

namespace {

// Hue of a colour in degrees (HSV, 0 for greys).
float Hue(const engine::Color& c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    const float range = high - low;
    // Greys have no hue, and returning early also avoids dividing by a range of 0.
    if (range <= 0.0f) {
        return 0.0f;
    }
    float hue = 0.0f;
    if (high == c.r) {
        // The quotient lies between -1 and 1; adding 6 and taking the remainder keeps the hue from
        // going negative. For (1, 0, 0.5) it is -0.5, which becomes 5.5 and so 330 degrees.
        // Yellow, with red and green equally high, also lands here and gives 60.
        hue = 60.0f * std::fmod((c.g - c.b) / range + 6.0f, 6.0f);
    } else if (high == c.g) {
        // Counted from pure green at 120 degrees; the last branch counts from pure blue at 240.
        hue = 60.0f * ((c.b - c.r) / range + 2.0f);
    } else {
        hue = 60.0f * ((c.r - c.g) / range + 4.0f);
    }
    return hue;
}

// Hue is a circle, so the shorter way round counts: 350 and 10 differ by 340, which gives 20. The
// result is never above 180.
float HueApart(const engine::Color& a, const engine::Color& b) {
    const float d = std::fabs(Hue(a) - Hue(b));
    return std::min(d, 360.0f - d);
}

// Two colours a player tells apart at a glance on a small screen: 30 degrees of hue, or a
// clear step in lightness.
bool TellApart(const engine::Color& a, const engine::Color& b) {
    // Either test is enough. Black and white both have hue 0 and are told apart by lightness
    // alone, while two equally light colours need the 30 degrees.
    return HueApart(a, b) >= 30.0f || std::fabs(ColorLAB(a).L - ColorLAB(b).L) >= 25.0f;
}

}  // namespace

TEST_F(SkinAssetsTest, RidersDifferInHueOrLightnessAndNoObstacleWearsThePlayersColour) {
    // RiderPaints needs somewhere to put the glow, but only the bare paints are compared in this
    // test.
    float glow = 0.0f;
    std::vector<engine::Color> riders = RiderPaints("assets/templates/riders/Player.json", glow);
    ASSERT_EQ(riders.size(), 1u);
    const std::vector<engine::Color> bots = RiderPaints("assets/templates/riders/Bot.json", glow);
    ASSERT_GE(bots.size(), 4u);
    riders.insert(riders.end(), bots.begin(), bots.begin() + 4);
    for (size_t i = 0; i < riders.size(); ++i) {
        for (size_t j = i + 1; j < riders.size(); ++j) {
            EXPECT_TRUE(TellApart(riders[i], riders[j]))
                << "riders " << i << " and " << j << ": hues " << Hue(riders[i]) << " and "
                << Hue(riders[j]);
        }
    }
    // Obstacles are compared with the player's paint only, so a bot may come close to an
    // obstacle's colour here.
    for (const std::string& file : files) {
        engine::AssetRef<Skin> skin = assets.Load<Skin>(file, report);
        ASSERT_TRUE(skin) << report.ToString();
        for (const char* tag : {"Obstacle", "Breakable"}) {
            const engine::Color color = skin->GetColor(Colour(tag));
            EXPECT_TRUE(TellApart(color, riders[0]))
                << file << ": " << tag << " at hue " << Hue(color) << " beside the player's "
                << Hue(riders[0]);
        }
    }
}
