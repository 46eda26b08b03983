#pragma once

namespace Devavuzavez::Core {

// A timer that reports when a target time has passed since its last reset.
class ICooldown {
public:
    virtual ~ICooldown() = default;
    virtual bool _Finished() const = 0;
    virtual void Reset() = 0;
};

// A reusable cooldown on game time (scaled), read from the engine's clock when asked.
//
//   Cooldown shot(0.5f, 0.0f);
//   if (shot._Finished()) { Fire(); shot.Reset(); }
class Cooldown : public ICooldown {
public:
    // The reset time starts at 0, so a fresh cooldown counts from the start of the game.
    // initialTime is accepted and not used.
    Cooldown(float targetElapsedTime, float initialTime);

    float TargetElapsedTime() const { return _tagetElapsedTime; }
    void SetTargetElapsedTime(float value) { _tagetElapsedTime = value; }
    // Game time of the last reset.
    float ResetTime_() const { return m_resetTime; }

    bool _Finished() const override;
    void Reset() override;
    virtual void Reset(float newTargetElapsedTime);
    // Makes the cooldown report finished at once.
    virtual void Finish();
    virtual float GetElapsedTime() const;
    // Negative once finished.
    virtual float GetTimeLeft() const;

protected:
    float _tagetElapsedTime = 0.0f;

private:
    float m_resetTime = 0.0f;
};

}  // namespace Devavuzavez::Core
