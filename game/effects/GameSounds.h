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
    // The music's four parts, loops of one length played together: the bed (bass and drums),
    // the chords, the tune, and the lift that comes in towards the end of a level.
    Music,
    MusicChords,
    MusicLead,
    MusicLift,
};

inline constexpr int kGameSoundCount = static_cast<int>(GameSound::MusicLift) + 1;
inline constexpr GameSound kMusicParts[] = {GameSound::Music, GameSound::MusicChords,
                                            GameSound::MusicLead, GameSound::MusicLift};

// The loops, which play by themselves: the riding sound and the music's parts.
bool IsLoopingSound(GameSound sound);

const char* GameSoundName(GameSound sound);
engine::audio::SoundRecipe GameSoundRecipe(GameSound sound);
