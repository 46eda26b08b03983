#pragma once
#include "engine/audio/Mixer.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/SceneSingleton.h"
#include "game/effects/GameSounds.h"

#include <array>
#include <cstdint>

class BaseCharacterBehaviour;

// The game's sound: effects on request, the player's riding loop that follows its speed, a
// light music loop, and one mute switch saved in the store under "SoundMuted". The sounds
// are made once, when the manager wakes, and only when the run has an audio output (a run
// without one counts its requests but renders nothing).
//
//   if (SoundManager* sound = SoundManager::Instance()) sound->Play(GameSound::Hit);
class SoundManager : public Devavuzavez::Core::SceneSingleton<SoundManager> {
public:
    static constexpr const char* kMutedKey = "SoundMuted";

    float effectsVolume = 0.7f;
    float musicVolume = 0.35f;
    float rideVolume = 0.25f;
    // The speed at which the riding loop plays at its own pitch and full level.
    float rideReferenceSpeed = 25.0f;
    // Seconds between the finish and the win screen's fanfare.
    float winFanfareDelay = 0.6f;
    // Seconds from the start of the game to the music at its full level.
    float musicFadeIn = 2.0f;

    // Plays a one-shot effect; nothing for the loops (they run by themselves).
    void Play(GameSound sound, float gain = 1.0f, float pitch = 1.0f);
    // A reward coin reaching the counter: quick coins climb in pitch.
    void PlayCoin();

    bool Muted() const { return m_muted; }
    void SetMuted(bool muted);
    void ToggleMute() { SetMuted(!m_muted); }
    engine::Event<> OnMuteChange;

    // Effects asked for since the manager woke, by sound.
    uint64_t PlayCount(GameSound sound) const;
    // The riding loop's level and pitch of the last frame.
    float RideGain() const { return m_rideGain; }
    float RidePitch() const { return m_ridePitch; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void LoadSounds();
    void StartLoops();
    void FollowPlayer();
    void FadeInMusic();
    void OnLevelWin();
    engine::Routine WinFanfare();

    std::array<int, kGameSoundCount> m_clips{};
    std::array<uint64_t, kGameSoundCount> m_requests{};
    engine::audio::VoiceId m_rideVoice;
    engine::audio::VoiceId m_musicVoice;
    engine::Handle<BaseCharacterBehaviour> m_player;
    bool m_muted = false;
    bool m_subscribed = false;
    float m_rideGain = 0.0f;
    float m_ridePitch = 1.0f;
    float m_searchCooldown = 0.0f;
    float m_musicFade = 0.0f;
    double m_lastCoinTime = -1.0;
    float m_coinPitch = 1.0f;
};
