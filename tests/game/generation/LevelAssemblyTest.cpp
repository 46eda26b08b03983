/*
 * Runs the level generation manager with real components: a provider picks the template for a
 * level number, a generator builds and places it, and a collector keeps the built objects by
 * level. The level manager drives this through start, win or lose, and complete; completion clears
 * the finished level and, where a handler is active, builds the one now due. Destroyed objects
 * live until the end of the frame, so many checks depend on whether Frames has run. Tests that
 * follow the level flow create the level manager before the generation manager.
 */
#include "GenerationFixtures.h"
#include "game/generation/LevelGenerationManager.h"
#include "game/level/LevelController.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "game/ui/ScoreManager.h"

#include <spdlog/fmt/fmt.h>

#include <string>
#include <vector>

namespace core = Devavuzavez::Core;
using core::SceneTemplate;
using State = core::LevelManager::LevelStateType;

namespace {

// Holds three loaded templates and creates the level and score managers on first request, so a
// test that never asks for one runs without it.
class LevelAssemblyTest : public GenerationTest {
protected:
    LevelAssemblyTest() {
        meadow = Load("levels/meadow_start.json");
        canyon = Load("levels/canyon_run.json");
        bonus = Load("levels/bonus_round.json");
    }

    core::LevelManager& Levels() {
        if (!levelManager) {
            levelManager = &Make("LevelManager").AddComponent<core::LevelManager>();
        }
        return *levelManager;
    }
    ScoreManager& Score() {
        if (!scoreManager) {
            scoreManager = &Make("Score").AddComponent<ScoreManager>();
        }
        return *scoreManager;
    }

    // `handle` decides whether the manager itself builds on level initialisation. The tests that
    // pass false either build by hand or leave it to a level controller.
    core::LevelGenerationManager& MakeManager(
        std::vector<SceneTemplate> levels,
        std::vector<core::SpecialPiece<SceneTemplate>> specials = {}, bool handle = true) {
        engine::SceneObject& object = Make("Level Generation");
        // The object stays inactive while it is put together, so that the components come up with
        // the lists, collector, provider and flag already set. Activating it earlier would expose
        // a half-wired manager.
        object.SetActive(false);
        auto& provider = object.AddComponent<core::LevelProvider>();
        provider.Levels() = std::move(levels);
        provider.SpecialLevels() = std::move(specials);
        auto& collector = object.AddComponent<core::DefaultCollector>();
        auto& generator = object.AddComponent<core::LevelGenerator>();
        generator.SetCollector(&collector);
        auto& manager = object.AddComponent<core::LevelGenerationManager>();
        manager.SetProvider(&provider);
        manager.HandleGenerationAndCleanUp = handle;
        object.SetActive(true);
        return manager;
    }

    std::string Names(core::LevelGenerationManager& manager, int first, int last) {
        std::string names;
        for (int level = first; level <= last; ++level) {
            if (level > first) {
                names += ' ';
            }
            names += core::TemplateName(manager.GetTemplate(level));
        }
        return names;
    }

    // Win the level being played and continue to the next one.
    void WinAndContinue() {
        // The three calls are one round of the level flow in its required order. The level number
        // advances and the next level is built within CompleteLevel, without a frame in between.
        Levels().StartLevel();
        Levels().WinLevel();
        Levels().CompleteLevel();
    }

    // Twelve distinct one-object templates, level_01 to level_12.
    std::vector<SceneTemplate> TwelveLevels() {
        std::vector<SceneTemplate> levels;
        for (int i = 1; i <= 12; ++i) {
            const std::string path = fmt::format("levels/level_{:02}.json", i);
            engine::DataReport report;
            engine::LoadedFile file = assets.LoadText(
                path, fmt::format(R"({{"type": "Template", "root": {{"name": "Level {}"}}}})", i),
                report);
            EXPECT_TRUE(report.Ok()) << report.ToString();
            levels.emplace_back(path, file.objects);
        }
        return levels;
    }

    SceneTemplate meadow, canyon, bonus;
    core::LevelManager* levelManager = nullptr;
    ScoreManager* scoreManager = nullptr;
};

TEST_F(LevelAssemblyTest, ThreeLevelsRepeatInListOrder) {
    auto& manager = MakeManager({meadow, canyon, bonus});
    // The choice is made among the floor(3/2) = 1 template that has waited longest, so with three
    // levels there is nothing left to chance.
    EXPECT_EQ(Names(manager, 1, 9),
              "meadow_start canyon_run bonus_round meadow_start canyon_run bonus_round "
              "meadow_start canyon_run bonus_round");
}

TEST_F(LevelAssemblyTest, SpecialLevelEveryFifthLevel) {
    // The special entry is first due at level 5 and then every 5 levels. As bonus_round can also
    // come up at other levels here, only the multiples of 5 are checked; the second manager,
    // without it as a regular level, is checked both ways.
    auto& manager = MakeManager({meadow, canyon, bonus}, {{bonus, 5, 5}});
    // bonus_round is also a regular level; both entries share one record.
    for (int level = 5; level <= 30; level += 5) {
        EXPECT_EQ(core::TemplateName(manager.GetTemplate(level)), "bonus_round") << level;
    }
    // A later manager removes itself once a frame has run. None runs in this test, so this one can
    // still be asked for templates.
    auto& plain = MakeManager({meadow, canyon}, {{bonus, 5, 5}});
    for (int level = 1; level <= 30; ++level) {
        EXPECT_EQ(core::TemplateName(plain.GetTemplate(level)) == "bonus_round", level % 5 == 0)
            << level;
    }
}

TEST_F(LevelAssemblyTest, LevelTwelveIsTheSameWhetherOrNotLevelsOneToElevenCameFirst) {
    const std::vector<SceneTemplate> twelve = TwelveLevels();
    const std::vector<core::SpecialPiece<SceneTemplate>> specials = {{bonus, 4, 6}};
    auto& manager = MakeManager(twelve, specials);
    // Asking for the levels in turn builds up this manager's rotation step by step, whereas each
    // fresh provider below has to work out the earlier levels by itself. The special is due at 4,
    // 10, 16, 22 and 28, so the compared range includes three of its turns.
    for (int level = 1; level <= 11; ++level) {
        manager.GetTemplate(level);
    }
    // A new run of the game with the saved level 12: a fresh provider asked for 12 first.
    for (int level = 12; level <= 30; ++level) {
        auto& fresh = Make("Fresh Provider").AddComponent<core::LevelProvider>();
        fresh.Levels() = twelve;
        fresh.SpecialLevels() = specials;
        // The lists are assigned after the component was added, so the provider is initialised by
        // hand once they are in place.
        fresh.Initialize();
        EXPECT_EQ(core::TemplateName(fresh.Provide(level)),
                  core::TemplateName(manager.GetTemplate(level)))
            << "level " << level;
    }
}

TEST_F(LevelAssemblyTest, ALevelWhoseFileTurnsOutBrokenWhenFirstPlayedIsLeftUnbuilt) {
    // A level file read only when its level comes up, and found broken then.
    const SceneTemplate broken("levels/broken.json", std::make_shared<engine::DeferredAsset>([] {
                                   return std::shared_ptr<const void>();
                               }));
    Levels();
    auto& manager = MakeManager({meadow, broken});
    Frames(1);
    ASSERT_NE(manager.GetLevel(1), nullptr);

    EXPECT_NO_THROW(WinAndContinue());
    EXPECT_EQ(Levels().Level(), 2);
    EXPECT_EQ(manager.GetLevel(2), nullptr);
    EXPECT_TRUE(log.Contains("levels/broken.json"));
    EXPECT_EQ(Levels().LevelState(), State::NotPlaying);  // still playable as a level
}

TEST_F(LevelAssemblyTest, LevelNumbersBelowOneHaveNoTemplate) {
    auto& manager = MakeManager({meadow});
    EXPECT_FALSE(manager.GetTemplate(0));
    EXPECT_FALSE(manager.GetTemplate(-3));
}

TEST_F(LevelAssemblyTest, EachInitialisationBuildsTheLevelAndPlacesItAfterThePrevious) {
    Levels();
    auto& manager = MakeManager({meadow, canyon});
    Frames(1);  // the level manager initialises before its first frame
    engine::SceneObject* first = manager.GetLevel(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Meadow Start");
    ExpectAt(first->GetTransform(), {0, 0, 5});  // where its template puts it
    ASSERT_NE(first->GetComponent<core::LevelInfo>(), nullptr);
    EXPECT_EQ(first->GetComponent<core::LevelInfo>()->Level(), 1);
    // The position is copied now because the first level is cleared before the second one's
    // beginning is compared with it.
    const glm::vec3 firstEnding = first->GetTransform().Find("Ending")->Position();
    // A handle turns false once its object is destroyed, which a raw pointer could not show.
    engine::Handle<engine::SceneObject> firstHandle(first);

    WinAndContinue();
    EXPECT_EQ(Levels().Level(), 2);
    engine::SceneObject* second = manager.GetLevel(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Canyon Run");
    EXPECT_EQ(second->GetComponent<core::LevelInfo>()->Level(), 2);
    ExpectAt(*second->GetTransform().Find("Beginning"), firstEnding);
    EXPECT_EQ(manager.GetLevel(1), nullptr);  // cleared on completion
    EXPECT_TRUE(firstHandle);                 // until the end of the frame
    Frames(1);
    EXPECT_FALSE(firstHandle);

    WinAndContinue();
    engine::SceneObject* third = manager.GetLevel(3);
    ASSERT_NE(third, nullptr);
    // The second level has been cleared, but no frame has run since, so its object still exists
    // and its ending can be read.
    ExpectAt(*third->GetTransform().Find("Beginning"),
             second->GetTransform().Find("Ending")->Position());
}

TEST_F(LevelAssemblyTest, ProgressStartsAtZeroForEachLevel) {
    Levels();
    MakeManager({meadow});
    Frames(1);
    Levels().StartLevel();
    Levels().UpdateProgress(0.6f);
    Levels().WinLevel();
    Levels().CompleteLevel();
    EXPECT_FLOAT_EQ(Levels().Progress(), 0.0f);
}

TEST_F(LevelAssemblyTest, CompletingALostLevelResetsTheScoreBeforeClearing) {
    Levels();
    Score();
    auto& manager = MakeManager({meadow, canyon});
    Frames(1);
    Score().SetScore(40);
    bool levelStillBuilt = false;
    int scoreWrites = 0;
    // Added after SetScore(40), so the counter sees the reset alone. Looking up the level inside
    // the callback shows the order: the score is written while the lost level is still in the
    // collection.
    Score().OnScoreChange.Add([&] {
        ++scoreWrites;
        levelStillBuilt = manager.GetLevel(1) != nullptr;
    });
    Levels().StartLevel();
    Levels().LoseLevel();
    Levels().CompleteLevel();
    EXPECT_EQ(Score().Score(), 0);
    EXPECT_EQ(scoreWrites, 1);
    EXPECT_TRUE(levelStillBuilt);
    EXPECT_EQ(Levels().Level(), 1);  // a lost level is played again
    // The lost level was cleared like a won one, so this is a second build of the same template
    // under the same level number.
    ASSERT_NE(manager.GetLevel(1), nullptr);
    EXPECT_EQ(manager.GetLevel(1)->Name(), "Meadow Start");
}

TEST_F(LevelAssemblyTest, CompletingAWonLevelKeepsTheScore) {
    Levels();
    Score();
    MakeManager({meadow, canyon});
    Frames(1);
    Score().SetScore(40);
    WinAndContinue();
    EXPECT_EQ(Score().Score(), 40);
}

// The flag governs building only. After the win both lookups are null: level 1 was cleared and
// nobody built level 2.
TEST_F(LevelAssemblyTest, WithoutItsOwnHandlingInitialisationBuildsNothingButCompletionClears) {
    Levels();
    auto& manager = MakeManager({meadow, canyon}, {}, false);
    Frames(1);
    EXPECT_EQ(manager.GetLevel(1), nullptr);
    manager.GenerateLevel();
    ASSERT_NE(manager.GetLevel(1), nullptr);
    WinAndContinue();
    EXPECT_EQ(manager.GetLevel(1), nullptr);
    EXPECT_EQ(manager.GetLevel(2), nullptr);
}

TEST_F(LevelAssemblyTest, LevelControllerBesideAManagerThatDoesNotHandleLevels) {
    Levels();
    Score();
    auto& manager = MakeManager({meadow, canyon}, {}, false);
    Make("Level Controller").AddComponent<core::LevelController>();
    Frames(1);
    ASSERT_NE(manager.GetLevels(1), nullptr);
    // The controller does the building here, as the manager's own handling is off. With both
    // active the level would be built twice.
    EXPECT_EQ(manager.GetLevels(1)->size(), 1u);  // built once
    Score().SetScore(9);
    Levels().StartLevel();
    Levels().LoseLevel();
    Levels().CompleteLevel();
    EXPECT_EQ(Score().Score(), 0);
    ASSERT_NE(manager.GetLevels(1), nullptr);
    EXPECT_EQ(manager.GetLevels(1)->size(), 1u);
    // Level 1 was built, lost and built again, which makes two entries in the collector. The list
    // for the level leaves out the cleared one and so has size 1.
    EXPECT_EQ(manager.BaseCollector()->Collection().size(), 2u);  // the cleared one reads none
}

TEST_F(LevelAssemblyTest, BothHandlersTogetherBuildTwice) {
    Levels();
    auto& manager = MakeManager({meadow}, {}, true);
    Make("Level Controller").AddComponent<core::LevelController>();
    Frames(1);
    ASSERT_NE(manager.GetLevels(1), nullptr);
    // Each handler reacts to the same initialisation and neither checks for an existing piece, so
    // level 1 gets two.
    EXPECT_EQ(manager.GetLevels(1)->size(), 2u);
}

TEST_F(LevelAssemblyTest, FirstManagerIsTheInstanceAndLaterOnesRemoveThemselves) {
    auto& first = MakeManager({meadow});
    auto& second = MakeManager({canyon});
    // The handle is needed because the second manager's object is gone after one frame, and the
    // reference `second` must not be used from then on.
    engine::Handle<engine::SceneObject> secondObject(&second.GetSceneObject());
    EXPECT_EQ(core::LevelGenerationManager::Instance(), &first);
    Frames(1);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(core::LevelGenerationManager::Instance(), &first);
    EXPECT_EQ(first.GetTransform().Parent(), nullptr);
}

TEST_F(LevelAssemblyTest, ClearFirstOfALevelsOnlyPieceLeavesAnEmptyList) {
    auto& manager = MakeManager({meadow});
    manager.GenerateLevel(4);
    ASSERT_NE(manager.GetLevel(4), nullptr);
    manager.ClearFirst(4);
    EXPECT_EQ(manager.GetLevel(4), nullptr);
    // An emptied level keeps its list, while a level that was never built has none. Callers of
    // GetLevels therefore have to handle both null and empty.
    ASSERT_NE(manager.GetLevels(4), nullptr);
    EXPECT_TRUE(manager.GetLevels(4)->empty());
    EXPECT_EQ(manager.GetLevels(5), nullptr);
}

TEST_F(LevelAssemblyTest, DelayedClearWaitsForGameTime) {
    auto& manager = MakeManager({meadow, canyon});
    manager.GenerateLevel(2);
    engine::Handle<engine::SceneObject> piece(manager.GetLevel(2));
    // The delay is in seconds. The first 20 frames stay below 0.5 and 40 exceed it. Unlike
    // ClearFirst, clearing the whole level also removes its list.
    manager.Clear(0.5f, 2);
    Frames(20);
    EXPECT_TRUE(piece);
    Frames(20);
    EXPECT_FALSE(piece);
    EXPECT_EQ(manager.GetLevels(2), nullptr);
}

TEST_F(LevelAssemblyTest, EndPointIsTheLastPieceOrTheManagerItself) {
    auto& manager = MakeManager({meadow});
    EXPECT_EQ(&manager.EndPoint(), &manager.GetTransform());
    engine::SceneObject* piece = manager.GenerateLevel();
    EXPECT_EQ(&manager.EndPoint(), &piece->GetTransform());
    manager.Clear();
    // The cleared piece is still alive in this frame and remains the end point. Once it is
    // destroyed, the manager's own transform takes over again.
    EXPECT_EQ(&manager.EndPoint(), &piece->GetTransform());  // within the frame of the clear
    Frames(1);
    EXPECT_EQ(&manager.EndPoint(), &manager.GetTransform());
}

TEST_F(LevelAssemblyTest, RestartingTheSequenceIsNotSupported) {
    auto& manager = MakeManager({meadow});
    EXPECT_THROW(manager.ResetGeneration(), engine::NotImplemented);
    EXPECT_THROW(manager.Provider()->ResetState(), engine::NotImplemented);
    EXPECT_THROW(manager.Generator()->ResetPosition(), engine::NotImplemented);
    // The failed resets leave the sequence intact, so level 1 still has its template.
    EXPECT_EQ(core::TemplateName(manager.GetTemplate(1)), "meadow_start");
}

TEST_F(LevelAssemblyTest, NonRandomProgressionLoopsThroughTheLevels) {
    auto& manager = MakeManager({meadow, canyon, bonus});
    manager.Provider()->SetNonRandomProgression(true);
    // The list position is (level - 1) % 3, so level 4 gives 0, 5 gives 1, 6 gives 2 and 7 gives 0
    // again.
    EXPECT_EQ(Names(manager, 4, 7), "meadow_start canyon_run bonus_round meadow_start");
}

TEST_F(LevelAssemblyTest, ManagerGenerateRaisesNoCallbacksButTheGenericOneDoes) {
    auto& manager = MakeManager({meadow, canyon});
    int before = 0, after = 0;
    manager.OnBeforeGenerate.Add([&] { ++before; });
    manager.OnGenerate.Add([&](engine::SceneObject*) { ++after; });
    manager.GenerateLevel();
    EXPECT_EQ(before + after, 0);
    // The callbacks belong to Generate on the interface. Code that listens for them misses levels
    // built by calling GenerateLevel directly.
    core::IGenerationManager& generic = manager;
    generic.Generate();
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

TEST_F(LevelAssemblyTest, NoLevelsToChooseFromFails) {
    auto& manager = MakeManager({});
    // An empty list is accepted while the manager is set up and fails only when a template is
    // asked for.
    EXPECT_THROW(manager.GetTemplate(1), engine::IndexOutOfRange);
}

}  // namespace
