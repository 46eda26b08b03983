/*
 * Checks that haptic requests are counted and logged when no device can play them, and that each
 * pattern maps to a rumble in range and in the right order of strength and length. The haptics
 * object is a singleton whose counters run on from test to test, so the tests compare them with
 * values read beforehand. The fixture releases it after each test, so that an initialization does
 * not carry over into the next.
 */
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::HapticPattern;
using engine::Haptics;

// The loops below cover just the patterns listed here, so a new pattern has to be added by hand,
// and the request count expected in the first test grows with it.
constexpr HapticPattern kAllPatterns[] = {
    HapticPattern::Selection,   HapticPattern::Success,     HapticPattern::Warning,
    HapticPattern::Failure,     HapticPattern::LightImpact, HapticPattern::MediumImpact,
    HapticPattern::HeavyImpact,
};

class HapticsTest : public ::testing::Test {
protected:
    HapticsTest() { engine::Log::SetConsoleEnabled(false); }
    ~HapticsTest() override {
        haptics.Release();
        engine::Log::SetConsoleEnabled(true);
    }

    engine::LogCapture log;
    Haptics& haptics = Haptics::Instance();
};

// Tests run without a game controller: every request must be a logged no-op.
TEST_F(HapticsTest, WithoutARumbleDeviceEveryPatternIsALoggedNoOp) {
    ASSERT_NO_THROW(haptics.Initialize());
    EXPECT_TRUE(haptics.IsInitialized());
    // A fatal check, since the log texts and the unchanged played count below hold only without a
    // rumble device.
    ASSERT_FALSE(haptics.HasRumble()) << "a test machine with a rumble pad plugged in";
    const uint64_t requests = haptics.RequestCount();
    const uint64_t played = haptics.PlayedCount();
    for (HapticPattern pattern : kAllPatterns) {
        SCOPED_TRACE(Haptics::NameOf(pattern));
        // Emptied for each pattern, so that "no rumble device" must come from this request and not
        // from an earlier one.
        log.Clear();
        EXPECT_NO_THROW(haptics.Play(pattern));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Debug,
                                 std::string("Haptic ") + Haptics::NameOf(pattern)));
        EXPECT_TRUE(log.Contains("no rumble device"));
    }
    haptics.Vibrate();
    // Seven patterns and one Vibrate make eight requests; a request counts even when nothing is
    // played.
    EXPECT_EQ(haptics.RequestCount(), requests + 8);
    EXPECT_EQ(haptics.PlayedCount(), played);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(HapticsTest, RequestsBeforeInitializeOrAfterReleaseAreNoOps) {
    haptics.Release();
    EXPECT_FALSE(haptics.IsInitialized());
    const uint64_t requests = haptics.RequestCount();
    haptics.Play(HapticPattern::HeavyImpact);
    haptics.Initialize();
    haptics.Initialize();  // twice is harmless
    haptics.Release();
    haptics.Release();
    haptics.Vibrate();
    // The two requests are the Play before Initialize and the Vibrate after Release. Both are
    // counted and logged, although neither has an initialized object to work with.
    EXPECT_EQ(haptics.RequestCount(), requests + 2);
    EXPECT_TRUE(log.Contains("Haptic heavy impact: no rumble device"));
    EXPECT_TRUE(log.Contains("Vibration: no rumble device"));
}

TEST_F(HapticsTest, DeviceVibrationNeedsNoInitialize) {
    const uint64_t requests = haptics.RequestCount();
    EXPECT_NO_THROW(haptics.VibrateDevice());
    EXPECT_EQ(haptics.RequestCount(), requests + 1);
    EXPECT_FALSE(haptics.IsInitialized());
}

// The rumble each pattern becomes: impacts grow with their strength, outcomes last longer
// than ticks, and everything a motor gets is in range.
TEST_F(HapticsTest, PatternsMapToDistinctRumbles) {
    for (HapticPattern pattern : kAllPatterns) {
        SCOPED_TRACE(Haptics::NameOf(pattern));
        const engine::RumbleEffect effect = Haptics::EffectOf(pattern);
        EXPECT_GT(effect.durationMs, 0u);
        EXPECT_LE(effect.durationMs, 400u);
        EXPECT_GE(effect.lowFrequency, 0.0f);
        EXPECT_LE(effect.lowFrequency, 1.0f);
        EXPECT_GE(effect.highFrequency, 0.0f);
        EXPECT_LE(effect.highFrequency, 1.0f);
        // Either motor may stay still, but not both, or the pattern could not be felt.
        EXPECT_GT(effect.lowFrequency + effect.highFrequency, 0.0f);
    }
    // Adds up both motors, so impacts are compared by their total and may divide it between the
    // motors in any way.
    auto strength = [](HapticPattern p) {
        const engine::RumbleEffect e = Haptics::EffectOf(p);
        return e.lowFrequency + e.highFrequency;
    };
    EXPECT_LT(strength(HapticPattern::LightImpact), strength(HapticPattern::MediumImpact));
    EXPECT_LT(strength(HapticPattern::MediumImpact), strength(HapticPattern::HeavyImpact));
    EXPECT_LT(Haptics::EffectOf(HapticPattern::Selection).durationMs,
              Haptics::EffectOf(HapticPattern::Success).durationMs);
    EXPECT_LT(Haptics::EffectOf(HapticPattern::Success).durationMs,
              Haptics::EffectOf(HapticPattern::Failure).durationMs);
    // The plain vibration may equal the longest outcome pattern but must not be shorter.
    EXPECT_GE(Haptics::VibrationEffect().durationMs,
              Haptics::EffectOf(HapticPattern::Failure).durationMs);
}

}  // namespace
