/*
 * Builds the shipped canvas at several screen sizes and taps its mute button through the input
 * system, then checks that the sound manager, the audio system, the saved preference and the
 * button's On and Off parts agree. Build is separate from the constructor so that a test can save
 * a preference first and see it take effect from the start.
 */
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/data/Data.h"
#include "engine/input/Input.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Ui.h"
#include "game/GameTypes.h"
#include "game/effects/SoundManager.h"
#include "game/input/InputManager.h"
#include "game/level/LevelManager.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::SceneObject;
using engine::TouchPhase;

// The shipped game canvas with a sound manager, on screens of several shapes, with a
// settings store in memory.
class MuteButtonTest : public TestWorld, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    MuteButtonTest() : binding(store) {
        // Console logging is switched through a static call, not per world, so the destructor
        // turns it back on for later tests.
        engine::Log::SetConsoleEnabled(false);
        RegisterGameTypes();
        // Set before Build, so the canvas is laid out for this screen from its first frame.
        engine::Screen::Of(world).SetSize(GetParam());
        world.GetSystem<engine::ui::UISystem>().SetRenderingEnabled(false);
    }
    ~MuteButtonTest() override { engine::Log::SetConsoleEnabled(true); }

    void Build() {
        Make("LevelManager").AddComponent<Devavuzavez::Core::LevelManager>();
        Make("InputManager").AddComponent<InputManager>();
        sound = &Make("SoundManager").AddComponent<SoundManager>();
        engine::DataReport report;
        const auto canvasTemplate =
            engine::AssetDatabase::Main().LoadTemplate("templates/ui/GameCanvas.json", report);
        // A failure here only leaves Build, not the test; root then stays null, which the callers
        // check.
        ASSERT_TRUE(canvasTemplate) << report.ToString();
        root = &engine::Instantiate(*canvasTemplate);
        Frames(40);
    }

    SceneObject& Part(const char* path) {
        engine::Transform* found = root->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetSceneObject();
    }
    glm::vec2 Corner(const char* path, int index) {
        glm::vec3 corners[4];
        Part(path).GetComponent<engine::ui::RectTransform>()->GetWorldCorners(corners);
        return glm::vec2(corners[index]);
    }
    // Press and release go in separate frames, so each gets a step of its own.
    void Tap(glm::vec2 at) {
        engine::InputSystem::Of(world).QueueTouch(3, TouchPhase::Began, at);
        Frames(1);
        engine::InputSystem::Of(world).QueueTouch(3, TouchPhase::Ended, at);
        Frames(1);
    }
    bool WaitsForStart() const {
        return Devavuzavez::Core::LevelManager::Instance()->LevelState() ==
               Devavuzavez::Core::LevelManager::LevelStateType::NotPlaying;
    }

    // Declared before binding, which takes it in the constructor: members are built in this order
    // and destroyed in reverse, so the store outlives the binding.
    engine::KeyValueStore store;
    engine::PrefsBinding binding;
    SoundManager* sound = nullptr;
    SceneObject* root = nullptr;
};

TEST_P(MuteButtonTest, TapMutesSavesAndShowsItThenUnmutes) {
    Build();
    ASSERT_NE(root, nullptr);
    const glm::vec2 size = GetParam();
    const glm::vec2 low = Corner("Panels/Mute", 0);
    const glm::vec2 high = Corner("Panels/Mute", 2);
    // Inside the screen, and big enough for a thumb: the UI scales from the short side, and
    // 100 of its 1080 units across are about 7 mm on a phone.
    EXPECT_GE(low.x, 0.0f);
    EXPECT_GE(low.y, 0.0f);
    EXPECT_LE(high.x, size.x);
    EXPECT_LE(high.y, size.y);
    // On 1280x720 the short side is 720, so the button must be at least 66.7 pixels wide.
    EXPECT_GE(high.x - low.x, std::min(size.x, size.y) / 1080.0f * 100.0f);

    auto& audio = engine::audio::AudioSystem::Of(world);
    EXPECT_FALSE(audio.Muted());
    EXPECT_TRUE(Part("Panels/Mute/On").ActiveItself());
    Tap((low + high) * 0.5f);
    EXPECT_TRUE(sound->Muted());
    EXPECT_TRUE(audio.Muted());
    // The default is the opposite of the expected value, here and after the second tap, so a key
    // that was never written fails the check.
    EXPECT_EQ(engine::Prefs::GetInt(SoundManager::kMutedKey, 0), 1);
    EXPECT_FALSE(Part("Panels/Mute/On").ActiveItself());
    EXPECT_TRUE(Part("Panels/Mute/Off").ActiveItself());
    // The tap went to the button, not to the game: the level is still waiting for its start.
    EXPECT_TRUE(WaitsForStart());

    Tap((low + high) * 0.5f);
    EXPECT_FALSE(audio.Muted());
    EXPECT_EQ(engine::Prefs::GetInt(SoundManager::kMutedKey, 1), 0);
    EXPECT_TRUE(Part("Panels/Mute/On").ActiveItself());
    EXPECT_EQ(sound->PlayCount(GameSound::Tap), 2u);
}

TEST_P(MuteButtonTest, SavedMuteHoldsFromTheStart) {
    // The value is in the store before Build creates the sound manager, as it would be when the
    // game is started again.
    engine::Prefs::SetInt(SoundManager::kMutedKey, 1);
    Build();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(engine::audio::AudioSystem::Of(world).Muted());
    EXPECT_TRUE(Part("Panels/Mute/Off").ActiveItself());
    EXPECT_FALSE(Part("Panels/Mute/On").ActiveItself());
}

INSTANTIATE_TEST_SUITE_P(Screens, MuteButtonTest,
                         ::testing::Values(glm::ivec2(1080, 1920), glm::ivec2(720, 1600),
                                           glm::ivec2(1280, 720), glm::ivec2(1080, 2400)),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // x, as in 1080x1920.
                             return std::to_string(info.param.x) + "x" +
                                    std::to_string(info.param.y);
                         });

}  // namespace
