/*
 * Checks that a search up the parent chain from a piece finds the nearest LevelInfo, its own
 * included, and gives null where the chain has none.
 */
#include "game/level/LevelInfo.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Devavuzavez::Core::LevelInfo;

class LevelInfoTest : public TestWorld {};

TEST_F(LevelInfoTest, PiecesKnowTheNearestLevelInfo) {
    auto& level = Make("Level 3");
    auto& piece = Make("Piece", &level.GetTransform());
    auto& inner = Make("Inner", &piece.GetTransform());
    auto& leaf = Make("Leaf", &inner.GetTransform());
    auto& stray = Make("Stray");

    EXPECT_EQ(leaf.FindInParents<LevelInfo>(), nullptr);
    auto& outer = level.AddComponent<LevelInfo>();
    EXPECT_EQ(outer.Level(), 0);  // never written
    outer.SetLevel(3);
    // From the leaf the search meets piece before level, so 4 hides the outer 3.
    auto& nested = piece.AddComponent<LevelInfo>();
    nested.SetLevel(4);
    EXPECT_EQ(leaf.FindInParents<LevelInfo>()->Level(), 4);
    EXPECT_EQ(level.FindInParents<LevelInfo>()->Level(), 3);
    EXPECT_EQ(stray.FindInParents<LevelInfo>(), nullptr);
}

}  // namespace
