// Coins of a level, played by touches in the game scene: the rewards of a border jump land in
// the coin counter with the seat's bonus, and the win screen shows both.
#include "game/race/PlayerBehaviour.h"
#include "game/ui/RaceResultPanel.h"
#include "game/ui/ScoreManager.h"
#include "game/ui/ScorePanel.h"
#include "support/GameStart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Devavuzavez::Core::RaceResultPanel;

class CoinsTest : public ::testing::Test, protected GameStart {};

TEST_F(CoinsTest, ABorderJumpsCoinsLandInTheCounterAndShowOnTheWinScreenWithTheSeatAndTime) {
    engine::DataReport report;
    ASSERT_TRUE(RegisterScenes(report)) << report.ToString();
    LoadGame(0);
    // Press, then at 3 s drag from the left edge to the right edge: the rider reaches the
    // border and jumps; hold on to the finish.
    ASSERT_TRUE(
        WinByTouches("1.0 down 0 0.5 0.75\n"
                     "2.5 up 0 0.5 0.75\n"
                     "2.6 down 0 0.02 0.75\n"
                     "3.0 move 0 0.02 0.75\n"
                     "3.3 move 0 0.98 0.75\n"
                     "200 up 0 0.98 0.75\n",
                     "coins"))
        << "the level is won";
    const PlayerBehaviour* player = world.FindObjectOfType<PlayerBehaviour>();
    ASSERT_TRUE(player);
    EXPECT_GE(player->Stats().borderJumps, 1);
    const int coins = player->Stats().coins;
    EXPECT_GE(coins, 2);
    Frames(4 * 60);  // the last coins and the seat's bonus fly in

    const RaceResultPanel* won = world.FindObjectOfType<RaceResultPanel>();
    ASSERT_TRUE(won && won->coinsLabel);
    const int bonus = Devavuzavez::Core::SeatBonus(won->seatBonus, player->Seat());
    EXPECT_GT(bonus, 0);
    const int total = coins + bonus;
    ScoreManager* score = ScoreManager::Instance();
    ASSERT_TRUE(score);
    EXPECT_EQ(score->Score(), total) << "every coin landed and counted once";
    EXPECT_EQ(score->BestScore(), total);
    std::vector<ScorePanel*> panels;
    world.FindObjectsOfType(panels);
    int counters = 0;
    for (const ScorePanel* panel : panels) {
        if (panel->updateScore && panel->ScoreText) {
            ++counters;
            EXPECT_EQ(panel->ScoreText->GetText(), std::to_string(total));
        }
    }
    EXPECT_EQ(counters, 1) << "one coin counter";
    std::string plusCoins(1, '+');
    plusCoins += std::to_string(total);
    EXPECT_EQ(won->coinsLabel->GetText(), plusCoins);
    // The result: the seat as the headline and the finish time, never a clock reset to 0:00.
    ASSERT_TRUE(won->headline && won->verdict && won->timeLabel && won->timeCounter);
    const size_t seatIndex = static_cast<size_t>(player->Seat() - 1);
    EXPECT_EQ(won->headline->GetText(),
              won->headlines[std::min(seatIndex, won->headlines.size() - 1)]);
    EXPECT_EQ(won->verdict->GetText().rfind(RaceResultPanel::Ordinal(player->Seat()), 0), 0u)
        << won->verdict->GetText();
    const float seconds = won->timeCounter->GetSeconds();
    EXPECT_GT(seconds, 10.0f);
    EXPECT_EQ(won->timeLabel->GetText(),
              std::string("TIME ").append(RaceResultPanel::FormatFinishTime(seconds)));
}

}  // namespace
