#pragma once
// Sound: clips made by a small synthesiser, a mixer of voices, and the output device.
//
//   auto& audio = engine::audio::AudioSystem::Of(world);
//   audio.OpenOutput(engine::audio::OutputMode::Device);   // silent, logged once, without one
//   int ding = audio.AddClip(engine::audio::Render(dingRecipe));
//   audio.Play(ding, {.gain = 0.6f});
//   audio.SetMuted(true);
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Synth.h"
