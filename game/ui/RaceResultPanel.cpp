/*
 * Fills in the result of a won race and pays the seat bonus. OnEnable gathers the seat, the number
 * of riders, the clock and the ride's coins; Show turns them into texts and stores the bonus in
 * m_lastBonus, which the reward burst then pays, so Show has to run first. SeatBonus and the time
 * and ordinal helpers work on plain values and touch no scene objects.
 */
#include "game/ui/RaceResultPanel.h"

#include "engine/core/World.h"
#include "game/effects/EffectsManager.h"
#include "game/level/LevelManager.h"
#include "game/race/BaseCharacterBehaviour.h"
#include "game/race/PlayerBehaviour.h"
#include "game/ui/TextFormat.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Devavuzavez::Core {

namespace {

// A composite format with two values; shown as typed when it does not parse.
template <class A, class B>
void SetFormattedText2(engine::ui::Text* label, std::string_view format, const A& a, const B& b) {
    if (!label) {
        return;
    }
    fmt::memory_buffer buffer;
    try {
        fmt::format_to(std::back_inserter(buffer), fmt::runtime(format), a, b);
    } catch (const fmt::format_error&) {
        // Drops whatever was written before the error, so the label shows the whole format and not
        // half a result in front of it.
        buffer.clear();
        buffer.append(format.data(), format.data() + format.size());
    }
    label->SetText(std::string_view(buffer.data(), buffer.size()));
}

}  // namespace

int SeatBonus(const std::vector<int>& table, int seat) {
    if (table.empty()) {
        return 1;
    }
    seat = std::max(seat, 1);
    const int count = static_cast<int>(table.size());
    if (seat <= count) {
        // With {25, 15, 10, 6, 4}, seat 3 pays 10; a seat below 1 has been raised to 1 and pays
        // 25.
        return std::max(table[static_cast<size_t>(seat - 1)], 1);
    }
    // With the same table, seat 7 pays 4 - (7 - 5) = 2, while seat 9 comes to 0 and is raised to
    // 1.
    return std::max(std::max(table.back(), 1) - (seat - count), 1);
}

std::string RaceResultPanel::FormatFinishTime(float seconds) {
    // Rounding once, to whole tenths, lets the carry reach the minutes: 59.96 becomes 600 tenths
    // and reads 1:00.0, not 0:60.0.
    const long tenths = std::lround(std::max(seconds, 0.0f) * 10.0f);
    return fmt::format("{}:{:02}.{}", tenths / 600, (tenths / 10) % 60, tenths % 10);
}

std::string RaceResultPanel::Ordinal(int place) {
    const int lastTwo = std::abs(place) % 100;
    const int last = std::abs(place) % 10;
    const char* suffix = "th";
    // Numbers ending in 11, 12 or 13 keep "th": 111 gives 111th, while 21 gives 21st.
    if (lastTwo < 11 || lastTwo > 13) {
        suffix = last == 1 ? "st" : last == 2 ? "nd" : last == 3 ? "rd" : "th";
    }
    return fmt::format("{}{}", place, suffix);
}

void RaceResultPanel::Show(int level, int seat, int riders, float seconds, int rideCoins) {
    SetFormattedText(levelLabel.Get(), levelFormat, level);
    if (!headlines.empty() && headline) {
        // The seat is raised to 1 before the subtraction, since a negative result would turn into
        // a huge size_t and select the last headline.
        const size_t index =
            std::min(static_cast<size_t>(std::max(seat, 1) - 1), headlines.size() - 1);
        headline->SetText(headlines[index]);
    }
    const std::string place = Ordinal(seat);
    if (seat <= 1) {
        SetFormattedText2(verdict.Get(), winnerFormat, place, riders);
    } else {
        SetFormattedText(verdict.Get(), chaserFormat, place);
    }
    SetFormattedText(timeLabel.Get(), timeFormat, FormatFinishTime(seconds));
    if (!badgeColors.empty() && seatBadge) {
        const size_t index =
            std::min(static_cast<size_t>(std::max(seat, 1) - 1), badgeColors.size() - 1);
        seatBadge->SetColor(badgeColors[index]);
    }
    // Kept in a member because OnEnable pays this same amount after the label has shown it added
    // to the ride's coins.
    m_lastBonus = SeatBonus(seatBonus, seat);
    SetFormattedText(coinsLabel.Get(), coinsFormat, rideCoins + m_lastBonus);
}

void RaceResultPanel::OnEnable() {
    const PlayerBehaviour* player = GetWorld().FindObjectOfType<PlayerBehaviour>();
    if (!player || player->Seat() <= 0) {
        return;  // no race was won: nothing to show or pay
    }
    std::vector<BaseCharacterBehaviour*> riders;
    GetWorld().FindObjectsOfType(riders);
    const float seconds = timeCounter ? timeCounter->GetSeconds() : 0.0f;
    const LevelManager* manager = LevelManager::Instance();
    // The level reads as 1 when there is no manager.
    Show(manager ? manager->Level() : 1, player->Seat(), static_cast<int>(riders.size()), seconds,
         player->Stats().coins);
    // The bonus flies from the middle of the screen, where the finish camera shows the
    // rider, to the coin counter; each coin counts as it lands.
    if (EffectsManager* effects = EffectsManager::Instance()) {
        effects->ShowRewardBurstScreenSpace(m_lastBonus, std::nullopt, std::nullopt, -1);
    }
}

}  // namespace Devavuzavez::Core
