#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/core/World.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

// Where a run's sound goes.
enum class OutputMode {
    None,            // nowhere: voices run on in frame time, silently
    Device,          // the default output; a machine without one plays silently
    NamedDriverOnly  // only when SDL_AUDIODRIVER names a driver (headless runs, tests)
};

// The sounds of one world: a library of clips by name, the mixer, and the output it feeds at
// the end of every frame.
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    static AudioSystem& Of(World& world) { return world.GetSystem<AudioSystem>(); }

    // Opens the output the mode asks for. A missing device is logged once per process; the
    // game then plays on silently. True when sound reaches a device.
    bool OpenOutput(OutputMode mode);
    // The same once the first frame has been shown: opening a device (or finding there is
    // none) never keeps the first picture waiting. Until then voices run on silently.
    void OpenOutputAfterFirstFrame(OutputMode mode);
    void CloseOutput();
    bool HasOutput() const { return m_output.IsOpen(); }
    // Mix by the game's frame time instead of the sound card's clock (runs with a fixed
    // frame time: headless runs and recordings); see AudioOutput::Push.
    void SetFollowFrames(bool follow) { m_followFrames = follow; }
    const std::string& DriverName() const { return m_output.DriverName(); }

    // The clip of a name, replaced if the name is taken; its index plays it.
    int AddClip(AudioClip clip);
    int FindClip(std::string_view name) const;
    const AudioClip* Clip(int index) const;
    size_t ClipCount() const { return m_clips.size(); }

    VoiceId Play(int clip, const PlayParams& params = {});
    // Times a clip was started since it was added.
    uint64_t PlayCount(int clip) const;

    Mixer& GetMixer() { return m_mixer; }
    void SetMuted(bool muted, bool fade = true) { m_mixer.SetMuted(muted, fade); }
    bool Muted() const { return m_mixer.Muted(); }
    void SetPaused(bool paused);

    void EndFrame() override;

private:
    struct Entry {
        std::shared_ptr<const AudioClip> clip;
        uint64_t plays = 0;
    };

    World& m_world;
    Mixer m_mixer;
    AudioOutput m_output;
    std::vector<Entry> m_clips;
    double m_pendingFrames = 0.0;
    bool m_followFrames = false;
    bool m_paused = false;
    OutputMode m_openAfterFirstFrame = OutputMode::None;
    uint64_t m_framesEnded = 0;
};

}  // namespace engine::audio
