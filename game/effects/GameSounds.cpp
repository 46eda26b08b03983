/*
 * Describes the game's sounds as recipes for the synthesiser, with no recorded samples. Note,
 * Noise and Glide fill in single tones, and one function per sound stacks these into a SoundRecipe
 * with a name, a peak level and, for the looped ones, a loop length. GameSoundRecipe picks the
 * function for an enum value and GameSoundName gives the matching name. The names are written out
 * in both places, so a new or renamed sound has to be changed in each. Nothing is cached: every
 * call builds its recipe afresh.
 */
#include "game/effects/GameSounds.h"

#include <array>

namespace {

using engine::audio::Envelope;
using engine::audio::NoteFrequency;
using engine::audio::SoundRecipe;
using engine::audio::Tone;
using engine::audio::Wave;

// A plucked or struck note: quick attack, a fall of `decay` seconds.
Tone Note(Wave wave, int midi, float start, float decay, float gain, float lowpass = 0.0f) {
    Tone tone;
    tone.wave = wave;
    tone.frequency = NoteFrequency(midi);
    tone.start = start;
    tone.gain = gain;
    // Sustain and hold are 0, so the decay alone sets how long the note rings. Callers that want a
    // held note pass a decay of 0 and then replace the whole envelope.
    tone.envelope =
        Envelope{.attack = 0.004f, .decay = decay, .sustain = 0.0f, .hold = 0.0f, .release = 0.02f};
    tone.lowpass = lowpass;
    return tone;
}

// Takes the attack as a parameter, unlike the other two helpers: 0.002 gives a click, 0.12 a
// swell. No frequency is set, since noise has no pitch.
Tone Noise(float start, float attack, float decay, float gain, float lowpass,
           float highpass = 0.0f) {
    Tone tone;
    tone.wave = Wave::Noise;
    tone.start = start;
    tone.gain = gain;
    tone.envelope = Envelope{.attack = attack, .decay = decay, .release = 0.02f};
    tone.lowpass = lowpass;
    tone.highpass = highpass;
    return tone;
}

// Takes frequencies in hertz, not note numbers, and has no start parameter, so a delayed glide
// needs its start set afterwards.
Tone Glide(Wave wave, float from, float to, float decay, float gain, float lowpass = 0.0f) {
    Tone tone;
    tone.wave = wave;
    tone.frequency = from;
    tone.endFrequency = to;
    tone.gain = gain;
    tone.envelope = Envelope{.attack = 0.004f, .decay = decay, .release = 0.02f};
    tone.lowpass = lowpass;
    return tone;
}

// A soft hum and the hiss of the tyre, with two pedal clicks per turn: at pitch 1 the loop
// turns twice a second.
SoundRecipe Ride() {
    SoundRecipe r{.name = "ride", .loops = true, .loopLength = 0.5f, .peak = 0.6f};
    Tone hum;
    hum.wave = Wave::Triangle;
    // 110 Hz makes 55 whole cycles in the half-second loop, and the 4 Hz vibrato makes 2. Keep
    // both counts whole when changing these or the loop length, so that the end of the loop meets
    // its start.
    hum.frequency = 110.0f;
    hum.gain = 0.35f;
    hum.lowpass = 400.0f;
    hum.vibratoRate = 4.0f;
    hum.vibratoDepth = 0.3f;
    hum.drone = true;
    r.tones.push_back(hum);
    Tone hiss;
    hiss.wave = Wave::Noise;
    hiss.gain = 0.3f;
    hiss.lowpass = 900.0f;
    hiss.highpass = 200.0f;
    hiss.drone = true;
    r.tones.push_back(hiss);
    // The clicks sit at 0 and 0.25, half a loop apart, so the spacing stays even when the loop
    // starts over at 0.5. The second is a little softer.
    r.tones.push_back(Noise(0.0f, 0.002f, 0.03f, 0.35f, 6000.0f, 1800.0f));
    r.tones.push_back(Noise(0.25f, 0.002f, 0.03f, 0.3f, 6000.0f, 1800.0f));
    r.tones.push_back(Note(Wave::Sine, 45, 0.0f, 0.08f, 0.3f));
    r.tones.push_back(Note(Wave::Sine, 45, 0.25f, 0.08f, 0.25f));
    return r;
}

SoundRecipe SpeedUp() {
    SoundRecipe r{.name = "speed_up", .peak = 0.7f};
    r.tones.push_back(Glide(Wave::Saw, 300.0f, 1400.0f, 0.35f, 0.35f, 2800.0f));
    Tone whoosh = Noise(0.0f, 0.12f, 0.3f, 0.45f, 3500.0f, 300.0f);
    r.tones.push_back(whoosh);
    // From note 84 to 96 is twelve semitones, one octave, so the frequency doubles.
    Tone sparkle = Glide(Wave::Sine, NoteFrequency(84), NoteFrequency(96), 0.25f, 0.25f);
    sparkle.start = 0.12f;
    r.tones.push_back(sparkle);
    return r;
}

SoundRecipe Jump() {
    SoundRecipe r{.name = "jump", .peak = 0.7f};
    Tone boing = Glide(Wave::Square, 220.0f, 660.0f, 0.28f, 0.4f, 2400.0f);
    boing.duty = 0.25f;
    boing.vibratoRate = 14.0f;
    boing.vibratoDepth = 0.6f;
    r.tones.push_back(boing);
    // Both glides triple their frequency, 220 to 660 and 440 to 1320, so this one begins and ends
    // an octave above the other.
    r.tones.push_back(Glide(Wave::Sine, 440.0f, 1320.0f, 0.22f, 0.35f));
    return r;
}

SoundRecipe Flip() {
    SoundRecipe r{.name = "flip", .peak = 0.7f};
    r.tones.push_back(Noise(0.0f, 0.08f, 0.32f, 0.5f, 1800.0f, 200.0f));
    const int notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i) {
        // The notes start at 0.05, 0.11, 0.17 and 0.23 seconds; each decays for 0.2, so they ring
        // into one another.
        r.tones.push_back(Note(Wave::Triangle, notes[i], 0.05f + 0.06f * i, 0.2f, 0.35f));
    }
    return r;
}

SoundRecipe Land() {
    SoundRecipe r{.name = "land", .peak = 0.75f};
    // The falling sine gives the weight and the short noise burst on top gives the contact.
    r.tones.push_back(Glide(Wave::Sine, 150.0f, 50.0f, 0.16f, 0.8f));
    r.tones.push_back(Noise(0.0f, 0.002f, 0.07f, 0.35f, 900.0f));
    return r;
}

SoundRecipe Hit() {
    SoundRecipe r{.name = "hit", .peak = 0.8f};
    r.tones.push_back(Noise(0.0f, 0.002f, 0.18f, 0.6f, 1800.0f));
    r.tones.push_back(Glide(Wave::Square, 190.0f, 70.0f, 0.2f, 0.45f, 1200.0f));
    r.tones.push_back(Glide(Wave::Sine, 110.0f, 60.0f, 0.28f, 0.6f));
    return r;
}

SoundRecipe Coin() {
    SoundRecipe r{.name = "coin", .peak = 0.6f};
    Tone first = Note(Wave::Square, 83, 0.0f, 0.0f, 0.3f, 5000.0f);  // B5
    // Replaces the envelope from Note, which has no decay here. The stages add up to 0.072
    // seconds, so the first note ends just as the second starts at 0.07.
    first.envelope =
        Envelope{.attack = 0.002f, .decay = 0.0f, .sustain = 1.0f, .hold = 0.06f, .release = 0.01f};
    r.tones.push_back(first);
    r.tones.push_back(Note(Wave::Square, 88, 0.07f, 0.3f, 0.3f, 5000.0f));  // E6
    r.tones.push_back(Note(Wave::Sine, 100, 0.07f, 0.15f, 0.1f));
    return r;
}

SoundRecipe Finish() {
    SoundRecipe r{.name = "finish", .peak = 0.75f};
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        r.tones.push_back(Note(Wave::Triangle, notes[i], 0.07f * i, 0.45f, 0.4f));
        // Twelve semitones up doubles each note an octave higher, quieter and with a shorter
        // decay.
        r.tones.push_back(Note(Wave::Sine, notes[i] + 12, 0.07f * i, 0.3f, 0.12f));
    }
    return r;
}

SoundRecipe Win() {
    SoundRecipe r{.name = "win", .peak = 0.8f};
    // G4 C5 E5 G5, then a held C major chord over a low C.
    const int run[] = {67, 72, 76, 79};
    for (int i = 0; i < 4; ++i) {
        Tone lead = Note(Wave::Square, run[i], 0.11f * i, 0.16f, 0.22f, 3200.0f);
        lead.duty = 0.25f;
        r.tones.push_back(lead);
    }
    // The run starts its notes at 0, 0.11, 0.22 and 0.33, so a fifth would fall at 0.44; the chord
    // comes slightly later.
    const float chordAt = 0.46f;
    for (const int note : {72, 76, 79, 84}) {
        Tone held = Note(Wave::Square, note, chordAt, 0.0f, 0.14f, 2600.0f);
        held.duty = 0.25f;
        held.vibratoRate = 5.5f;
        held.vibratoDepth = 0.12f;
        // The stages add up to 1.01 seconds, a little longer than the 0.9 second decay of the bass
        // below.
        held.envelope = Envelope{
            .attack = 0.01f, .decay = 0.15f, .sustain = 0.6f, .hold = 0.5f, .release = 0.35f};
        r.tones.push_back(held);
    }
    Tone bass = Note(Wave::Triangle, 48, chordAt, 0.9f, 0.5f);
    r.tones.push_back(bass);
    r.tones.push_back(Noise(chordAt, 0.002f, 0.25f, 0.12f, 9000.0f, 4000.0f));
    return r;
}

SoundRecipe Tap() {
    SoundRecipe r{.name = "tap", .peak = 0.5f};
    r.tones.push_back(Glide(Wave::Sine, 1250.0f, 850.0f, 0.05f, 0.6f));
    r.tones.push_back(Note(Wave::Triangle, 100, 0.0f, 0.02f, 0.15f));
    return r;
}

// Eight seconds at 120 beats a minute: C, G, A minor, F, with a plucked bass on the eighths,
// soft chord stabs on the off-beats, a closed hi-hat and a short pentatonic tune.
SoundRecipe Music() {
    SoundRecipe r{.name = "music", .loops = true, .loopLength = 8.0f, .peak = 0.8f};
    // Four bars of four half-second beats make 8 seconds, the loop length above; change the tempo
    // or the number of bars and that must change too.
    constexpr float kBeat = 0.5f;
    constexpr float kEighth = kBeat / 2.0f;
    const std::array<int, 4> roots = {48, 43, 45, 41};  // C3 G2 A2 F2
    const std::array<std::array<int, 3>, 4> chords = {
        {{64, 67, 72}, {62, 67, 71}, {64, 69, 72}, {65, 69, 72}}};
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = bar * 4 * kBeat;
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float at = barStart + eighth * kEighth;
            // Eighths 2 and 6 of each bar jump up an octave, which are the second and fourth
            // beats.
            const int octave = eighth % 4 == 2 ? 12 : 0;
            r.tones.push_back(Note(Wave::Triangle, roots[bar] + octave, at, 0.2f, 0.5f, 1400.0f));
            // Even eighths fall on the beat and get a longer, louder hat than the odd ones
            // between.
            r.tones.push_back(Noise(at, 0.001f, eighth % 2 == 0 ? 0.03f : 0.02f,
                                    eighth % 2 == 0 ? 0.12f : 0.07f, 12000.0f, 7000.0f));
        }
        for (int beat = 0; beat < 4; ++beat) {
            // Half a beat late: in the first bar the stabs fall at 0.25, 0.75, 1.25 and 1.75
            // seconds.
            const float at = barStart + beat * kBeat + kEighth;
            for (const int note : chords[bar]) {
                Tone stab = Note(Wave::Square, note, at, 0.14f, 0.07f, 1800.0f);
                stab.duty = 0.3f;
                r.tones.push_back(stab);
            }
        }
    }
    // The tune: one note per beat or half-beat (midi, beats from the start, length in beats).
    struct Step {
        int note;
        float beat;
        float length;
    };
    // Each step starts where the one before ends, and the last ends at beat 16, which is the full
    // 8 seconds.
    const Step tune[] = {{76, 0, 1},        {79, 1, 0.5f}, {81, 1.5f, 0.5f}, {79, 2, 1},
                         {76, 3, 1},        {74, 4, 1},    {79, 5, 1},       {74, 6, 0.5f},
                         {72, 6.5f, 1.5f},  {72, 8, 1},    {76, 9, 0.5f},    {79, 9.5f, 0.5f},
                         {81, 10, 1},       {84, 11, 1},   {81, 12, 1},      {79, 13, 0.5f},
                         {76, 13.5f, 0.5f}, {74, 14, 1},   {72, 15, 1}};
    for (const Step& step : tune) {
        Tone lead = Note(Wave::Triangle, step.note, step.beat * kBeat, 0.0f, 0.22f);
        // Holding for 60 percent of the length leaves room for the other stages: a one-beat note
        // lasts 0.3 + 0.21 = 0.51 seconds, close to its 0.5 second beat.
        lead.envelope = Envelope{.attack = 0.01f,
                                 .decay = 0.08f,
                                 .sustain = 0.55f,
                                 .hold = step.length * kBeat * 0.6f,
                                 .release = 0.12f};
        lead.vibratoRate = 5.0f;
        lead.vibratoDepth = 0.1f;
        r.tones.push_back(lead);
    }
    return r;
}

}  // namespace

const char* GameSoundName(GameSound sound) {
    // The order must follow the enum, as the value is the index: Coin is 6 and gives "coin". A
    // missing entry would leave a null pointer at the end of the array.
    static constexpr std::array<const char*, kGameSoundCount> kNames = {
        "ride", "speed_up", "jump", "flip", "land", "hit", "coin", "finish", "win", "tap", "music"};
    const int index = static_cast<int>(sound);
    // A value outside the enum gives an empty string, not null.
    return index >= 0 && index < kGameSoundCount ? kNames[index] : "";
}

SoundRecipe GameSoundRecipe(GameSound sound) {
    switch (sound) {
        case GameSound::Ride:
            return Ride();
        case GameSound::SpeedUp:
            return SpeedUp();
        case GameSound::Jump:
            return Jump();
        case GameSound::Flip:
            return Flip();
        case GameSound::Land:
            return Land();
        case GameSound::Hit:
            return Hit();
        case GameSound::Coin:
            return Coin();
        case GameSound::Finish:
            return Finish();
        case GameSound::Win:
            return Win();
        case GameSound::Tap:
            return Tap();
        case GameSound::Music:
            return Music();
    }
    // Reached only by a value that is not one of the enumerators; the caller gets a default
    // recipe.
    return {};
}
