// The player's camera backs off on narrow screens until the lanes fit across, and keeps its
// place on screens wide enough.
#include "engine/camera/CameraWidthFit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Half the width seen across the screen at a distance, for an aspect and a vertical field.
float HalfWidthSeen(float distance, float aspect, float fieldOfView) {
    return distance * std::tan(fieldOfView * 0.5f * 3.14159265f / 180.0f) * aspect;
}

TEST(CameraWidthFit, StretchesTheOffsetJustEnoughOnNarrowScreensOnly) {
    const float length = 11.0f;
    const struct {
        float aspect;
        bool stretched;
    } screens[] = {{9.0f / 21.0f, true}, {9.0f / 16.0f, true}, {16.0f / 9.0f, false}};
    for (const auto& screen : screens) {
        const float stretch = engine::CameraWidthFit::Stretch(screen.aspect, 60.0f, length, 4.8f);
        EXPECT_GE(stretch, 1.0f);
        EXPECT_EQ(stretch > 1.0f, screen.stretched) << screen.aspect;
        // Backed off, the wanted width fits exactly; never less than the wanted width shows.
        const float seen = HalfWidthSeen(length * stretch, screen.aspect, 60.0f);
        if (screen.stretched) {
            EXPECT_NEAR(seen, 4.8f, 1e-3f) << screen.aspect;
        } else {
            EXPECT_GE(seen, 4.8f) << screen.aspect;
        }
    }
    // The taller the screen, the further back.
    EXPECT_GT(engine::CameraWidthFit::Stretch(9.0f / 21.0f, 60.0f, length, 4.8f),
              engine::CameraWidthFit::Stretch(9.0f / 16.0f, 60.0f, length, 4.8f));
    // Nothing to fit: the offset stays.
    EXPECT_FLOAT_EQ(engine::CameraWidthFit::Stretch(0.0f, 60.0f, length, 4.8f), 1.0f);
    EXPECT_FLOAT_EQ(engine::CameraWidthFit::Stretch(0.5f, 60.0f, 0.0f, 4.8f), 1.0f);
}

}  // namespace
