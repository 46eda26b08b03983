#pragma once
#include <cstdint>

namespace engine {

// Clocks of one world. Game time and frame time follow the time scale; real time does not.
class TimeState {
public:
    double GameTime() const { return m_gameTime; }
    double UnscaledTime() const { return m_unscaledTime; }
    double RealTime() const { return m_realTime; }
    // Inside a fixed step this is the fixed step, as handlers expect.
    float DeltaTime() const { return m_inFixedStep ? m_fixedDeltaTime : m_deltaTime; }
    float UnscaledDeltaTime() const { return m_unscaledDeltaTime; }
    float FixedDeltaTime() const { return m_fixedDeltaTime; }
    double FixedTime() const { return m_fixedTime; }
    float TimeScale() const { return m_timeScale; }
    uint64_t FrameCount() const { return m_frameCount; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    double FixedFrameTime() const { return m_fixedFrameTime; }
    float MaximumDeltaTime() const { return m_maximumDeltaTime; }
    bool InFixedStep() const { return m_inFixedStep; }

    void SetTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }
    void SetTargetFrameRate(int rate) { m_targetFrameRate = rate; }
    void SetFixedDeltaTime(float step) { m_fixedDeltaTime = step > 0.0f ? step : m_fixedDeltaTime; }
    // Frame time used by World::Step() without an argument (headless: 1/60 s).
    void SetFixedFrameTime(double seconds) {
        m_fixedFrameTime = seconds > 0.0 ? seconds : m_fixedFrameTime;
    }

private:
    friend class World;
    double m_gameTime = 0.0;
    double m_unscaledTime = 0.0;
    double m_realTime = 0.0;
    double m_fixedTime = 0.0;
    double m_fixedAccumulator = 0.0;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    float m_fixedDeltaTime = 0.02f;
    float m_timeScale = 1.0f;
    float m_maximumDeltaTime = 1.0f / 3.0f;
    uint64_t m_frameCount = 0;
    int m_targetFrameRate = -1;
    double m_fixedFrameTime = 1.0 / 60.0;
    bool m_inFixedStep = false;
};

// The clocks of the current world, as game code reads them.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static double GameTime();
    static double UnscaledTime();
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int rate);
};

}  // namespace engine
