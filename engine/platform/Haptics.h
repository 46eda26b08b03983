#pragma once
#include <cstdint>

struct _SDL_GameController;

namespace engine {

// The predefined haptic patterns of the device.
enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
};

// One rumble: strength of the low- and high-frequency motors in [0, 1] and its length.
struct RumbleEffect {
    float lowFrequency = 0.0f;
    float highFrequency = 0.0f;
    uint32_t durationMs = 0;
};

// The haptics device, reached through Haptics::Instance(). Patterns and plain vibrations are
// played as rumbles on the first game controller that supports rumble; where there is none
// (desktops without a pad, tests) each request is a no-op written to the debug log. Nothing
// here ever fails: a missing subsystem or device only makes requests no-ops.
//
//   engine::Haptics::Instance().Initialize();
//   engine::Haptics::Instance().Play(engine::HapticPattern::LightImpact);
//   engine::Haptics::Instance().Release();
class Haptics {
public:
    static Haptics& Instance();

    // Starts SDL's game-controller subsystem (on its own; no window needed) and looks for a
    // controller with rumble. Calling it again while initialised does nothing.
    void Initialize();
    // Stops any rumble, closes the controller and ends the subsystem.
    void Release();
    bool IsInitialized() const { return m_initialized; }
    // True when a controller with rumble is open.
    bool HasRumble() const;

    // Plays a pattern; does nothing (logged) before Initialize or without a rumble device.
    void Play(HapticPattern pattern);
    // The plain vibration of the haptics device; like Play.
    void Vibrate();
    // The device's plain vibration, available without Initialize: it starts the subsystem on
    // demand.
    void VibrateDevice();

    // Requests that reached the device, played or not (what tests and tools observe).
    uint64_t RequestCount() const { return m_requestCount; }
    uint64_t PlayedCount() const { return m_playedCount; }

    static RumbleEffect EffectOf(HapticPattern pattern);
    static RumbleEffect VibrationEffect();
    static const char* NameOf(HapticPattern pattern);

private:
    Haptics() = default;
    void OpenController();
    void CloseController();
    void Rumble(const RumbleEffect& effect, const char* noOpMessage, bool available);

    _SDL_GameController* m_controller = nullptr;
    bool m_initialized = false;
    bool m_subsystemStarted = false;
    uint64_t m_requestCount = 0;
    uint64_t m_playedCount = 0;
};

}  // namespace engine
