// Writes every sound of the game as a 16-bit mono WAV file into a folder, to listen to them
// or check them with sox:  monoride_sounds out/  &&  sox out/hit.wav -n stat
// A looping sound is written twice over, so that its loop point can be heard and seen.
#include "engine/audio/Audio.h"
#include "game/effects/GameSounds.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Put32(std::ofstream& out, uint32_t value) {
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

void Put16(std::ofstream& out, uint16_t value) {
    const char bytes[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples) {
    std::vector<int16_t> pcm(samples.size());
    engine::audio::AudioOutput::ToInt16(samples.data(), pcm.data(), static_cast<int>(pcm.size()));
    std::ofstream out(path, std::ios::binary);
    const uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    out.write("RIFF", 4);
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, engine::audio::kSampleRate);
    Put32(out, engine::audio::kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: monoride_sounds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (int i = 0; i < kGameSoundCount; ++i) {
        const auto sound = static_cast<GameSound>(i);
        const engine::audio::AudioClip clip = engine::audio::Render(GameSoundRecipe(sound));
        std::vector<float> samples = clip.samples;
        if (clip.loops) {
            samples.insert(samples.end(), clip.samples.begin(), clip.samples.end());
        }
        const std::filesystem::path path = folder / (std::string(GameSoundName(sound)) + ".wav");
        if (!WriteWav(path, samples)) {
            std::fprintf(stderr, "monoride_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\t%.2f s%s\n", path.c_str(), clip.Seconds(), clip.loops ? " (loop, written twice)" : "");
    }
    return 0;
}
