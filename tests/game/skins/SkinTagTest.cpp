/*
 * Checks how skin tags are hashed, compared, spelled out for display and kept in a container. The
 * expected ids are literals rather than the result of a second hash call, so a changed hash fails
 * here even when it agrees with itself. The container test depends on the order of its calls,
 * since its expectations read what the earlier Adds and Removes left behind.
 */
#include "game/skins/SkinTag.h"

#include <gtest/gtest.h>

namespace {

using Devavuzavez::Core::SkinsTagsContainer;
using Devavuzavez::Core::SkinTag;
using Type = SkinTag::SkinTagType;

struct HashCase {
    const char* name;
    int32_t id;
};

TEST(SkinTagTest, IdsAreTheFixedHashOfTheName) {
    // Worked out by hand from h1 = h2 = 5381, units alternating between them, h1 + h2 * 0x5D588B65.
    const HashCase cases[] = {
        {"", 371857150},         {"a", 372029373},      {"NotSet", -1018465893},
        {"Sky", -822998763},     {"Path", -1919692739}, {"SliderBackground", 1105116363},
        {"\xC3\xA9", 372029253},  // one UTF-16 unit, U+00E9
    };
    for (const HashCase& c : cases) {
        EXPECT_EQ(SkinTag::HashName(c.name), c.id) << '"' << c.name << '"';
        EXPECT_EQ(SkinTag(c.name, Type::Color).Id(), c.id);
    }
    // A default tag has the same id as a tag with an empty name, the first row above.
    EXPECT_EQ(SkinTag().Id(), 371857150);
}

TEST(SkinTagTest, EqualityIsByIdWhileStrictEqualityChecksEverything) {
    const SkinTag colour("NotSet", Type::Color);
    EXPECT_TRUE(colour == SkinTag::NotSet);
    EXPECT_TRUE(SkinTag::NotSetGradient == SkinTag::NotSetSprite);
    EXPECT_FALSE(colour.StrictEquals(SkinTag::NotSet));
    EXPECT_TRUE(colour.StrictEquals(SkinTag::NotSetColor));
    EXPECT_TRUE(SkinTag::Sky != SkinTag::Path);
    EXPECT_EQ(SkinTag::Sky.GetHashCode(), SkinTag::Sky.Id());
}

TEST(SkinTagTest, DisplayFormSpacesOutWords) {
    EXPECT_EQ(SkinTag::ButtonText.ToString(), "Button Text");
    EXPECT_EQ(SkinTag::SliderBackground.ToString(), "Slider Background");
    EXPECT_EQ(SkinTag::Sky.ToString(), "Sky");
    EXPECT_EQ(SkinTag("Two Words", Type::Color).ToString(), "Two Words");
    EXPECT_EQ(SkinTag("", Type::Color).ToString(), "");
}

TEST(SkinTagTest, ContainerLookupsUseTheReservedFirstEntry) {
    SkinsTagsContainer container;
    container.Add(SkinTag::NotSetColor, true);
    container.Add(SkinTag("Ground", Type::Color), true);
    container.Add(SkinTag("Ground", Type::Color), true);
    EXPECT_EQ(container.SkinTags().size(), 2u);
    EXPECT_EQ(container.FindIndex(SkinTag("Ground", Type::Color)), 1);
    // Index 0 holds the not-set tag, so the 0 for an unknown tag leads to that entry and cannot be
    // confused with Ground at 1.
    EXPECT_EQ(container.FindIndex(SkinTag("Missing", Type::Color)), 0);

    // With false the tag is stored again although it is present, so there are two copies: the
    // first Remove leaves one for Contains, the second takes it and the third finds nothing.
    container.Add(SkinTag("Ground", Type::Color), false);
    EXPECT_TRUE(container.Remove(SkinTag("Ground", Type::Color)));
    EXPECT_TRUE(container.Contains(SkinTag("Ground", Type::Color)));
    EXPECT_TRUE(container.Remove(SkinTag("Ground", Type::Color)));
    EXPECT_FALSE(container.Remove(SkinTag("Ground", Type::Color)));
}

}  // namespace
