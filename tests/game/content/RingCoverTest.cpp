// Riding through a level with rings over the track, by the built-in player through the game
// scene and its camera: no frame has a ring over more than a quarter of the screen. The rings
// are painted one flat colour nothing else wears, so that each frame's ring pixels can be
// counted.
#include "engine/core/Core.h"
#include "engine/data/Data.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Storage.h"
#include "game/GameTypes.h"
#include "game/level/LevelManager.h"
#include "game/race/RiderSlot.h"
#include "game/skins/SkinSetter.h"
#include "support/GameStart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::LevelManager;

// PaintRings paints with these values and RingShare looks for them, so both must go on using the
// same three.
constexpr int kRingRed = 255;
constexpr int kRingGreen = 0;
constexpr int kRingBlue = 128;

class RingCoverTest : public ::testing::Test, protected GameStart {
protected:
    void SetUp() override {
        if (const std::string why = OpenOffscreen(108, 192); !why.empty()) {
            GTEST_SKIP() << why;
        }
        RiderSlot::autopilot = true;
    }
    void TearDown() override { RiderSlot::autopilot = false; }

    // Every ring of the level in the flat colour, out of the skins' reach.
    int PaintRings() {
        auto flat = engine::Material::Create("Unlit");
        flat->SetColor(engine::Color::FromBytes(kRingRed, kRingGreen, kRingBlue));
        std::vector<engine::MeshRenderer*> renderers;
        world.FindObjectsOfType(renderers);
        int rings = 0;
        for (engine::MeshRenderer* renderer : renderers) {
            engine::SceneObject& object = renderer->GetSceneObject();
            if (object.Name() != "Torus") {
                continue;
            }
            if (auto* setter = object.GetComponent<SkinSetter>()) {
                setter->SetEnabled(false);
            }
            renderer->SetSharedMaterial(flat);
            ++rings;
        }
        return rings;
    }

    // A pixel counts when its three channel differences add up to 30 or less: (245, 10, 138) is
    // just in, (245, 10, 139) just out. An empty picture gives 0 instead of a division by zero.
    float RingShare() {
        std::vector<uint8_t> rgba;
        glm::ivec2 size{0};
        EXPECT_TRUE(window->Device().ReadPixels(rgba, size));
        int ring = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const int d = std::abs(rgba[i] - kRingRed) + std::abs(rgba[i + 1] - kRingGreen) +
                          std::abs(rgba[i + 2] - kRingBlue);
            ring += d <= 30 ? 1 : 0;
        }
        return size.x * size.y > 0 ? static_cast<float>(ring) / (size.x * size.y) : 0.0f;
    }
};

TEST_F(RingCoverTest, NoRingFillsTheViewOnTheWayThroughALevel) {
    // Level 5 is the first bonus ride, the level with the most rings.
    store->SetInt("Level", 5);
    LoadGame(10);
    LevelManager* levels = LevelManager::Instance();
    ASSERT_NE(levels, nullptr);
    ASSERT_GE(PaintRings(), 3) << "a level with rings";
    levels->StartLevel();
    float most = 0.0f;
    int framesWithRings = 0;
    for (int frame = 0;
         frame < 60 * 60 && levels->LevelState() == LevelManager::LevelStateType::Playing;
         ++frame) {
        application->Step();
        const float share = RingShare();
        framesWithRings += share > 0.0005f ? 1 : 0;
        most = std::max(most, share);
        EXPECT_LE(share, 0.25f) << "frame " << frame;
        if (share > 0.25f) {
            break;
        }
    }
    EXPECT_EQ(levels->LevelState(), LevelManager::LevelStateType::Won) << "the ride ends";
    EXPECT_GT(framesWithRings, 60) << "the rings were seen on the way";
    RecordProperty("largest_ring_share", std::to_string(most));
}

}  // namespace
