/*
 * Tests the choice of a piece for a position from a list of pieces, optional special pieces, a
 * memory of earlier choices and a seeded random state. The helper class keeps memory and state
 * between calls, so positions are asked for in rising order and each answer depends on the ones
 * before.
 */
#include "engine/core/Random.h"
#include "game/generation/PieceRotation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace core = Devavuzavez::Core;

namespace {

using Template = const std::string*;

// Rotations hold pointers to these strings, so they have to outlive them.
const std::string A = "A", B = "B", C = "C", S = "S";

class PieceRotation {
public:
    PieceRotation(std::vector<Template> pieces, uint32_t seed,
                  std::vector<core::SpecialPiece<Template>> specials = {})
        : pieces(std::move(pieces)),
          specials(std::move(specials)),
          state(core::SeededState(seed)) {}

    std::string Name(int position) {
        // Both memory and state are changed by the call when the position is new.
        return *core::SelectPieceInRotation(position, pieces, specials, memory, state);
    }

    std::vector<Template> pieces;
    std::vector<core::SpecialPiece<Template>> specials;
    core::RotationMemory<Template> memory;
    engine::Random::State state;
};

TEST(DefaultRotationTest, FirstPassTakesEachPieceOnceThenTheLongestWaitingHalf) {
    for (uint32_t seed = 0; seed < 40; ++seed) {
        PieceRotation rotation({&A, &B, &C}, seed);
        std::vector<std::string> played;
        for (int i = 1; i <= 3; ++i) {
            played.push_back(rotation.Name(i));
        }
        EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), 3u) << seed;
        for (int i = 4; i <= 20; ++i) {
            const std::string chosen = rotation.Name(i);
            // The piece chosen last has waited least; ceil(3/2) = 2 candidates remain.
            EXPECT_NE(chosen, played.back()) << "seed " << seed << " position " << i;
            played.push_back(chosen);
        }
    }
}

TEST(DefaultRotationTest, FirstPassOrderDependsOnTheSeed) {
    std::set<std::string> orders;
    for (uint32_t seed = 0; seed < 30; ++seed) {
        PieceRotation rotation({&A, &B, &C}, seed);
        orders.insert(rotation.Name(1) + rotation.Name(2) + rotation.Name(3));
    }
    // Different seeds may well share an order, so only more than one order among the 30 is
    // required.
    EXPECT_GT(orders.size(), 1u);
}

TEST(DefaultRotationTest, OnePieceIsAlwaysChosen) {
    PieceRotation rotation({&A}, 3);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(rotation.Name(i), "A");
    }
}

TEST(DefaultRotationTest, SameSeedSameChain) {
    // The special piece S has the numbers 4 and 3: it comes at position 4 and again 3 later, at 7.
    PieceRotation first({&A, &B, &C}, 7, {{&S, 4, 3}});
    PieceRotation second({&A, &B, &C}, 7, {{&S, 4, 3}});
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(first.Name(i), second.Name(i));
    }
    EXPECT_EQ(first.Name(4), "S");
    EXPECT_EQ(first.Name(7), "S");
}

TEST(DefaultRotationTest, CachedPositionsAreAnsweredFromTheMap) {
    PieceRotation rotation({&A, &B, &C}, 11);
    const std::string chain = rotation.Name(1) + rotation.Name(2) + rotation.Name(3);
    const engine::Random::State after = rotation.state;
    EXPECT_EQ(rotation.Name(1) + rotation.Name(2) + rotation.Name(3), chain);
    // An unchanged state proves that no random number was drawn for positions already answered.
    EXPECT_EQ(rotation.state, after);
}

TEST(DefaultRotationTest, NoPiecesFails) {
    PieceRotation rotation({}, 1);
    EXPECT_THROW(rotation.Name(1), engine::IndexOutOfRange);
}

}  // namespace
