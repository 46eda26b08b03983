#pragma once
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack, decay to the sustain level, hold it, release to silence (seconds). Every tone starts
// and ends at zero, however short its times, so no sound clicks on or off.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float hold = 0.0f;
    float release = 0.02f;

    float Length() const;
    // The level at t seconds after the start of the tone.
    float At(float t) const;
};

// One oscillator note of a sound: a wave at a frequency (with an optional glide to
// endFrequency over the tone's length), shaped by an envelope and simple one-pole filters.
struct Tone {
    Wave wave = Wave::Sine;
    float start = 0.0f;         // seconds from the start of the sound
    float frequency = 440.0f;   // Hz (for noise: ignored)
    float endFrequency = 0.0f;  // Hz at the end of the tone; 0 keeps the frequency
    float gain = 0.5f;
    Envelope envelope{};
    float duty = 0.5f;          // of a square wave
    float vibratoRate = 0.0f;   // Hz
    float vibratoDepth = 0.0f;  // semitones
    float lowpass = 0.0f;       // cut-off in Hz, 0: off
    float highpass = 0.0f;      // cut-off in Hz, 0: off
    // In a looping sound: plays the whole loop at a constant level, its frequency rounded to a
    // whole number of cycles per loop so that the loop point does not click.
    bool drone = false;
};

// A sound made of tones. A looping sound is loopLength seconds long; tones that ring past its
// end wrap round onto its start, so the loop repeats without a seam.
struct SoundRecipe {
    std::string name{};
    std::vector<Tone> tones{};
    bool loops = false;
    float loopLength = 0.0f;
    float peak = 0.8f;  // the rendered peak level (0: keep the tones' own levels)
    uint32_t seed = 1;  // of the noise
};

// The frequency of a MIDI note number (69 is A4 at 440 Hz).
float NoteFrequency(int midiNote);

// Renders a recipe into a clip at kSampleRate.
AudioClip Render(const SoundRecipe& recipe);

}  // namespace engine::audio
