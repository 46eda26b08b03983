#include "game/race/LevelDifficulty.h"

#include "engine/core/SceneObject.h"
#include "game/level/LevelInfo.h"
#include "game/race/BotBehaviour.h"

#include <algorithm>

namespace {

int LevelOf(const engine::Component& component) {
    const auto* info = component.GetComponentInParent<Devavuzavez::Core::LevelInfo>();
    return info && info->Level() >= 1 ? info->Level() : 1;
}

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

int LevelDifficulty::Level() const {
    return LevelOf(*this);
}

float LevelDifficulty::AmountAt(int level, int easiest, int hardest) {
    if (hardest <= easiest) {
        return level >= hardest ? 1.0f : 0.0f;
    }
    const float t = static_cast<float>(level - easiest) / static_cast<float>(hardest - easiest);
    return std::clamp(t, 0.0f, 1.0f);
}

float LevelDifficulty::Amount() const {
    return AmountAt(Level(), easiestLevel, hardestLevel);
}

std::shared_ptr<TransportSettings> LevelDifficulty::BotTransport(
    const TransportSettings* base) const {
    auto settings =
        base ? std::make_shared<TransportSettings>(*base) : std::make_shared<TransportSettings>();
    settings->MaxSpeed += botMaxSpeedGain * Amount();
    return settings;
}

void LevelDifficulty::ApplyTo(BotBehaviour& bot) const {
    const float t = Amount();
    bot.speedUpSpeed = Lerp(botSpeedUpSpeed, botSpeedUpSpeedHardest, t);
    bot.changeDirectionDelay = Lerp(botChangeDirectionDelay, botChangeDirectionDelayHardest, t);
}

void DifficultyGate::Start() {
    if (!IsOpenAt(LevelOf(*this))) {
        GetSceneObject().SetActive(false);
    }
}
