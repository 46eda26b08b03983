/*
 * Checks how a skin takes its entries from a tag manager, answers lookups by tag, and is blended
 * with another skin. Skins are filled by Initialize, by MakeSkin or by hand, changed through their
 * setters and read back through their getters or their entry lists. The blending tests hand two
 * such skins and the tag manager to Lerp or LerpInto and compare the result with values worked out
 * here.
 */
#include "SkinTestSupport.h"
#include "game/skins/Skin.h"

#include <gtest/gtest.h>

namespace {

using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinColor;
using Devavuzavez::Core::SkinTag;
using engine::Color;
using skintest::ColorTag;
using skintest::GradientTag;
using Type = SkinTag::SkinTagType;

// The tolerance of 1e-5 absorbs float rounding in blended channels. A mismatch is reported without
// ending the test, so `what` has to tell which of several checks failed.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_TRUE(engine::Approximately(actual, expected, 1e-5f))
        << what << ": (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
        << ") instead of (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
        << expected.a << ")";
}

class SkinTest : public ::testing::Test {
protected:
    // Googletest builds a new fixture object for each test, so a test may change these tags
    // without affecting the next one.
    std::shared_ptr<Devavuzavez::Core::SkinsTagManager> tags = skintest::MakeTags(3, 2);
};

TEST_F(SkinTest, InitializeFollowsTheTagManagerWithoutItsNotSetEntries) {
    Skin skin;
    skin.Initialize(*tags);
    // The containers hold 4, 3 and 2 tags with the not-set ones in front, and the skin gets 3, 2
    // and 1 entries. Entry i of the skin therefore belongs to tag i + 1 of its container.
    ASSERT_EQ(skin.Colors.size(), 3u);
    ASSERT_EQ(skin.Gradients.size(), 2u);
    ASSERT_EQ(skin.Sprites.size(), 1u);
    EXPECT_TRUE(skin.Colors[0].SkinTag.StrictEquals(ColorTag(0)));
    EXPECT_TRUE(skin.Colors[2].SkinTag.StrictEquals(ColorTag(2)));
    EXPECT_EQ(skin.Colors[1].Color, Color::White());
    EXPECT_EQ(skin.Gradients[1].Gradient, Skin::s_defaultGradient);
    EXPECT_FALSE(skin.Sprites[0].Sprite);
    // Each entry owns its gradient.
    skin.Gradients[0].Gradient.colorKeys[0].color = Color::Red();
    EXPECT_EQ(skin.Gradients[1].Gradient, Skin::s_defaultGradient);
}

TEST_F(SkinTest, LookupsOfMissingTagsGiveTheDocumentedDefaults) {
    Skin skin;
    skin.Initialize(*tags);
    const SkinTag missing("Missing", Type::Color);
    ExpectColor(skin.GetColor(missing), Color::Clear(), "missing colour");
    // Comparing addresses proves that the shared default itself is returned by reference, not a
    // gradient that merely has equal keys.
    EXPECT_EQ(&skin.GetGradient(GradientTag(7)), &Skin::s_defaultGradient);
    EXPECT_FALSE(skin.GetSprite(SkinTag("Missing", Type::Sprite)));
    EXPECT_TRUE(skin.GetGradients(missing).empty());

    // Setting a tag that has no entry must not add one: the count stays at 3 and the lookup still
    // gives the clear colour.
    skin.SetColor(missing, Color::Red());
    EXPECT_EQ(skin.Colors.size(), 3u);
    ExpectColor(skin.GetColor(missing), Color::Clear(), "after SetColor of a missing tag");

    // A gradient with no keys at all reads as the default one.
    skin.Gradients[0].Gradient.colorKeys.clear();
    skin.Gradients[0].Gradient.alphaKeys.clear();
    EXPECT_EQ(&skin.GetGradient(GradientTag(0)), &Skin::s_defaultGradient);
}

TEST_F(SkinTest, TagsMatchByIdSoEveryNotSetTagFindsTheSameEntry) {
    Skin skin;
    skin.Colors.emplace_back(SkinTag::NotSetColor, Color::Blue());
    skin.Colors.emplace_back(SkinTag::NotSetGradient, Color::Red());  // a duplicate: never seen
    // The tags asked for here differ in type from both entries but share their id, so the first
    // entry, blue, answers and the red one is not reached.
    ExpectColor(skin.GetColor(SkinTag::NotSet), Color::Blue(), "NotSet");
    ExpectColor(skin.GetColor(SkinTag::NotSetSprite), Color::Blue(), "NotSetSprite");

    skin.SetColor(SkinTag::NotSetSprite, Color::Green());
    // SetColor replaces the stored tag along with the colour, so the entry that began as
    // NotSetColor now carries the sprite type. Only the first match is written; the second stays
    // red.
    EXPECT_TRUE(skin.Colors[0].SkinTag.StrictEquals(SkinTag::NotSetSprite));
    ExpectColor(skin.Colors[1].Color, Color::Red(), "second entry");
}

TEST_F(SkinTest, UpdateSkinKeepsValuesAndFollowsNewTags) {
    Skin skin;
    skin.Initialize(*tags);
    skin.SetColor(ColorTag(1), Color::Red());
    // A copy by value, so the comparison below is against the state before UpdateSkin.
    const Skin before = skin;
    skin.UpdateSkin(*tags);
    EXPECT_EQ(skin.Colors.size(), before.Colors.size());
    for (size_t i = 0; i < skin.Colors.size(); ++i) {
        EXPECT_TRUE(skin.Colors[i].SkinTag.StrictEquals(before.Colors[i].SkinTag));
        EXPECT_EQ(skin.Colors[i].Color, before.Colors[i].Color);
    }

    // A new tag in the middle, one tag removed.
    auto changed = skintest::MakeTags(0, 2);
    // The colour container holds just its not-set tag so far, so Color1 becomes skin entry 0
    // although it was entry 1 before. Its red therefore has to be carried over by tag, not by
    // position.
    changed->colorSkinTagsContainer.Add(ColorTag(1), true);
    changed->colorSkinTagsContainer.Add(SkinTag("Fresh", Type::Color), true);
    skin.UpdateSkin(*changed);
    ASSERT_EQ(skin.Colors.size(), 2u);
    EXPECT_EQ(skin.Colors[0].SkinTag, ColorTag(1));
    ExpectColor(skin.Colors[0].Color, Color::Red(), "kept value");
    EXPECT_EQ(skin.Colors[1].SkinTag, SkinTag("Fresh", Type::Color));
    ExpectColor(skin.Colors[1].Color, Color::White(), "new tag");
    // White marks an entry that exists but was never set, while clear is the answer when there is
    // no entry, so this shows that Color0 is really gone.
    ExpectColor(skin.GetColor(ColorTag(0)), Color::Clear(), "dropped tag");
}

TEST_F(SkinTest, LerpClampsItsParameter) {
    auto left = skintest::MakeSkin(*tags, 0.2f, "left");
    auto right = skintest::MakeSkin(*tags, 0.8f, "right");
    left->SetColor(ColorTag(1), {0.0f, 0.0f, 0.0f, 0.0f});
    right->SetColor(ColorTag(1), {1.0f, 0.5f, 0.25f, 1.0f});
    struct Case {
        float t;
        Color expected;
    };
    // Parameters outside 0 to 1 give the nearer end: -3 acts as 0 and 7 as 1. The left colour is
    // all zeros, so at 0.5 each channel is half the right one, for example 0.25 becomes 0.125.
    const Case cases[] = {
        {-3.0f, {0.0f, 0.0f, 0.0f, 0.0f}},   {0.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
        {0.5f, {0.5f, 0.25f, 0.125f, 0.5f}}, {1.0f, {1.0f, 0.5f, 0.25f, 1.0f}},
        {7.0f, {1.0f, 0.5f, 0.25f, 1.0f}},
    };
    for (const Case& c : cases) {
        auto blended = Skin::Lerp(*left, *right, c.t, tags.get());
        ExpectColor(blended->GetColor(ColorTag(1)), c.expected, "blended colour");
        EXPECT_EQ(blended->Colors.size(), 3u);
    }
    // Every call makes a skin of its own.
    EXPECT_NE(Skin::Lerp(*left, *right, 0.5f, tags.get()),
              Skin::Lerp(*left, *right, 0.5f, tags.get()));
}

TEST_F(SkinTest, LerpResamplesGradientsAtSixKeyTimesAndMakesThemOpaque) {
    auto left = skintest::MakeSkin(*tags, 0.0f, "left");
    auto right = skintest::MakeSkin(*tags, 1.0f, "right");
    // Left: black to white; right: red everywhere, half transparent.
    skintest::SetTwoKeyGradient(*left, GradientTag(0), {0, 0, 0, 1}, {1, 1, 1, 1});
    engine::Gradient red;
    // A single key of each kind makes the gradient constant over its whole length. The alpha of
    // 0.5 is there to show that the blend does not carry it over.
    red.SetKeys({{Color::Red(), 0.0f}}, {{0.5f, 0.0f}});
    right->SetGradient(GradientTag(0), red);

    auto blended = Skin::Lerp(*left, *right, 0.25f, tags.get());
    const engine::Gradient& gradient = blended->GetGradient(GradientTag(0));
    // The times are not evenly spaced: steps of 1/6 run from 1/3 to 1, but there is no key at 1/6.
    const float times[] = {0.0f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 5.0f / 6.0f, 1.0f};
    ASSERT_EQ(gradient.colorKeys.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_NEAR(gradient.colorKeys[k].time, times[k], 1e-6f) << "key " << k;
        // Grey at the key time blended a quarter of the way to red.
        const float grey = times[k];
        // At the key for 0.5 the grey is 0.5, so red is 0.5 + 0.5 * 0.25 = 0.625 and green and
        // blue are 0.5 * 0.75 = 0.375.
        const Color expected(grey + (1.0f - grey) * 0.25f, grey * 0.75f, grey * 0.75f, 1.0f);
        ExpectColor(Color(gradient.colorKeys[k].color.r, gradient.colorKeys[k].color.g,
                          gradient.colorKeys[k].color.b, 1.0f),
                    expected, "key colour");
    }
    ASSERT_EQ(gradient.alphaKeys.size(), 2u);
    // Blending the alphas 1 and 0.5 by a quarter would give 0.875; exactly 1 shows that alpha is
    // not blended.
    EXPECT_EQ(gradient.Evaluate(0.5f).a, 1.0f);
    EXPECT_FALSE(blended->GetSprite(skintest::SpriteTag()));
}

TEST_F(SkinTest, LerpOfSkinsOfDifferentLengthsBlendsOnlyTheCommonEntries) {
    auto left = skintest::MakeSkin(*tags, 0.0f, "left");
    auto right = skintest::MakeSkin(*tags, 1.0f, "right");
    // The right skin keeps one colour and no gradients, so just the first colour has a partner.
    // With t at 1 that entry takes the right skin's colour, and the entries without a partner keep
    // the defaults of a fresh skin.
    right->Colors.resize(1);
    right->Gradients.clear();
    auto blended = Skin::Lerp(*left, *right, 1.0f, tags.get());
    ASSERT_EQ(blended->Colors.size(), 3u);
    ExpectColor(blended->Colors[0].Color, Color(skintest::ShadeColor(1.0f)), "common entry");
    ExpectColor(blended->Colors[1].Color, Color::White(), "left only");
    ExpectColor(blended->Colors[2].Color, Color::White(), "left only");
    EXPECT_EQ(blended->Gradients[0].Gradient, Skin::s_defaultGradient);

    // Skins longer than the tag manager still blend all their common entries.
    auto few = skintest::MakeTags(1, 0);
    // The tag manager asks for one colour and no gradients, yet the result has the 3 and 2 entries
    // that both sources share.
    auto wide = Skin::Lerp(*left, *left, 0.5f, few.get());
    EXPECT_EQ(wide->Colors.size(), 3u);
    EXPECT_EQ(wide->Gradients.size(), 2u);
}

TEST_F(SkinTest, LerpIntoAReusedSkinMatchesAFreshBlend) {
    auto left = skintest::MakeSkin(*tags, 0.1f, "left");
    auto right = skintest::MakeSkin(*tags, 0.9f, "right");
    Skin reused;
    // The same skin is written three times, so anything left over from the blend at 0.3 would show
    // up at 0.6 or 1.0.
    for (float t : {0.3f, 0.6f, 1.0f}) {
        Skin::LerpInto(*left, *right, t, tags.get(), reused);
        auto fresh = Skin::Lerp(*left, *right, t, tags.get());
        // A differing length has to end the test here, since the loop below indexes both lists
        // with the same i.
        ASSERT_EQ(reused.Colors.size(), fresh->Colors.size());
        for (size_t i = 0; i < reused.Colors.size(); ++i) {
            EXPECT_EQ(reused.Colors[i].Color, fresh->Colors[i].Color);
        }
        for (size_t i = 0; i < reused.Gradients.size(); ++i) {
            EXPECT_EQ(reused.Gradients[i].Gradient, fresh->Gradients[i].Gradient);
        }
    }
}

}  // namespace
