#pragma once
#include "engine/audio/Synth.h"

#include <cstdint>

// Every sound of the game, made by the engine's synthesiser when the game starts.
enum class GameSound : int32_t {
    Ride,     // the wheel and pedals, looped; its pitch and level follow the player's speed
    SpeedUp,  // a speed-up pad
    Jump,     // a trampoline launch
    Flip,     // a border jump
    Land,
    Hit,   // an obstacle
    Coin,  // a reward coin reaching the counter
    Finish,
    Win,  // the win screen's fanfare
    Tap,  // a button
    Music,
};

inline constexpr int kGameSoundCount = static_cast<int>(GameSound::Music) + 1;

const char* GameSoundName(GameSound sound);
engine::audio::SoundRecipe GameSoundRecipe(GameSound sound);
