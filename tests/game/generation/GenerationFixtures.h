/*
 * Base fixture that registers the generation types, loads templates from the fixture folder and
 * compares positions.
 */
#pragma once
#include "engine/data/AssetDatabase.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/storage/Prefs.h"
#include "game/generation/GenerationTypes.h"
#include "game/generation/SceneTemplate.h"
#include "support/TestWorld.h"

#include <string_view>

// A test world with the small level and piece templates of tests/game/generation/fixtures.
class GenerationTest : public TestWorld {
protected:
    GenerationTest() : assets("tests/game/generation/fixtures") {
        // Stored preferences are wiped before and after each test, so no value carries over to the
        // next.
        engine::Prefs::DeleteAll();
        Devavuzavez::Core::RegisterGenerationTypes();
    }
    ~GenerationTest() override { engine::Prefs::DeleteAll(); }

    Devavuzavez::Core::SceneTemplate Load(std::string_view path) {
        engine::DataReport report;
        auto loaded = assets.Load<engine::ObjectTemplate>(path, report);
        // A loading problem is recorded as a failure with its report, but the test runs on with
        // whatever was loaded.
        EXPECT_TRUE(report.Ok()) << report.ToString();
        return loaded;
    }

    // Allows a small error on each axis, since positions come from chained float sums.
    static void ExpectAt(const engine::Transform& transform, glm::vec3 expected) {
        const glm::vec3 actual = transform.Position();
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    engine::AssetDatabase assets;
};
