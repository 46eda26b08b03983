/*
 * Turns haptic patterns and plain vibrations into rumbles on a game controller through SDL, or
 * into timed vibrations in the browser. A request looks up its strengths and length, then goes
 * through Rumble, which counts it, plays it if it can and otherwise writes a debug line. The open
 * controller, the two state flags and the counters live in the single shared instance. Initialize
 * must come before Play and Vibrate for them to have an effect, while VibrateDevice starts what it
 * needs by itself.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#include <array>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__)
// The browser's vibration API: on or off for a time, so a pattern plays as its length. False
// where the browser has none (desktop browsers, node) or before the first touch.
bool BrowserVibrate(uint32_t durationMs) {
    return EM_ASM_INT(
               {
                   if (typeof navigator == 'undefined' || typeof navigator.vibrate != 'function') {
                       return 0;
                   }
                   // Browsers refuse (and complain) before the player has touched the page.
                   if (navigator.userActivation && !navigator.userActivation.hasBeenActive) {
                       return 0;
                   }
                   try {
                       return navigator.vibrate($0) ? 1 : 0;
                   } catch (e) {
                       return 0;
                   }
               },
               durationMs) != 0;
}
#endif

// One row of the table below: the rumble for a pattern, its readable name and the line logged when
// it cannot be played.
struct PatternInfo {
    HapticPattern pattern;
    const char* name;
    RumbleEffect effect;
    const char* noOpMessage;
};

// Short sharp ticks for selections and impacts, longer and stronger rumbles for outcomes, so a
// pad in the hand tells them apart the way a phone's taptic patterns do.
constexpr std::array<PatternInfo, 7> kPatterns = {{
    {HapticPattern::Selection,
     "selection",
     {0.0f, 0.25f, 20},
     "Haptic selection: no rumble device"},
    {HapticPattern::Success, "success", {0.35f, 0.7f, 120}, "Haptic success: no rumble device"},
    {HapticPattern::Warning, "warning", {0.6f, 0.5f, 180}, "Haptic warning: no rumble device"},
    {HapticPattern::Failure, "failure", {0.9f, 0.6f, 250}, "Haptic failure: no rumble device"},
    {HapticPattern::LightImpact,
     "light impact",
     {0.2f, 0.4f, 30},
     "Haptic light impact: no rumble device"},
    {HapticPattern::MediumImpact,
     "medium impact",
     {0.45f, 0.6f, 45},
     "Haptic medium impact: no rumble device"},
    {HapticPattern::HeavyImpact,
     "heavy impact",
     {0.8f, 0.9f, 60},
     "Haptic heavy impact: no rumble device"},
}};

constexpr RumbleEffect kVibration{1.0f, 1.0f, 400};
constexpr const char* kVibrationNoOp = "Vibration: no rumble device";

// Searches by value, so the order of the table need not follow the enum. A value with no row gets
// the first row, Selection, so callers always have a valid reference.
const PatternInfo& InfoOf(HapticPattern pattern) {
    for (const PatternInfo& info : kPatterns) {
        if (info.pattern == pattern) {
            return info;
        }
    }
    return kPatterns[0];
}

// Maps a strength in [0, 1] to SDL's 16-bit motor range, rounding to nearest: 0.25 gives 16383.75,
// plus 0.5, cut to 16384. Clamping comes first because converting a float outside the Uint16 range
// is undefined.
Uint16 MotorLevel(float strength) {
    const float clamped = strength < 0.0f ? 0.0f : (strength > 1.0f ? 1.0f : strength);
    return static_cast<Uint16>(clamped * 65535.0f + 0.5f);
}

}  // namespace

Haptics& Haptics::Instance() {
    static Haptics instance;
    return instance;
}

void Haptics::Initialize() {
    if (m_initialized) {
        return;
    }
    // Set before the subsystem starts, so a failed start is not tried again by another Initialize
    // until Release clears the flag.
    m_initialized = true;
#if defined(__EMSCRIPTEN__)
    // The browser vibrates the phone itself; its game pads have no rumble through SDL.
    return;
#endif
    // VibrateDevice may have started the subsystem already. SDL counts starts, and Release quits
    // only once, so it must not be started twice.
    if (!m_subsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Info("Haptics off: the game controller subsystem did not start ({})",
                      SDL_GetError());
            return;
        }
        m_subsystemStarted = true;
    }
    OpenController();
    if (m_controller == nullptr) {
        Log::Info("Haptics: no game controller with rumble, haptic feedback is a no-op");
    }
}

void Haptics::Release() {
    // The controller has to be closed while its subsystem is still running.
    CloseController();
    if (m_subsystemStarted) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        m_subsystemStarted = false;
    }
    m_initialized = false;
}

bool Haptics::HasRumble() const {
    return m_controller != nullptr;
}

// Keeps the current controller while it is attached; otherwise drops it and takes the first one
// that reports rumble. Finding none leaves the pointer null.
void Haptics::OpenController() {
    if (m_controller != nullptr && SDL_GameControllerGetAttached(m_controller)) {
        return;
    }
    CloseController();
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (!SDL_IsGameController(i)) {
            continue;
        }
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (controller == nullptr) {
            continue;
        }
        if (SDL_GameControllerHasRumble(controller)) {
            m_controller = controller;
            Log::Info("Haptics on {}", SDL_GameControllerName(controller));
            return;
        }
        // Opened only to ask about rumble, so it is closed again before the next one is tried.
        SDL_GameControllerClose(controller);
    }
}

void Haptics::CloseController() {
    if (m_controller != nullptr) {
        // Zero strength and length stop a rumble that is still running.
        SDL_GameControllerRumble(m_controller, 0, 0, 0);
        SDL_GameControllerClose(m_controller);
        m_controller = nullptr;
    }
}

void Haptics::Rumble(const RumbleEffect& effect, const char* noOpMessage, bool available) {
    ++m_requestCount;
    if (!available) {
        Log::Debug(noOpMessage);
        return;
    }
#if defined(__EMSCRIPTEN__)
    if (BrowserVibrate(effect.durationMs)) {
        ++m_playedCount;
    } else {
        Log::Debug(noOpMessage);
    }
    return;
#endif
    if (m_subsystemStarted) {
        // A pad plugged in (or pulled out) since the last request is picked up here.
        OpenController();
    }
    // The null test comes first, so SDL is not called without a controller. A nonzero result means
    // the rumble was refused, and the request then counts as made but not played.
    if (m_controller == nullptr ||
        SDL_GameControllerRumble(m_controller, MotorLevel(effect.lowFrequency),
                                 MotorLevel(effect.highFrequency), effect.durationMs) != 0) {
        Log::Debug(noOpMessage);
        return;
    }
    ++m_playedCount;
}

void Haptics::Play(HapticPattern pattern) {
    const PatternInfo& info = InfoOf(pattern);
    Rumble(info.effect, info.noOpMessage, m_initialized);
}

void Haptics::Vibrate() {
    Rumble(kVibration, kVibrationNoOp, m_initialized);
}

// Leaves the initialised flag alone, so Play and Vibrate remain no-ops afterwards if Initialize
// was not called. A failed start is tried again on the next call.
void Haptics::VibrateDevice() {
#if !defined(__EMSCRIPTEN__)
    if (!m_subsystemStarted) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            m_subsystemStarted = true;
        }
    }
#endif
    Rumble(kVibration, kVibrationNoOp, true);
}

RumbleEffect Haptics::EffectOf(HapticPattern pattern) {
    return InfoOf(pattern).effect;
}

RumbleEffect Haptics::VibrationEffect() {
    return kVibration;
}

const char* Haptics::NameOf(HapticPattern pattern) {
    return InfoOf(pattern).name;
}

}  // namespace engine
