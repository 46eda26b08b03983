#pragma once
#include "engine/audio/Mixer.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/core/SceneSingleton.h"
#include "game/effects/GameSounds.h"

#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace engine {
class Camera;
}
namespace engine::ui {
class RectTransform;
}

class BaseCharacterBehaviour;
namespace engine::ui {
class Button;
}

// The game's sound: effects on request, the player's riding loop that follows its speed, the
// music, and one mute switch saved in the store under "SoundMuted". The sounds are made once,
// when the manager wakes, and only when the run has an audio output (a run without one counts
// its requests but renders nothing).
//
// The sound has a stage: an effect placed in the world is heard from where it happens as the
// main camera sees it (left of the view in the left speaker, farther off quieter), one on the
// screen from where it shows. The music is in four parts, spread from left to right, whose
// lift comes in as the level nears its end.
//
//   if (SoundManager* sound = SoundManager::Instance()) sound->PlayAt(GameSound::Hit, where);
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
    // How far apart the speakers put sounds at the edges of the view (1: one side only).
    float stereoWidth = 0.8f;
    // Sounds within this distance of the camera play at their full level; farther ones fall
    // off with the distance.
    float hearingDistance = 14.0f;
    // The bots' own knocks and jumps, against the player's.
    float botVolume = 0.45f;
    // The level's progress over which the music's lift comes in.
    float liftFrom = 0.45f;
    float liftFull = 0.85f;

    // Plays a one-shot effect in the middle; nothing for the loops (they run by themselves).
    void Play(GameSound sound, float gain = 1.0f, float pitch = 1.0f);
    // Plays a one-shot effect from a place in the world.
    void PlayAt(GameSound sound, const glm::vec3& where, float gain = 1.0f, float pitch = 1.0f);
    // Plays a one-shot effect from where a UI element shows on the screen.
    void PlayAt(GameSound sound, const engine::ui::RectTransform& where, float gain = 1.0f,
                float pitch = 1.0f);
    // A reward coin reaching the counter: quick coins climb in pitch.
    void PlayCoin();
    void PlayCoin(const engine::ui::RectTransform& where);

    // The balance (-1 left .. 1 right) and level of a sound at a place in the world, as the
    // main camera sees it; the middle at full level without a camera.
    float PanAt(const glm::vec3& where) const;
    float LevelAt(const glm::vec3& where) const;
    // The balance of a point on the screen, in pixels from the left.
    float PanAtScreenX(float x) const;

    bool Muted() const { return m_muted; }
    void SetMuted(bool muted);
    void ToggleMute() { SetMuted(!m_muted); }
    engine::Event<> OnMuteChange;

    // Effects asked for since the manager woke, by sound.
    uint64_t PlayCount(GameSound sound) const;
    // The riding loop's level and pitch of the last frame.
    float RideGain() const { return m_rideGain; }
    float RidePitch() const { return m_ridePitch; }
    // How far the music's lift has come in (0..1).
    float MusicLift() const { return m_lift; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnGamePause(bool paused) override;

private:
    void LoadSounds();
    void StartLoops();
    void FollowPlayer();
    void FadeInMusic();
    void FollowProgress();
    // The main camera, the listener of the stage; looked for again once it is gone (at most
    // twice a second while there is none), so that no frame searches the world.
    const engine::Camera* Listener() const;
    void PlayPanned(GameSound sound, float gain, float pitch, float pan);
    void PlayCoinPanned(float pan);
    void OnLevelWin();
    engine::Routine WinFanfare();

    std::array<int, kGameSoundCount> m_clips{};
    std::array<uint64_t, kGameSoundCount> m_requests{};
    engine::audio::VoiceId m_rideVoice;
    std::array<engine::audio::VoiceId, std::size(kMusicParts)> m_musicVoices{};
    engine::Handle<BaseCharacterBehaviour> m_player;
    bool m_muted = false;
    bool m_subscribed = false;
    float m_rideGain = 0.0f;
    float m_ridePitch = 1.0f;
    float m_searchCooldown = 0.0f;
    float m_musicFade = 0.0f;
    float m_lift = 0.0f;
    mutable engine::Handle<engine::Camera> m_listener;
    mutable double m_listenerSearchedAt = -1.0;
    float m_musicLevel = 0.0f;
    double m_lastCoinTime = -1.0;
    float m_coinPitch = 1.0f;
};

// A button's tap, heard from where the button is (from the middle without one).
void PlayTapAt(SoundManager& sound, const engine::ui::Button* button);
