/*
 * Turns the level number into an amount from 0 to 1 and blends the bots' settings between their
 * easiest and hardest values with it. BotTransport makes a bot's top speed, ApplyTo sets the rest
 * of its riding rules, and DifficultyGate switches its object off on levels below its own.
 */
#include "game/race/LevelDifficulty.h"

#include "engine/core/SceneObject.h"
#include "game/level/LevelInfo.h"
#include "game/race/BotBehaviour.h"

#include <algorithm>
#include <cmath>

namespace {

int LevelOf(const engine::Component& component) {
    const auto* info = component.FindInParents<Devavuzavez::Core::LevelInfo>();
    return info && info->Level() >= 1 ? info->Level() : 1;
}

}  // namespace

int LevelDifficulty::Level() const {
    return LevelOf(*this);
}

float LevelDifficulty::AmountAt(int level, int easiest, int hardest) {
    // A range without length would divide by zero, so an equal or reversed pair becomes a step at
    // `hardest`.
    if (hardest <= easiest) {
        return level >= hardest ? 1.0f : 0.0f;
    }
    // With the default range of 1 to 40, level 20 gives 19 / 39, about 0.49.
    const float t = static_cast<float>(level - easiest) / static_cast<float>(hardest - easiest);
    return std::clamp(t, 0.0f, 1.0f);
}

float LevelDifficulty::Amount() const {
    return AmountAt(Level(), easiestLevel, hardestLevel);
}

float LevelDifficulty::AtThisLevel(float easiest, float hardest) const {
    return easiest + (hardest - easiest) * Amount();
}

float LevelDifficulty::BotPace(int botIndex) const {
    // At the default spread of 0.03, bot 2 rides at 0.94, and the floor of 0.5 holds from bot 17
    // on.
    return std::max(0.5f, 1.0f - botSpread * static_cast<float>(std::max(botIndex, 0)));
}

std::shared_ptr<TransportSettings> LevelDifficulty::BotTransport(const TransportSettings* base,
                                                                 int botIndex) const {
    auto settings =
        base ? std::make_shared<TransportSettings>(*base) : std::make_shared<TransportSettings>();
    // Shift and gain are added before the pace scales the sum: a base of 20 with the default gain
    // of 2 at the hardest level makes 22, and bot 1 gets 22 * 0.97 = 21.34.
    settings->MaxSpeed =
        (settings->MaxSpeed + botMaxSpeedShift + AtThisLevel(0.0f, botMaxSpeedGain)) *
        BotPace(botIndex);
    return settings;
}

void LevelDifficulty::ApplyTo(BotBehaviour& bot, int /*botIndex*/) const {
    // Every bot of the field catches up as fast, however slow its own pace: the catch-up brings
    // it back into the race, where its pace takes over again.
    bot.speedUpSpeed = AtThisLevel(botSpeedUpSpeed, botSpeedUpSpeedHardest);
    bot.changeDirectionDelay = AtThisLevel(botChangeDirectionDelay, botChangeDirectionDelayHardest);
    bot.lookAheadChoices = static_cast<int>(std::lround(AtThisLevel(
        static_cast<float>(botLookAheadChoices), static_cast<float>(botLookAheadChoicesHardest))));
    bot.lookAheadDistance = botLookAheadDistance;
    bot.lookAgainDistance = botLookAgainDistance;
    bot.turnSpeed = botTurnSpeed;
    bot.catchUpDistance = botCatchUpDistance;
    bot.aheadSpeedFactor = botAheadSpeedFactor;
    bot.aheadEaseDistance = botAheadEaseDistance;
    bot.minDistanceToStop = botMinDistanceToStop;
    bot.followsPlayerPace = botFollowsPlayerPace;
    bot.catchUpPaceMargin = botCatchUpPaceMargin;
}

void DifficultyGate::Start() {
    if (!IsOpenAt(LevelOf(*this))) {
        GetSceneObject().SetActive(false);
    }
}
