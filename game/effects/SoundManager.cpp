#include "game/effects/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/level/LevelManager.h"
#include "game/race/PlayerBehaviour.h"

#include <algorithm>

namespace {

using Devavuzavez::Core::LevelManager;
using engine::audio::AudioSystem;

// Loops outrank effects, so a burst of effects never cuts the ride or the music.
constexpr int kLoopPriority = 10;

}  // namespace

void SoundManager::Awake() {
    SceneSingleton<SoundManager>::Awake();
    m_muted = engine::Prefs::GetInt(kMutedKey, 0) != 0;
    AudioSystem& audio = AudioSystem::Of(GetWorld());
    // Saved mute holds from the very first sample.
    audio.SetMuted(m_muted, false);
    LoadSounds();
    StartLoops();
}

void SoundManager::LoadSounds() {
    AudioSystem& audio = AudioSystem::Of(GetWorld());
    for (int i = 0; i < kGameSoundCount; ++i) {
        const auto sound = static_cast<GameSound>(i);
        const int existing = audio.FindClip(GameSoundName(sound));
        if (existing >= 0) {
            m_clips[i] = existing;
            continue;
        }
        // The music is the longest to make: it is made once the first frames are shown (see
        // FadeInMusic), so that it does not hold up the start.
        if (audio.HasOutput() && sound != GameSound::Music) {
            m_clips[i] = audio.AddClip(engine::audio::Render(GameSoundRecipe(sound)));
        } else {
            // Nobody hears this run (or not yet): a named empty clip keeps the requests
            // countable.
            engine::audio::AudioClip empty;
            empty.name = GameSoundName(sound);
            m_clips[i] = audio.AddClip(std::move(empty));
        }
    }
}

void SoundManager::StartLoops() {
    AudioSystem& audio = AudioSystem::Of(GetWorld());
    engine::audio::Mixer& mixer = audio.GetMixer();
    if (!mixer.IsPlaying(m_musicVoice)) {
        // Silent at first: it fades in once the first (slow) frames are over.
        m_musicVoice = audio.Play(m_clips[static_cast<int>(GameSound::Music)],
                                  {.gain = 0.0f, .priority = kLoopPriority});
        m_musicFade = 0.0f;
    }
    if (!mixer.IsPlaying(m_rideVoice)) {
        m_rideVoice = audio.Play(m_clips[static_cast<int>(GameSound::Ride)],
                                 {.gain = 0.0f, .priority = kLoopPriority});
    }
}

void SoundManager::OnEnable() {
    if (LevelManager* manager = LevelManager::Instance()) {
        manager->OnLevelWin.Add(this, &SoundManager::OnLevelWin);
        m_subscribed = true;
    }
    StartLoops();
}

void SoundManager::OnDisable() {
    if (m_subscribed) {
        if (LevelManager* manager = LevelManager::Instance()) {
            manager->OnLevelWin.Remove(this, &SoundManager::OnLevelWin);
        }
        m_subscribed = false;
    }
    if (AudioSystem* audio = GetWorld().FindSystem<AudioSystem>()) {
        audio->GetMixer().Stop(m_rideVoice);
        audio->GetMixer().Stop(m_musicVoice);
    }
}

void SoundManager::OnApplicationPause(bool paused) {
    AudioSystem::Of(GetWorld()).SetPaused(paused);
}

void SoundManager::SetMuted(bool muted) {
    if (muted == m_muted) {
        return;
    }
    m_muted = muted;
    engine::Prefs::SetInt(kMutedKey, muted ? 1 : 0);
    AudioSystem::Of(GetWorld()).SetMuted(muted);
    OnMuteChange.Invoke();
}

void SoundManager::Play(GameSound sound, float gain, float pitch) {
    const int index = static_cast<int>(sound);
    if (index < 0 || index >= kGameSoundCount || sound == GameSound::Ride ||
        sound == GameSound::Music) {
        return;
    }
    ++m_requests[index];
    AudioSystem::Of(GetWorld())
        .Play(m_clips[index], {.gain = effectsVolume * gain, .pitch = pitch});
}

void SoundManager::PlayCoin() {
    const double now = engine::Time::RealTime();
    // A run of coins climbs a little with each one, the way a counter fills up.
    m_coinPitch = (m_lastCoinTime >= 0.0 && now - m_lastCoinTime < 0.3)
                      ? std::min(m_coinPitch * 1.0595f, 1.6f)
                      : 1.0f;
    m_lastCoinTime = now;
    Play(GameSound::Coin, 0.7f, m_coinPitch);
}

uint64_t SoundManager::PlayCount(GameSound sound) const {
    const int index = static_cast<int>(sound);
    return index >= 0 && index < kGameSoundCount ? m_requests[index] : 0;
}

void SoundManager::Update() {
    FollowPlayer();
    FadeInMusic();
}

void SoundManager::FadeInMusic() {
    if (m_musicFade >= 1.0f) {
        return;
    }
    m_musicFade = std::min(m_musicFade + engine::Time::UnscaledDeltaTime() / musicFadeIn, 1.0f);
    // The first part of the fade stays silent: it covers the frames that load the game.
    const float level = std::clamp((m_musicFade - 0.25f) / 0.75f, 0.0f, 1.0f);
    AudioSystem& audio = AudioSystem::Of(GetWorld());
    const int music = m_clips[static_cast<int>(GameSound::Music)];
    const engine::audio::AudioClip* clip = audio.Clip(music);
    if (level > 0.0f && audio.HasOutput() && clip && clip->samples.empty()) {
        audio.AddClip(engine::audio::Render(GameSoundRecipe(GameSound::Music)));
        m_musicVoice = audio.Play(music, {.gain = 0.0f, .priority = kLoopPriority});
    }
    audio.GetMixer().SetGain(m_musicVoice, musicVolume * level * level);
}

void SoundManager::FollowPlayer() {
    BaseCharacterBehaviour* player = m_player.Get();
    if (!player) {
        // Riders are built when a level starts: look again every half second until then.
        m_searchCooldown -= engine::Time::UnscaledDeltaTime();
        if (m_searchCooldown <= 0.0f) {
            m_searchCooldown = 0.5f;
            player = GetWorld().FindObjectOfType<PlayerBehaviour>();
            m_player = engine::Handle<BaseCharacterBehaviour>(player);
        }
    }
    float gain = 0.0f;
    float pitch = 1.0f;
    if (player) {
        const float speed = std::max(player->CurrentSpeed(), 0.0f);
        const float ratio = std::clamp(speed / std::max(rideReferenceSpeed, 1.0f), 0.0f, 1.6f);
        const PlayerState state = player->GetPlayerState();
        const bool rolling =
            state == PlayerState::Ride || state == PlayerState::Idle || state == PlayerState::Hit;
        // In the air the wheel spins free: quieter and a little higher.
        const bool airborne = player->IsJumping();
        if (rolling || airborne) {
            gain = rideVolume * std::min(ratio, 1.0f) * (airborne ? 0.35f : 1.0f);
            pitch = 0.6f + 0.5f * ratio + (airborne ? 0.15f : 0.0f);
        }
    }
    m_rideGain = gain;
    m_ridePitch = pitch;
    engine::audio::Mixer& mixer = AudioSystem::Of(GetWorld()).GetMixer();
    mixer.SetGain(m_rideVoice, gain);
    mixer.SetPitch(m_rideVoice, pitch);
}

void SoundManager::OnLevelWin() {
    StartRoutine(WinFanfare());
}

engine::Routine SoundManager::WinFanfare() {
    co_await engine::WaitRealSeconds{winFanfareDelay};
    Play(GameSound::Win);
}
