/*
 * Runs a start-up scene holding a preloader that loads the game scene, then checks when the
 * start-up scene goes and that the level is initialised exactly once. The fixture registers both
 * scenes with builders that store pointers to the objects the tests look at. While the preloader
 * works, a static flag holds back the level manager's own initialisation; a game scene loaded
 * directly leaves the flag false and initialises itself. Time is counted in steps of 1/60 s, so
 * limits in seconds turn into numbers of frames.
 */
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/level/Preloader.h"
#include "support/TestWorld.h"

#include <string>
#include <vector>

namespace core = Devavuzavez::Core;

namespace {

// Counts the level initialisations it hears, from the game scene.
class InitCounter : public engine::Component {
public:
    void OnEnable() override {
        // Uses the instance unchecked, so a manager must exist before this is enabled; the builder
        // of Game adds the manager first for that reason.
        core::LevelManager::Instance()->OnLevelInit.Add(this, &InitCounter::OnLevelInit);
    }
    void OnDisable() override {
        // The manager may be gone by the time this is disabled, as when a world is torn down.
        if (core::LevelManager* manager = core::LevelManager::Instance()) {
            manager->OnLevelInit.Remove(this, &InitCounter::OnLevelInit);
        }
    }
    void OnLevelInit() {
        ++inits;
        frame = engine::Time::FrameCount();
    }
    int inits = 0;
    int64_t frame = -1;
};

class PreloaderTest : public TestWorld {
protected:
    // Clears the saved preferences and the static flag, which would otherwise carry over from an
    // earlier test.
    PreloaderTest() {
        engine::Prefs::DeleteAll();
        core::LevelManager::PauseInitialisationDueToPreloading = false;
        world.RegisterScene({"StartUp", 0, [this](engine::World& w, engine::Scene&) {
                                 engine::SceneObject& object = w.CreateObject("Preloader");
                                 preloader = &object.AddComponent<core::PreloaderManager>();
                                 // Read when the scene is built: a test has to set minTime before
                                 // it loads scene 0.
                                 preloader->minPreloadingTime = minTime;
                                 label = &w.CreateObject("Dots").AddComponent<engine::ui::Text>();
                                 preloader->dotsText = label;
                             }});
        world.RegisterScene({"Game", 1, [this](engine::World& w, engine::Scene&) {
                                 w.CreateObject("LevelManager").AddComponent<core::LevelManager>();
                                 counter = &w.CreateObject("Counter").AddComponent<InitCounter>();
                             }});
    }
    ~PreloaderTest() override { core::LevelManager::PauseInitialisationDueToPreloading = false; }

    engine::Scene* StartUp() const { return world.GetSceneByBuildIndex(0); }
    engine::Scene* Game() const { return world.GetSceneByBuildIndex(1); }
    // Frames until the game scene has been loaded.
    int FramesUntilLoaded() {
        int frames = 0;
        // Gives up after 100 frames, so a load that never finishes fails the test's later checks
        // instead of hanging it.
        while (!Game() && frames < 100) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    float minTime = 0.5f;
    core::PreloaderManager* preloader = nullptr;
    engine::ui::Text* label = nullptr;
    InitCounter* counter = nullptr;
};

TEST_F(PreloaderTest, LoadsTheGameSceneActivatesItAndInitialisesTheLevelOnce) {
    world.LoadScene(0);
    FramesUntilLoaded();
    ASSERT_NE(Game(), nullptr);
    // Still set after the load, so the single initialisation counted here was not the manager's
    // own first-frame one.
    EXPECT_TRUE(core::LevelManager::PauseInitialisationDueToPreloading);
    EXPECT_EQ(world.GetActiveScene(), Game());
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->inits, 1);
    EXPECT_EQ(core::LevelManager::Instance()->LevelState(),
              core::LevelManager::LevelStateType::NotPlaying);
    Frames(60);
    EXPECT_EQ(counter->inits, 1);
}

TEST_F(PreloaderTest, StartUpSceneStaysForTheMinimumTimeThenUnloads) {
    minTime = 0.5f;
    world.LoadScene(0);
    const double start = world.GetTime().GameTime();
    FramesUntilLoaded();
    while (StartUp() && world.GetTime().GameTime() - start < 2.0) {
        Frames(1);
    }
    EXPECT_EQ(StartUp(), nullptr);
    const double shown = world.GetTime().GameTime() - start;
    EXPECT_GE(shown, 0.5);
    // Allows four frames over the minimum for loading and unloading to take effect: less than
    // about 0.567 s in total.
    EXPECT_LT(shown, 0.5 + 4.0 / 60.0);
    ASSERT_NE(Game(), nullptr);
    EXPECT_EQ(counter->inits, 1);
}

TEST_F(PreloaderTest, WithoutAMinimumTimeTheStartUpSceneGoesRightAfterTheLoad) {
    minTime = 0.0f;
    world.LoadScene(0);
    FramesUntilLoaded();
    EXPECT_NE(StartUp(), nullptr);  // unloading was started in the frame the load finished
    Frames(1);
    EXPECT_EQ(StartUp(), nullptr);
    EXPECT_EQ(counter->inits, 1);
}

// The web page's own loading screen covers the start-up scene: its minimum time is not added.
TEST_F(PreloaderTest, CoveredByThePageTheStartUpSceneGoesRightAfterTheLoadWhateverItsMinimum) {
    minTime = 1.0f;
    core::PreloaderManager::holdForMinimumTime = false;
    world.LoadScene(0);
    FramesUntilLoaded();
    Frames(1);
    const bool gone = StartUp() == nullptr;
    // The setting is static, so the result is taken first and the default put back before any
    // check.
    core::PreloaderManager::holdForMinimumTime = true;
    EXPECT_TRUE(gone);
    // Well under the minimum of 1 s, which shows that the minimum was not waited for.
    EXPECT_LT(world.GetTime().GameTime(), 0.5);
    EXPECT_EQ(counter->inits, 1);
}

TEST_F(PreloaderTest, DotsCycleAfterTheIntervalIsExceeded) {
    // Five seconds keep the start-up scene, and with it the label, alive during the 61 frames
    // watched, which last about one second.
    minTime = 5.0f;
    world.LoadScene(0);
    Frames(1);  // the routine starts before the preloader's first frame
    ASSERT_NE(label, nullptr);
    std::vector<std::string> seen = {label->GetText()};
    std::vector<int> changedAt;
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1);
        if (label->GetText() != seen.back()) {
            seen.push_back(label->GetText());
            changedAt.push_back(frame);
        }
    }
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(seen[0], "");
    EXPECT_EQ(seen[1], ".");
    EXPECT_EQ(seen[2], "..");
    EXPECT_EQ(seen[3], "...");
    EXPECT_EQ(seen[4], "");
    // 0.2 s is 12 frames exactly; the timer must exceed it, so each step takes 13.
    for (size_t i = 1; i < changedAt.size(); ++i) {
        EXPECT_EQ(changedAt[i] - changedAt[i - 1], 13) << "step " << i;
    }
}

TEST_F(PreloaderTest, GameSceneStartedDirectlyInitialisesItself) {
    // Without a preloader nothing sets the flag, so the manager initialises itself in its first
    // frame.
    world.LoadScene(1);
    Frames(1);
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->inits, 1);
    EXPECT_FALSE(core::LevelManager::PauseInitialisationDueToPreloading);
}

}  // namespace
