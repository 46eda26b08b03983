/*
 * Exercises the rule that picks a template for a level number, using named strings in place of
 * real templates. A choice depends on what was chosen before, so the selector keeps a memory of
 * past levels and its own random state, and fills in skipped levels when a later one is asked for.
 * Special entries take over at the levels where they are due; otherwise one of the longest-waiting
 * half is drawn. Beyond a fixed number of filled levels the second half repeats.
 */
#include "engine/core/Random.h"
#include "game/generation/PieceRotation.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace core = Devavuzavez::Core;

namespace {

using Template = const std::string*;

// The level selector's rotation on plain named templates: a fresh selector state seeded
// with 501, as a new level provider has it.
class LevelRotation {
public:
    // The random state starts from a fixed seed and the memory starts empty, so two objects with
    // equal arguments give equal sequences.
    LevelRotation(std::vector<Template> levels,
                  std::vector<core::SpecialPiece<Template>> specials = {}, bool nonRandom = false)
        : levels(std::move(levels)),
          specials(std::move(specials)),
          nonRandom(nonRandom),
          state(core::SeededState(501)) {}

    // The call updates both the memory and the random state. A null choice, as for levels below 1,
    // reads "none".
    std::string Name(int level) {
        Template chosen =
            core::SelectLevelInRotation(level, levels, specials, nonRandom, memory, state);
        return chosen ? *chosen : "none";
    }
    // Names are joined without a separator, so the result can be split by position only when the
    // names have one letter.
    std::string Sequence(int first, int last) {
        std::string out;
        for (int level = first; level <= last; ++level) {
            out += Name(level);
        }
        return out;
    }

    std::vector<Template> levels;
    std::vector<core::SpecialPiece<Template>> specials;
    bool nonRandom;
    core::RotationMemory<Template> memory;
    engine::Random::State state;
};

// The tests pass the addresses of these strings as templates, so they have to outlive every
// rotation built from them.
const std::string A = "A", B = "B", C = "C", D = "D", E = "E", S = "S", T = "T";

TEST(LevelRotationTest, ThreeLevelsRepeatInListOrder) {
    LevelRotation rotation({&A, &B, &C});
    EXPECT_EQ(rotation.Sequence(1, 9), "ABCABCABC");
}

TEST(LevelRotationTest, FirstPassIsInListOrderThenTheLongestWaitingHalf) {
    LevelRotation rotation({&A, &B, &C, &D, &E});
    EXPECT_EQ(rotation.Sequence(1, 5), "ABCDE");
    // From then on each level is one of the floor(5/2) = 2 templates that waited longest.
    std::vector<std::string> played = {"A", "B", "C", "D", "E"};
    for (int level = 6; level <= 60; ++level) {
        const std::string chosen = rotation.Name(level);
        std::vector<std::pair<int, std::string>> waits;
        for (const std::string& name : {A, B, C, D, E}) {
            // Levels count from 1, so 0 stands for a template that has not been played.
            int last = 0;
            for (int i = 0; i < static_cast<int>(played.size()); ++i) {
                if (played[i] == name) {
                    last = i + 1;
                }
            }
            waits.push_back({level - last, name});
        }
        // Sorting through reverse iterators puts the longest wait first. At level 6 the waits are
        // A 5, B 4, C 3, D 2 and E 1, so A or B is accepted.
        std::sort(waits.rbegin(), waits.rend());
        EXPECT_TRUE(chosen == waits[0].second || chosen == waits[1].second)
            << "level " << level << " chose " << chosen;
        // The choice is recorded so that the waits for the next level are computed from what was
        // really played.
        played.push_back(chosen);
    }
}

TEST(LevelRotationTest, FourLevelsChooseAmongTheTwoThatWaitedLongest) {
    LevelRotation rotation({&A, &B, &C, &D});
    EXPECT_EQ(rotation.Sequence(1, 4), "ABCD");
    // The waits are now A 4, B 3, C 2 and D 1, and floor(4/2) = 2 of them are candidates.
    const std::string fifth = rotation.Name(5);
    EXPECT_TRUE(fifth == "A" || fifth == "B") << fifth;
}

TEST(LevelRotationTest, SpecialLevelEveryFifthLevel) {
    LevelRotation rotation({&A, &B, &C}, {{&S, 5, 5}});
    // S takes level 5 without using up anyone's turn. At level 6, B has waited 4 levels, C 3 and A
    // 2, so B follows.
    EXPECT_EQ(rotation.Sequence(1, 6), "ABCASB");
    EXPECT_EQ(rotation.Name(10), "S");
    EXPECT_EQ(rotation.Name(15), "S");
    for (int level = 1; level <= 30; ++level) {
        EXPECT_EQ(rotation.Name(level) == "S", level % 5 == 0) << "level " << level;
    }
}

TEST(LevelRotationTest, SpecialLevelWithoutRepeatIsPlayedOnce) {
    LevelRotation rotation({&A, &B, &C}, {{&S, 3, 0}});
    const std::string sequence = rotation.Sequence(1, 12);
    // A repeat of 0 means the special is due once. It takes level 3, and C, which would have been
    // there, moves to level 4.
    EXPECT_EQ(sequence.substr(0, 4), "ABSC");
    EXPECT_EQ(std::count(sequence.begin(), sequence.end(), 'S'), 1);
}

TEST(LevelRotationTest, TwoSpecialLevelsDueTogetherShareTheIndex) {
    LevelRotation rotation({&A, &B, &C}, {{&S, 4, 4}, {&T, 4, 4}});
    EXPECT_EQ(rotation.Name(4), "S");  // never chosen, smallest list position
    // S was played at level 4 and T never, so T has waited longer.
    EXPECT_EQ(rotation.Name(8), "T");
    for (int level = 12; level <= 40; level += 4) {
        const std::string chosen = rotation.Name(level);
        EXPECT_TRUE(chosen == "S" || chosen == "T") << "level " << level;
    }
}

TEST(LevelRotationTest, LevelTwelveIsTheSameWithOrWithoutTheLevelsBefore) {
    // The vector has its final size from the start. Growing it later would move the strings and
    // leave the pointers in `levels` dangling.
    std::vector<std::string> names(12);
    std::vector<Template> levels;
    for (int i = 0; i < 12; ++i) {
        names[i] = "L" + std::to_string(i + 1);
    }
    for (const std::string& name : names) {
        levels.push_back(&name);
    }
    for (int target = 12; target <= 40; ++target) {
        // The special is due at 5, 12, 19, 26, 33 and 40, so the targets include levels where it
        // is chosen as well as regular ones.
        LevelRotation played(levels, {{&S, 5, 7}});
        for (int level = 1; level < target; ++level) {
            played.Name(level);
        }
        LevelRotation direct(levels, {{&S, 5, 7}});
        EXPECT_EQ(direct.Name(target), played.Name(target)) << "level " << target;
    }
}

TEST(LevelRotationTest, ChoosingLeavesTheGlobalRandomSequenceAlone) {
    engine::Random::InitState(7);
    const int expected = engine::Random::Range(0, 1000000);
    // Reseeding replays the global sequence from the same point. If the 50 choices drew from it or
    // left it changed, the next draw would differ from `expected`.
    engine::Random::InitState(7);
    LevelRotation rotation({&A, &B, &C, &D, &E});
    rotation.Sequence(1, 50);
    EXPECT_EQ(engine::Random::Range(0, 1000000), expected);
}

TEST(LevelRotationTest, SameSequenceWhateverTheGlobalSeed) {
    engine::Random::InitState(1);
    const std::string first = LevelRotation({&A, &B, &C, &D, &E}).Sequence(1, 40);
    engine::Random::InitState(99);
    const std::string second = LevelRotation({&A, &B, &C, &D, &E}).Sequence(1, 40);
    EXPECT_EQ(first, second);
}

TEST(LevelRotationTest, NonRandomProgressionLoopsInListOrderWithoutExtendingTheMap) {
    LevelRotation rotation({&A, &B, &C}, {{&S, 2, 0}}, true);
    // Past the three listed levels the position is (level - 1) % 3, so level 4 gives A and level 7
    // gives A again. The special has no effect there.
    EXPECT_EQ(rotation.Sequence(4, 7), "ABCA");
    EXPECT_TRUE(rotation.memory.map.empty());
    EXPECT_EQ(rotation.Name(2), "S");  // within the list the rotation still applies
}

TEST(LevelRotationTest, LevelsBelowOneHaveNone) {
    LevelRotation rotation({&A, &B});
    EXPECT_EQ(rotation.Name(0), "none");
    EXPECT_EQ(rotation.Name(-4), "none");
}

TEST(LevelRotationTest, NothingToChooseFails) {
    LevelRotation empty({});
    EXPECT_THROW(empty.Name(1), engine::IndexOutOfRange);
    // Level 3 lies beyond the empty list and would take the looping path, which has no length to
    // loop by, so it has to fail too.
    LevelRotation emptyLooping({}, {}, true);
    EXPECT_THROW(emptyLooping.Name(3), engine::IndexOutOfRange);
    LevelRotation onlySpecial({}, {{&S, 2, 0}});
    EXPECT_THROW(onlySpecial.Name(2), engine::IndexOutOfRange);  // index 1 has no candidate
}

TEST(LevelRotationTest, TemplateListedTwiceSharesOneRecord) {
    // Waiting time is kept per template and not per list position.
    LevelRotation rotation({&A, &A, &B});
    // Level 1 takes the first A; level 2 sees A (as both entries) chosen one level ago and
    // B never chosen, so B comes next.
    EXPECT_EQ(rotation.Sequence(1, 2), "AB");
}

}  // namespace

namespace {

// Any level number up to the largest int has a template, without filling the rotation up to
// it: beyond the filled part its second half repeats, so the far levels still rotate.
TEST(LevelRotationTest, TheLargestLevelsHaveATemplateInBoundedMemory) {
    LevelRotation rotation({&A, &B, &C, &D, &E}, {{&S, 7, 7}});
    constexpr int filled = core::kFilledRotationLevels;
    // Asked for first, so the whole filled part is built by this one call. The level number is the
    // largest int, so adding to it would overflow.
    const std::string farEnd = rotation.Name(std::numeric_limits<int>::max());
    EXPECT_NE(farEnd, "none");
    EXPECT_LE(rotation.memory.map.size(), static_cast<size_t>(filled));
    LevelRotation fresh({&A, &B, &C, &D, &E}, {{&S, 7, 7}});
    EXPECT_EQ(fresh.Name(std::numeric_limits<int>::max()), farEnd) << "the same in every run";
    // The repeat starts at the middle of the filled part and covers it to its end.
    EXPECT_EQ(rotation.Sequence(filled + 1, filled + 50),
              rotation.Sequence(filled / 2 + 1, filled / 2 + 50));
    // The repeated stretch is half the filled part long. If that part were 10 levels, 11 to 15
    // would answer as 6 to 10, and 16 would start again at 6.
    EXPECT_EQ(rotation.Name(filled + filled / 2), rotation.Name(filled));
    EXPECT_EQ(rotation.Name(filled + filled / 2 + 1), rotation.Name(filled / 2 + 1));
}

}  // namespace
