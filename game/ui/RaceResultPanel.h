#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/TimeCounter.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace Devavuzavez::Core {

// Coins paid for the seat at the finish: the first entry for 1st, the next for 2nd, ... A
// seat past the table earns one coin less per seat than the last entry, and every seat earns
// at least one coin, so a ride that reaches the finish never pays nothing. Entries below 1
// count as 1.
int SeatBonus(const std::vector<int>& table, int seat);

// The win screen's result: the seat as the headline (1st a triumph, a later seat asks for
// another go), the player's finish time, and the coins of the level with the seat's bonus,
// which it pays into the score as coins flying to the counter. Fills itself each time the win
// screen is shown (it sits on the screen's own object, shown once per win).
class RaceResultPanel : public engine::Component {
public:
    engine::Handle<engine::ui::Text> levelLabel;
    engine::Handle<engine::ui::Text> headline;
    engine::Handle<engine::ui::Text> verdict;
    engine::Handle<engine::ui::Text> timeLabel;
    engine::Handle<engine::ui::Text> coinsLabel;
    engine::Handle<TimeCounter> timeCounter;      // the race clock, stopped at the finish
    engine::Handle<engine::ui::Image> seatBadge;  // the seat badge's face, coloured by seat

    std::string levelFormat = "LEVEL {0} COMPLETE";  // {0} = the level just won
    // By seat, from 1st; seats past the end take the last entry.
    std::vector<std::string> headlines = {"VICTORY!", "SO CLOSE!", "NICE RIDE!", "KEEP GOING!"};
    std::string winnerFormat = "{0} OF {1}";         // {0} = "1st", {1} = the number of riders
    std::string chaserFormat = "{0} — TRY FOR 1st";  // {0} = "4th"
    std::string timeFormat = "TIME {0}";             // {0} = "0:28.5"
    std::string coinsFormat = "+{0}";                // {0} = the ride's coins and the bonus
    std::vector<int> seatBonus = {25, 15, 10, 6, 4};
    // The badge's face by seat, from 1st (gold, silver, bronze, then plain); seats past the
    // end take the last.
    std::vector<glm::vec4> badgeColors;

    // What the panel shows for a ride (the seat, riders in the race, seconds on the clock,
    // coins collected on the way); public for the tests of its texts.
    void Show(int level, int seat, int riders, float seconds, int rideCoins);
    int LastBonus() const { return m_lastBonus; }

    // "0:28.5": minutes, seconds and tenths.
    static std::string FormatFinishTime(float seconds);
    // "1st", "2nd", "3rd", "4th", "11th", "22nd".
    static std::string Ordinal(int place);

    void OnEnable() override;

private:
    int m_lastBonus = 0;
};

}  // namespace Devavuzavez::Core
