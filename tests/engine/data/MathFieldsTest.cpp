/*
 * Checks that the engine's own colour, gradient and curve types survive a trip to JSON text and
 * back, and that an unreadable colour is reported with its file name and field. Both tests use one
 * small asset type described by a function.
 */
#include "engine/data/Data.h"

#include <gtest/gtest.h>

namespace {

struct Look {
    engine::Color tint = engine::Color::White();
    engine::Gradient sky;
    engine::FloatCurve lift;
};

void RegisterLook() {
    // Each test calls this so that it can also run alone; the lookup skips the second registration
    // when both run in one process.
    if (!engine::FindType<Look>()) {
        engine::RegisterAsset<Look>("Look", [](engine::TypeBuilder<Look>& type) {
            type.Field("tint", &Look::tint);
            type.Field("sky", &Look::sky);
            type.Field("lift", &Look::lift);
        });
    }
}

TEST(MathFieldsTest, ColoursGradientsAndCurvesRoundTrip) {
    RegisterLook();
    Look look;
    look.tint = engine::Color(0.25f, 0.5f, 0.75f, 0.5f);
    look.sky.SetKeys({{engine::Color(0, 0, 1), 0.0f}, {engine::Color(1, 1, 1), 1.0f}},
                     {{1.0f, 0.0f}, {0.5f, 1.0f}});
    look.sky.mode = engine::GradientMode::Fixed;
    look.lift.keys = {engine::Keyframe(0, 0, 0, 1), engine::Keyframe(1, 2, 0.5f, 0)};

    const std::string text = engine::ToJsonText(look);
    Look back;
    engine::DataReport report;
    ASSERT_TRUE(engine::FromJsonText(back, text, report, "look.json")) << report.ToString();
    EXPECT_EQ(back.tint, look.tint);
    EXPECT_EQ(back.sky, look.sky);
    EXPECT_EQ(back.lift.keys.size(), 2u);
    // The key count would match even with wrong values, so a point between the two keys is
    // compared as well.
    EXPECT_EQ(back.lift.Evaluate(0.5f), look.lift.Evaluate(0.5f));
    // Writing the copy again must give the same text, which also covers details not compared
    // above, such as the separate tangents.
    EXPECT_EQ(engine::ToJsonText(back), text);
}

TEST(MathFieldsTest, ABadColourIsReportedWithItsPlace) {
    RegisterLook();
    Look look;
    engine::DataReport report;
    EXPECT_FALSE(engine::FromJsonText(look, R"({"tint": "not a colour"})", report, "look.json"));
    EXPECT_NE(report.ToString().find("look.json: /tint"), std::string::npos) << report.ToString();
    // The field whose value could not be read keeps what it held before, here the default white.
    EXPECT_EQ(look.tint, engine::Color::White());
}

}  // namespace
