/*
 * Describes the game's sounds as data: each is a SoundRecipe holding a list of tones with
 * waveform, pitch, start, gain, envelope and filters, and nothing is played here. GameSoundRecipe
 * picks the builder for a sound; the builders fill a recipe mostly through the helpers Note, Noise
 * and Glide and then adjust single fields. The music is split into parts that share one loop
 * length and the same bar grid, so they stay in step when played together. Times are in seconds,
 * pitches in midi numbers or hertz. IsLoopingSound and GameSoundName keep their own lists, which
 * must agree with the recipes.
 */
#include "game/effects/GameSounds.h"

#include <array>
#include <vector>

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
    // Sustain and hold are 0, so the note dies away by itself after the decay. A tone that has to
    // stay level needs its envelope replaced by the caller, as Coin, Win and the tune do.
    tone.envelope =
        Envelope{.attack = 0.004f, .decay = decay, .sustain = 0.0f, .hold = 0.0f, .release = 0.02f};
    tone.lowpass = lowpass;
    return tone;
}

// An unpitched burst for clicks, whooshes and drums. The argument order differs from Note, with
// the attack right after the start: Flip's Noise(0.0f, 0.08f, 0.32f, 0.5f, ...) swells for 0.08 s,
// falls for 0.32 s and has gain 0.5.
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

// A tone that slides between two frequencies in hertz. It takes no start time, so the tone keeps
// Tone's default; a caller that wants it later has to set start on the result, as SpeedUp, Kick
// and the snare in MusicBed do.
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
    // 110 Hz makes 55 whole cycles in the 0.5 s loop and the 4 Hz vibrato makes 2, so the hum
    // meets itself at the seam. Keep both counts whole when changing either value or the loop
    // length.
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
    // The clicks fall at 0 and 0.25 s, so they are evenly spaced across the loop's seam as well.
    // Each is a tick of noise with a short low sine under it, and the second is a little quieter
    // than the first.
    r.tones.push_back(Noise(0.0f, 0.002f, 0.03f, 0.35f, 6000.0f, 1800.0f));
    r.tones.push_back(Noise(0.25f, 0.002f, 0.03f, 0.3f, 6000.0f, 1800.0f));
    r.tones.push_back(Note(Wave::Sine, 45, 0.0f, 0.08f, 0.3f));
    r.tones.push_back(Note(Wave::Sine, 45, 0.25f, 0.08f, 0.25f));
    return r;
}

// Three layers: a saw sweep from 300 to 1400 Hz, a swell of noise, and a sine that climbs one
// octave, midi 84 to 96. The sine enters at 0.12 s, just as the noise reaches its height.
SoundRecipe SpeedUp() {
    SoundRecipe r{.name = "speed_up", .peak = 0.7f};
    r.tones.push_back(Glide(Wave::Saw, 300.0f, 1400.0f, 0.35f, 0.35f, 2800.0f));
    Tone whoosh = Noise(0.0f, 0.12f, 0.3f, 0.45f, 3500.0f, 300.0f);
    r.tones.push_back(whoosh);
    Tone sparkle = Glide(Wave::Sine, NoteFrequency(84), NoteFrequency(96), 0.25f, 0.25f);
    sparkle.start = 0.12f;
    r.tones.push_back(sparkle);
    return r;
}

// Two slides that both triple their frequency, 220 to 660 and 440 to 1320 Hz, so they start and
// end an octave apart. The sine is done after about 0.22 s, which leaves the wobbling square alone
// at the tail.
SoundRecipe Jump() {
    SoundRecipe r{.name = "jump", .peak = 0.7f};
    Tone boing = Glide(Wave::Square, 220.0f, 660.0f, 0.28f, 0.4f, 2400.0f);
    boing.duty = 0.25f;
    boing.vibratoRate = 14.0f;
    boing.vibratoDepth = 0.6f;
    r.tones.push_back(boing);
    r.tones.push_back(Glide(Wave::Sine, 440.0f, 1320.0f, 0.22f, 0.35f));
    return r;
}

// A noise swell with four rising notes over it, starting at 0.05, 0.11, 0.17 and 0.23 s. The 0.2 s
// decay is longer than the 0.06 s step, so neighbouring notes overlap.
SoundRecipe Flip() {
    SoundRecipe r{.name = "flip", .peak = 0.7f};
    r.tones.push_back(Noise(0.0f, 0.08f, 0.32f, 0.5f, 1800.0f, 200.0f));
    const int notes[] = {79, 84, 88, 91};  // G5 C6 E6 G6
    for (int i = 0; i < 4; ++i) {
        r.tones.push_back(Note(Wave::Triangle, notes[i], 0.05f + 0.06f * i, 0.2f, 0.35f));
    }
    return r;
}

// The sine falling from 150 to 50 Hz is the thud; the 0.07 s of dull noise marks the moment of
// contact.
SoundRecipe Land() {
    SoundRecipe r{.name = "land", .peak = 0.75f};
    r.tones.push_back(Glide(Wave::Sine, 150.0f, 50.0f, 0.16f, 0.8f));
    r.tones.push_back(Noise(0.0f, 0.002f, 0.07f, 0.35f, 900.0f));
    return r;
}

// Noise, a rough square slide and a deep sine slide begin together and die away one after another,
// at about 0.18, 0.2 and 0.28 s, so the low end lasts longest.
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
    // The first pitch has to stay level and then stop, so Note's decaying envelope is replaced.
    // Its 0.002 + 0.06 + 0.01 s make 0.072 s, ending just as the second pitch starts at 0.07 s.
    first.envelope =
        Envelope{.attack = 0.002f, .decay = 0.0f, .sustain = 1.0f, .hold = 0.06f, .release = 0.01f};
    r.tones.push_back(first);
    r.tones.push_back(Note(Wave::Square, 88, 0.07f, 0.3f, 0.3f, 5000.0f));  // E6
    r.tones.push_back(Note(Wave::Sine, 100, 0.07f, 0.15f, 0.1f));
    return r;
}

// A rising arpeggio with a step every 0.07 s, each note doubled by a faint sine 12 semitones
// higher. The last note starts at 0.21 s, well within the 0.45 s decay of the first, so all four
// ring together.
SoundRecipe Finish() {
    SoundRecipe r{.name = "finish", .peak = 0.75f};
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) {
        r.tones.push_back(Note(Wave::Triangle, notes[i], 0.07f * i, 0.45f, 0.4f));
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
    // The run starts its notes at 0, 0.11, 0.22 and 0.33 s, so a fifth would fall at 0.44; the
    // chord comes a touch later. Chord, bass and the bright noise all start from this one value,
    // so move them together here.
    const float chordAt = 0.46f;
    for (const int note : {72, 76, 79, 84}) {
        Tone held = Note(Wave::Square, note, chordAt, 0.0f, 0.14f, 2600.0f);
        held.duty = 0.25f;
        held.vibratoRate = 5.5f;
        held.vibratoDepth = 0.12f;
        // Takes the place of the envelope from Note, which was called with decay 0: the chord
        // settles at 0.6 of its level, holds for half a second and then fades.
        held.envelope = Envelope{
            .attack = 0.01f, .decay = 0.15f, .sustain = 0.6f, .hold = 0.5f, .release = 0.35f};
        r.tones.push_back(held);
    }
    Tone bass = Note(Wave::Triangle, 48, chordAt, 0.9f, 0.5f);
    r.tones.push_back(bass);
    r.tones.push_back(Noise(chordAt, 0.002f, 0.25f, 0.12f, 9000.0f, 4000.0f));
    return r;
}

// A quick drop from 1250 to 850 Hz within 0.05 s, with an even shorter triangle tick on top.
SoundRecipe Tap() {
    SoundRecipe r{.name = "tap", .peak = 0.5f};
    r.tones.push_back(Glide(Wave::Sine, 1250.0f, 850.0f, 0.05f, 0.6f));
    r.tones.push_back(Note(Wave::Triangle, 100, 0.0f, 0.02f, 0.15f));
    return r;
}

// The music: 32 seconds at 120 beats a minute, in four sections of four bars that each play
// once a loop, about the length of a ride. A: the tune over C, G, A minor, F. A': the tune
// answered higher, the kick joins. B: a calmer bridge over A minor, F, C, G with the snare.
// C: the top of the piece over F, G, A minor, G, the kick on every beat, back into A. It is
// made of four parts played together, each a loop of the same length: the bed (bass and
// drums) in the middle, the chords on the left, the tune on the right, and the lift (a fast
// arpeggio) that comes in as the level nears its end.
constexpr float kBeat = 0.5f;
constexpr float kEighth = kBeat / 2.0f;
constexpr int kBarsPerSection = 4;
constexpr int kSections = 4;
constexpr int kBars = kBarsPerSection * kSections;
// 16 bars of 4 beats at 0.5 s give 32 s. Start times in the music are derived from kBeat too, so a
// new tempo moves notes and loop end together. Envelope times are fixed seconds, apart from the
// hold in MusicLead, and would not follow.
constexpr float kMusicLength = kBars * 4 * kBeat;

struct Bar {
    int root;                  // of the bass
    std::array<int, 3> chord;  // of the stabs and the arpeggio
};

// One entry a bar, read by the bass, the chords and the arpeggio, which keeps them on the same
// harmony. The list needs exactly kBars entries: too many do not compile, while missing ones would
// be filled with zeros, that is midi note 0. The tune does not look here, so a changed chord has
// to be checked against the phrases in MusicLead.
const std::array<Bar, kBars>& MusicBars() {
    static const Bar c{48, {64, 67, 72}};
    static const Bar g{43, {62, 67, 71}};
    static const Bar am{45, {64, 69, 72}};
    static const Bar f{41, {65, 69, 72}};
    static const std::array<Bar, kBars> bars = {c, g, am, f, c, g, am, f, am, f, c, g, f, g, am, g};
    return bars;
}

// Bars count from 0: bar 12, the first of the last section, starts at 12 * 4 * 0.5 = 24 s.
float BarStart(int bar) {
    return static_cast<float>(bar) * 4.0f * kBeat;
}
// Integer division: bars 0 to 3 give section 0, bars 8 to 11 the bridge as section 2, bars 12 to
// 15 section 3.
int SectionOf(int bar) {
    return bar / kBarsPerSection;
}

// The four parts are all made through this, so they get the same loop length and come round
// together; a part with another length would drift against the rest.
SoundRecipe MusicPart(const char* name, float peak) {
    return SoundRecipe{.name = name, .loops = true, .loopLength = kMusicLength, .peak = peak};
}

Tone Kick(float at, float gain) {
    Tone kick = Glide(Wave::Sine, 150.0f, 45.0f, 0.16f, gain);
    kick.start = at;
    return kick;
}

// Bass on the eighths and the drums, growing section by section.
SoundRecipe MusicBed() {
    SoundRecipe r = MusicPart("music", 0.7f);
    const auto& bars = MusicBars();
    for (int bar = 0; bar < kBars; ++bar) {
        const int section = SectionOf(bar);
        const float barStart = BarStart(bar);
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float at = barStart + eighth * kEighth;
            // The bridge's bass holds quarters; the rest bounces with an octave on the "and".
            if (section == 2 && eighth % 2 == 1) {
                // Leaves out the off-beat noise tick as well as the bass note, so a bridge bar has
                // four of each instead of eight.
                continue;
            }
            // Eighths 2 and 6, which are beats two and four, play an octave up: on a C bar the
            // root 48 becomes 60.
            const int octave = eighth % 4 == 2 ? 12 : 0;
            const float decay = section == 2 ? 0.4f : 0.2f;
            r.tones.push_back(
                Note(Wave::Triangle, bars[bar].root + octave, at, decay, 0.5f, 1400.0f));
            // In the last section the off-beat ticks ring for 0.09 s, like an opened hi-hat. In
            // the other sections they are shorter than the ticks on the beat, 0.02 against 0.03 s;
            // off-beats are softer throughout.
            const bool open = section == 3 && eighth % 2 == 1;
            r.tones.push_back(Noise(at, 0.001f, open ? 0.09f : (eighth % 2 == 0 ? 0.03f : 0.02f),
                                    eighth % 2 == 0 ? 0.12f : 0.07f, 12000.0f, 7000.0f));
        }
        for (int beat = 0; beat < 4; ++beat) {
            const float at = barStart + beat * kBeat;
            // Kicks in a bar, section by section: one on the first beat, two on beats one and
            // three, two again, then all four. The lone kick of the first section is also softer.
            const bool kick =
                section == 3 || (section >= 1 && beat % 2 == 0) || (section == 0 && beat == 0);
            if (kick) {
                r.tones.push_back(Kick(at, section == 0 ? 0.35f : 0.5f));
            }
            // From the bridge on the snare falls on beats two and four, made of a noise burst and
            // a short triangle slide for its body.
            if (section >= 2 && beat % 2 == 1) {
                r.tones.push_back(Noise(at, 0.001f, 0.12f, 0.3f, 9000.0f, 1500.0f));
                r.tones.push_back(Glide(Wave::Triangle, 220.0f, 160.0f, 0.08f, 0.15f));
                // Glide leaves the start at its default, so without this the snare bodies would
                // not sound with their noise. back() is the slide only as long as nothing is
                // pushed in between.
                r.tones.back().start = at;
            }
        }
    }
    // A snare run at the end of the bridge leads into the top of the piece.
    const float fill = BarStart(kBarsPerSection * 3) - kBeat;
    // Four sixteenths on the bridge's last beat, at 23.5, 23.625, 23.75 and 23.875 s, with gains
    // rising from 0.12 to 0.27. The last section begins at 24 s.
    for (int i = 0; i < 4; ++i) {
        r.tones.push_back(
            Noise(fill + i * kBeat / 4.0f, 0.001f, 0.07f, 0.12f + 0.05f * i, 9000.0f, 1500.0f));
    }
    return r;
}

// Soft stabs on the off-beats; the bridge holds its chords instead.
SoundRecipe MusicChords() {
    SoundRecipe r = MusicPart("music_chords", 0.5f);
    const auto& bars = MusicBars();
    for (int bar = 0; bar < kBars; ++bar) {
        const float barStart = BarStart(bar);
        if (SectionOf(bar) == 2) {
            for (const int note : bars[bar].chord) {
                Tone pad = Note(Wave::Triangle, note, barStart, 0.0f, 0.08f, 1600.0f);
                // Attack, decay, hold and release add up to 1.95 s, just inside the 2 s bar, so
                // one chord has faded when the next comes in.
                pad.envelope = Envelope{
                    .attack = 0.15f, .decay = 0.3f, .sustain = 0.7f, .hold = 1.2f, .release = 0.3f};
                pad.vibratoRate = 4.5f;
                pad.vibratoDepth = 0.08f;
                r.tones.push_back(pad);
            }
            continue;
        }
        for (int beat = 0; beat < 4; ++beat) {
            // The added eighth puts the stab halfway between two beats: in the first bar at 0.25,
            // 0.75, 1.25 and 1.75 s.
            const float at = barStart + beat * kBeat + kEighth;
            for (const int note : bars[bar].chord) {
                Tone stab = Note(Wave::Square, note, at, 0.14f, 0.07f, 1800.0f);
                stab.duty = 0.3f;
                r.tones.push_back(stab);
            }
        }
    }
    return r;
}

// The tune, one phrase a section (midi, beats from the section's start, length in beats).
SoundRecipe MusicLead() {
    SoundRecipe r = MusicPart("music_lead", 0.5f);
    struct Step {
        int note;
        float beat;
        float length;
    };
    // Phrases stand in section order. Each runs over beats 0 to 16 and its last step ends exactly
    // at 16, so no step is written across into the next section. A gap between the end of one step
    // and the beat of the next is a rest, as after {79, 6, 1.5f} in the second phrase.
    static const std::vector<Step> kPhrases[kSections] = {{{76, 0, 1},
                                                           {79, 1, 0.5f},
                                                           {81, 1.5f, 0.5f},
                                                           {79, 2, 1},
                                                           {76, 3, 1},
                                                           {74, 4, 1},
                                                           {79, 5, 1},
                                                           {74, 6, 0.5f},
                                                           {72, 6.5f, 1.5f},
                                                           {72, 8, 1},
                                                           {76, 9, 0.5f},
                                                           {79, 9.5f, 0.5f},
                                                           {81, 10, 1},
                                                           {84, 11, 1},
                                                           {81, 12, 1},
                                                           {79, 13, 0.5f},
                                                           {76, 13.5f, 0.5f},
                                                           {74, 14, 1},
                                                           {72, 15, 1}},
                                                          {{79, 0, 1},
                                                           {81, 1, 0.5f},
                                                           {84, 1.5f, 0.5f},
                                                           {81, 2, 1},
                                                           {79, 3, 1},
                                                           {79, 4, 0.5f},
                                                           {81, 4.5f, 0.5f},
                                                           {83, 5, 1},
                                                           {79, 6, 1.5f},
                                                           {76, 8, 1},
                                                           {79, 9, 0.5f},
                                                           {81, 9.5f, 0.5f},
                                                           {84, 10, 1.5f},
                                                           {86, 11.5f, 0.5f},
                                                           {84, 12, 1},
                                                           {81, 13, 1},
                                                           {77, 14, 2}},
                                                          {{81, 0, 2},
                                                           {79, 2, 1},
                                                           {76, 3, 1},
                                                           {77, 4, 2},
                                                           {81, 6, 2},
                                                           {79, 8, 1.5f},
                                                           {76, 9.5f, 0.5f},
                                                           {72, 10, 2},
                                                           {74, 12, 1},
                                                           {79, 13, 1},
                                                           {83, 14, 2}},
                                                          {{84, 0, 1},
                                                           {81, 1, 0.5f},
                                                           {84, 1.5f, 0.5f},
                                                           {89, 2, 2},
                                                           {86, 4, 1},
                                                           {83, 5, 0.5f},
                                                           {86, 5.5f, 0.5f},
                                                           {91, 6, 2},
                                                           {88, 8, 1},
                                                           {84, 9, 1},
                                                           {81, 10, 1},
                                                           {84, 11, 1},
                                                           {86, 12, 1.5f},
                                                           {83, 13.5f, 0.5f},
                                                           {79, 14, 2}}};
    for (int section = 0; section < kSections; ++section) {
        const float sectionStart = BarStart(section * kBarsPerSection);
        for (const Step& step : kPhrases[section]) {
            // A step's beat is turned into seconds from the start of the loop: {89, 2, 2} in the
            // last phrase starts at 24 + 2 * 0.5 = 25 s. The last section is also slightly louder.
            Tone lead = Note(Wave::Triangle, step.note, sectionStart + step.beat * kBeat, 0.0f,
                             section == 3 ? 0.26f : 0.22f);
            // The hold covers 60 percent of the written length and leaves the rest to the other
            // stages: a step of one beat lasts 0.5 s and holds for 0.3 s of it.
            lead.envelope = Envelope{.attack = 0.01f,
                                     .decay = 0.08f,
                                     .sustain = 0.55f,
                                     .hold = step.length * kBeat * 0.6f,
                                     .release = 0.12f};
            lead.vibratoRate = 5.0f;
            lead.vibratoDepth = 0.1f;
            r.tones.push_back(lead);
        }
    }
    return r;
}

// Sixteenths up and down the chord an octave higher, with a shaker: the drive of the run-in.
SoundRecipe MusicLift() {
    SoundRecipe r = MusicPart("music_lift", 0.45f);
    const auto& bars = MusicBars();
    // Indexes into the bar's chord, up and back without repeating the top or bottom note. Over C,
    // {64, 67, 72}, and an octave up this gives 76, 79, 84, 79, four times in a bar.
    constexpr int kPattern[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int bar = 0; bar < kBars; ++bar) {
        const float barStart = BarStart(bar);
        for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
            const float at = barStart + sixteenth * kEighth / 2.0f;
            const int note = bars[bar].chord[kPattern[sixteenth % 8]] + 12;
            // Steps are 0.125 s apart, and the note's attack, decay and release add up to 0.114 s,
            // so the notes stay separate.
            Tone arp = Note(Wave::Square, note, at, 0.09f, 0.12f, 3000.0f);
            arp.duty = 0.2f;
            r.tones.push_back(arp);
            // The shaker is twice as loud on the third sixteenth of each beat, the same off-beat
            // on which MusicChords places its stabs.
            r.tones.push_back(
                Noise(at, 0.004f, 0.04f, sixteenth % 4 == 2 ? 0.1f : 0.05f, 10000.0f, 5000.0f));
        }
    }
    return r;
}

}  // namespace

// Has to name the same sounds whose recipes set loops: the ride and the four parts built with
// MusicPart. Nothing compares the two, so a new looping sound needs both changes.
bool IsLoopingSound(GameSound sound) {
    return sound == GameSound::Ride || sound == GameSound::Music ||
           sound == GameSound::MusicChords || sound == GameSound::MusicLead ||
           sound == GameSound::MusicLift;
}

// The table is indexed by the enum's numeric value, so its order must follow GameSound and a new
// sound needs its name at the matching place. The names are the same as in the recipes. A value
// outside the table gives an empty string instead of reading past its end.
const char* GameSoundName(GameSound sound) {
    static constexpr std::array<const char*, kGameSoundCount> kNames = {
        "ride",   "speed_up", "jump", "flip",  "land",         "hit",        "coin",
        "finish", "win",      "tap",  "music", "music_chords", "music_lead", "music_lift"};
    const int index = static_cast<int>(sound);
    return index >= 0 && index < kGameSoundCount ? kNames[index] : "";
}

// Builds the recipe afresh on each call and hands it over by value. That is real work for the
// music: the lift alone makes 16 bars * 16 sixteenths * 2 = 512 tones, so keep the result instead
// of asking again.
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
            return MusicBed();
        case GameSound::MusicChords:
            return MusicChords();
        case GameSound::MusicLead:
            return MusicLead();
        case GameSound::MusicLift:
            return MusicLift();
    }
    // Reached only for a value that matches no case, which gets a default recipe. With no default
    // label in the switch, a compiler can warn when a new GameSound has no case.
    return {};
}
