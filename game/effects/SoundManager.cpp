#include "game/effects/SoundManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/level/LevelManager.h"
#include "game/level/Preloader.h"
#include "game/race/PlayerBehaviour.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

using Devavuzavez::Core::LevelManager;
using engine::audio::AudioSystem;

// Loops outrank effects, so a burst of effects never cuts the ride or the music.
constexpr int kLoopPriority = 10;

// The music's parts as a band stands: the bed in the middle, the chords on the left, the tune
// on the right, the lift a little right of the middle; and their levels in the mix.
struct MusicPartPlace {
    float pan;
    float gain;
};
constexpr std::array<MusicPartPlace, std::size(kMusicParts)> kMusicPlaces = {
    {{0.0f, 1.0f}, {-0.45f, 0.7f}, {0.4f, 0.8f}, {0.2f, 0.55f}}};
constexpr size_t kLiftPart = 3;

bool IsMusicPart(GameSound sound) {
    return std::find(std::begin(kMusicParts), std::end(kMusicParts), sound) !=
           std::end(kMusicParts);
}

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
        if (audio.HasOutput() && !IsMusicPart(sound)) {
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
    if (!mixer.IsPlaying(m_musicVoices[0])) {
        // Silent at first: it fades in once the first (slow) frames are over. The parts
        // start together, in one buffer, and keep in step.
        for (size_t i = 0; i < std::size(kMusicParts); ++i) {
            mixer.Stop(m_musicVoices[i]);
            m_musicVoices[i] =
                audio.Play(m_clips[static_cast<int>(kMusicParts[i])],
                           {.gain = 0.0f, .pan = kMusicPlaces[i].pan, .priority = kLoopPriority});
        }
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
        for (const engine::audio::VoiceId voice : m_musicVoices) {
            audio->GetMixer().Stop(voice);
        }
    }
}

void SoundManager::OnGamePause(bool paused) {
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
    PlayPanned(sound, gain, pitch, 0.0f);
}

void SoundManager::PlayAt(GameSound sound, const glm::vec3& where, float gain, float pitch) {
    PlayPanned(sound, gain * LevelAt(where), pitch, PanAt(where));
}

void SoundManager::PlayAt(GameSound sound, const engine::ui::RectTransform& where, float gain,
                          float pitch) {
    glm::vec3 corners[4];
    where.GetWorldCorners(corners);
    PlayPanned(sound, gain, pitch, PanAtScreenX(0.5f * (corners[0].x + corners[2].x)));
}

void SoundManager::PlayPanned(GameSound sound, float gain, float pitch, float pan) {
    const int index = static_cast<int>(sound);
    if (index < 0 || index >= kGameSoundCount || IsLoopingSound(sound)) {
        return;
    }
    ++m_requests[index];
    AudioSystem::Of(GetWorld())
        .Play(m_clips[index], {.gain = effectsVolume * gain, .pan = pan, .pitch = pitch});
}

const engine::Camera* SoundManager::Listener() const {
    const engine::Camera* camera = m_listener.Get();
    if (camera && camera->IsLive()) {
        return camera;
    }
    const double now = engine::Time::RealTime();
    if (m_listenerSearchedAt < 0.0 || now - m_listenerSearchedAt >= 0.5 || camera) {
        m_listenerSearchedAt = now;
        m_listener = engine::Handle<engine::Camera>(engine::Camera::Main());
    }
    return m_listener.Get();
}

float SoundManager::PanAt(const glm::vec3& where) const {
    const engine::Camera* camera = Listener();
    if (!camera) {
        return 0.0f;
    }
    // The angle off the view's middle against half the view's width: the edges of the picture
    // are the edges of the stage. Behind the camera a sound is to its side.
    const glm::vec3 local = camera->GetTransform().InverseTransformPoint(where);
    const float halfWidth =
        std::tan(glm::radians(camera->fieldOfView) * 0.5f) * std::max(camera->Aspect(), 0.1f);
    const float ahead = std::max(local.z, 1.0f);
    const float across = std::clamp(local.x / (ahead * halfWidth), -1.0f, 1.0f);
    return across * stereoWidth;
}

float SoundManager::LevelAt(const glm::vec3& where) const {
    const engine::Camera* camera = Listener();
    if (!camera || hearingDistance <= 0.0f) {
        return 1.0f;
    }
    const float distance = glm::length(where - camera->GetTransform().Position());
    return distance <= hearingDistance ? 1.0f : hearingDistance / distance;
}

float SoundManager::PanAtScreenX(float x) const {
    const float width = static_cast<float>(std::max(engine::Screen::Of(GetWorld()).Size().x, 1));
    return std::clamp(x / width * 2.0f - 1.0f, -1.0f, 1.0f) * stereoWidth;
}

void SoundManager::PlayCoin(const engine::ui::RectTransform& where) {
    glm::vec3 corners[4];
    where.GetWorldCorners(corners);
    PlayCoinPanned(PanAtScreenX(0.5f * (corners[0].x + corners[2].x)));
}

void SoundManager::PlayCoin() {
    PlayCoinPanned(0.0f);
}

void SoundManager::PlayCoinPanned(float pan) {
    const double now = engine::Time::RealTime();
    // A run of coins climbs a little with each one, the way a counter fills up.
    m_coinPitch = (m_lastCoinTime >= 0.0 && now - m_lastCoinTime < 0.3)
                      ? std::min(m_coinPitch * 1.0595f, 1.6f)
                      : 1.0f;
    m_lastCoinTime = now;
    PlayPanned(GameSound::Coin, 0.7f, m_coinPitch, pan);
}

uint64_t SoundManager::PlayCount(GameSound sound) const {
    const int index = static_cast<int>(sound);
    return index >= 0 && index < kGameSoundCount ? m_requests[index] : 0;
}

void SoundManager::Update() {
    FollowPlayer();
    FadeInMusic();
    FollowProgress();
}

void SoundManager::FadeInMusic() {
    AudioSystem& audio = AudioSystem::Of(GetWorld());
    // One part is made a frame, so that no frame holds up the picture for all of them; once
    // the last is made, the parts start together.
    size_t unmade = std::size(kMusicParts);
    if (audio.HasOutput()) {
        for (size_t i = 0; i < std::size(kMusicParts); ++i) {
            const engine::audio::AudioClip* part =
                audio.Clip(m_clips[static_cast<int>(kMusicParts[i])]);
            if (part && part->Empty()) {
                unmade = i;
                break;
            }
        }
    }
    if (m_musicFade >= 1.0f && unmade == std::size(kMusicParts)) {
        return;
    }
    // Each part is a long frame's work: none is made while the start-up scene still loads the
    // game, so that the first level's screen comes first.
    if (m_musicFade <= 0.0f &&
        GetWorld().GetSceneByBuildIndex(
            Devavuzavez::Core::PreloaderManager::START_UP_SCENE_BUILD_INDEX) != nullptr) {
        return;
    }
    m_musicFade = std::min(m_musicFade + engine::Time::UnscaledDeltaTime() / musicFadeIn, 1.0f);
    // The first part of the fade stays silent: it covers the frames that load the game.
    const float level = std::clamp((m_musicFade - 0.25f) / 0.75f, 0.0f, 1.0f);
    m_musicLevel = musicVolume * level * level;
    if (level <= 0.0f || unmade == std::size(kMusicParts)) {
        return;
    }
    // Half a minute a part: kept in 16 bits, as the sound card plays it.
    audio.AddClip(engine::audio::Pack(engine::audio::Render(GameSoundRecipe(kMusicParts[unmade]))));
    if (unmade + 1 < std::size(kMusicParts)) {
        return;
    }
    engine::audio::Mixer& mixer = audio.GetMixer();
    for (size_t i = 0; i < std::size(kMusicParts); ++i) {
        mixer.Stop(m_musicVoices[i]);
        m_musicVoices[i] =
            audio.Play(m_clips[static_cast<int>(kMusicParts[i])],
                       {.gain = 0.0f, .pan = kMusicPlaces[i].pan, .priority = kLoopPriority});
    }
}

void SoundManager::FollowProgress() {
    // The lift comes in as the level nears its end and goes once it is over, gliding over
    // about a second either way.
    float target = 0.0f;
    if (const LevelManager* manager = LevelManager::Instance()) {
        if (manager->LevelState() == LevelManager::LevelStateType::Playing && liftFull > liftFrom) {
            const float t =
                std::clamp((manager->Progress() - liftFrom) / (liftFull - liftFrom), 0.0f, 1.0f);
            target = t * t * (3.0f - 2.0f * t);
        }
    }
    const float step = engine::Time::UnscaledDeltaTime();
    m_lift = target > m_lift ? std::min(target, m_lift + step) : std::max(target, m_lift - step);
    engine::audio::Mixer& mixer = AudioSystem::Of(GetWorld()).GetMixer();
    for (size_t i = 0; i < std::size(kMusicParts); ++i) {
        const float part = kMusicPlaces[i].gain * (i == kLiftPart ? m_lift : 1.0f);
        mixer.SetGain(m_musicVoices[i], m_musicLevel * part);
    }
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
    mixer.SetPan(m_rideVoice, player ? PanAt(player->GetTransform().Position()) : 0.0f);
}

void SoundManager::OnLevelWin() {
    StartRoutine(WinFanfare());
}

engine::Routine SoundManager::WinFanfare() {
    co_await engine::WaitRealSeconds{winFanfareDelay};
    Play(GameSound::Win);
}

void PlayTapAt(SoundManager& sound, const engine::ui::Button* button) {
    const engine::ui::RectTransform* rect =
        button ? button->GetSceneObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect) {
        sound.PlayAt(GameSound::Tap, *rect);
    } else {
        sound.Play(GameSound::Tap);
    }
}
