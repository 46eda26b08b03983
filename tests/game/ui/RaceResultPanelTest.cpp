// The win screen's result: the seat as the headline, the finish time, and coins for the
// seat that a better seat raises and that are never zero.
#include "GameUiFixture.h"
#include "game/ui/RaceResultPanel.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace Devavuzavez::Core;

namespace {

class RaceResultPanelTest : public GameUiTest {
protected:
    RaceResultPanelTest() {
        MakeShippedCanvas();
        if (root) {
            panel = root->FindInChildren<RaceResultPanel>(true);
        }
    }

    RaceResultPanel* panel = nullptr;
};

}  // namespace

// The shipped table: every seat of a five-rider race pays more than the one after it, and no
// seat, however far back (or however odd the number), pays nothing.
TEST_F(RaceResultPanelTest, TheSeatBonusGrowsWithABetterSeatAndIsNeverZero) {
    ASSERT_NE(panel, nullptr);
    for (int seat = 1; seat < 5; ++seat) {
        EXPECT_GT(SeatBonus(panel->seatBonus, seat), SeatBonus(panel->seatBonus, seat + 1))
            << "seat " << seat;
    }
    for (int seat : {INT_MIN, -1, 0, 1, 5, 6, 9, 50, INT_MAX}) {
        EXPECT_GE(SeatBonus(panel->seatBonus, seat), 1) << "seat " << seat;
    }
}

TEST(SeatBonus, OddTablesStillPaySomethingAndKeepTheOrder) {
    struct Case {
        std::vector<int> table;
        int seat;
        int coins;
    } cases[] = {
        {{}, 1, 1},      {{}, 3, 1},      {{0, -5}, 1, 1},  {{0, -5}, 2, 1},  {{10, 5}, 2, 5},
        {{10, 5}, 3, 4}, {{10, 5}, 4, 3}, {{10, 5}, 40, 1}, {{10, 5}, 0, 10},  // a seat below 1
                                                                               // counts as the
                                                                               // first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SeatBonus(c.table, c.seat), c.coins) << "seat " << c.seat;
    }
}

// What each seat reads like: 1st a triumph, later seats a call to try again; the finish
// time to the tenth; the ride's coins with the seat's bonus.
TEST_F(RaceResultPanelTest, EachSeatReadsAsItsResultWithTheTimeAndTheCoins) {
    ASSERT_NE(panel, nullptr);
    struct Case {
        int seat;
        float seconds;
        int rideCoins;
        const char* headline;
        const char* verdict;
        const char* time;
    } cases[] = {
        {1, 28.5f, 3, "VICTORY!", "1st OF 5", "TIME 0:28.5"},
        {2, 31.04f, 0, "SO CLOSE!", "2nd — TRY FOR 1st", "TIME 0:31.0"},
        {3, 59.96f, 2, "NICE RIDE!", "3rd — TRY FOR 1st", "TIME 1:00.0"},
        {4, 75.0f, 0, "KEEP GOING!", "4th — TRY FOR 1st", "TIME 1:15.0"},
        {5, 0.0f, 1, "KEEP GOING!", "5th — TRY FOR 1st", "TIME 0:00.0"},
    };
    ASSERT_TRUE(panel->seatBadge);
    std::vector<glm::vec4> faces;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        panel->Show(7, c.seat, 5, c.seconds, c.rideCoins);
        EXPECT_EQ(TextOf("Panels/Win/Level"), "LEVEL 7 COMPLETE");
        EXPECT_EQ(TextOf("Panels/Win/Headline"), c.headline);
        EXPECT_EQ(TextOf("Panels/Win/Verdict"), c.verdict);
        EXPECT_EQ(TextOf("Panels/Win/Time/Value"), c.time);
        const int coins = c.rideCoins + SeatBonus(panel->seatBonus, c.seat);
        EXPECT_EQ(TextOf("Panels/Win/Coins/Value"),
                  std::string(1, '+').append(std::to_string(coins)));
        EXPECT_NE(TextOf("Panels/Win/Coins/Value"), "+0");
        faces.push_back(panel->seatBadge->Color());
    }
    // The badge shows the seat's metal: gold, silver and bronze apart, the rest plain.
    EXPECT_NE(faces[0], faces[1]);
    EXPECT_NE(faces[1], faces[2]);
    EXPECT_NE(faces[2], faces[3]);
    EXPECT_EQ(faces[3], faces[4]);
}

TEST(RaceResultOrdinal, NamesEverySeatInEnglish) {
    struct Case {
        int place;
        const char* text;
    } cases[] = {{1, "1st"},   {2, "2nd"},     {3, "3rd"},     {4, "4th"},
                 {11, "11th"}, {12, "12th"},   {13, "13th"},   {21, "21st"},
                 {22, "22nd"}, {101, "101st"}, {111, "111th"}, {0, "0th"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RaceResultPanel::Ordinal(c.place), c.text);
    }
}
