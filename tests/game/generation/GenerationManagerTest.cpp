/*
 * Tests the generation manager together with the real provider, generator, collector and
 * modifiers. Chain builds them on one inactive object, a test may add modifiers, and Wake then
 * activates it. The first generation initialises the parts; after that each piece is placed at the
 * end point, which moves on, and is recorded in the collector. The tests read the result from the
 * collected names, the piece positions and the end point. Some run frames, because destruction,
 * delayed clearing and the endless and amount modifiers need them.
 */
#include "GenerationFixtures.h"
#include "game/effects/CameraTarget.h"
#include "game/generation/AmountGenerationModifier.h"
#include "game/generation/DefaultProvider.h"
#include "game/generation/EndlessGenerationManagerModifier.h"
#include "game/generation/GenerationManager.h"
#include "game/generation/ObjectGenerationManagerModifier.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"

#include <set>
#include <string>
#include <vector>

namespace core = Devavuzavez::Core;
using core::SceneTemplate;

namespace {

// A default manager on an inactive object, so that modifiers can be added before it wakes.
class GenerationManagerTest : public GenerationTest {
protected:
    GenerationManagerTest() {
        straight = Load("pieces/straight_30.json");
        flat = Load("pieces/flat.json");
        finish = Load("pieces/finish_line.json");
        // The clock is static and one test replaces it, so it is set again here for each test to
        // keep random choices repeatable.
        core::DefaultProvider::ClockMilliseconds = [] { return 123; };
    }

    // Points the fixture's fields at the parts of the newest chain. A second call leaves the
    // earlier track in the world but no longer reachable through them.
    engine::SceneObject& Chain(std::vector<SceneTemplate> pieces, const char* name = "Track") {
        engine::SceneObject& object = Make(name);
        object.SetActive(false);
        provider = &object.AddComponent<core::DefaultProvider>();
        provider->Pieces() = std::move(pieces);
        collector = &object.AddComponent<core::DefaultCollector>();
        generator = &object.AddComponent<core::DefaultGenerator>();
        generator->SetCollector(collector);
        manager = &object.AddComponent<core::GenerationManager<>>();
        manager->SetProvider(provider);
        manager->SetFinishTemplate(finish);
        return object;
    }
    void Wake(engine::SceneObject& object) { object.SetActive(true); }

    std::vector<std::string> CollectedNames() const {
        std::vector<std::string> names;
        for (const auto& entity : collector->Collection()) {
            // An entry may outlive its object, so a dead handle becomes a word instead of being
            // dereferenced.
            names.push_back(entity ? entity->Name() : "none");
        }
        return names;
    }

    // The camera follows `followed`; the endless and distance modifiers measure from it.
    engine::Transform& Follow(glm::vec3 at) {
        engine::SceneObject& followed = Make("Player");
        followed.GetTransform().SetPosition(at);
        Make("Camera Target").AddComponent<core::CameraTarget>().Target = &followed.GetTransform();
        return followed.GetTransform();
    }

    SceneTemplate straight, flat, finish;
    // These four are not owned and stay null until Chain is called.
    core::DefaultProvider* provider = nullptr;
    core::DefaultCollector* collector = nullptr;
    core::DefaultGenerator* generator = nullptr;
    core::GenerationManager<>* manager = nullptr;
};

TEST_F(GenerationManagerTest, PiecesChainEndToEndUnderTheRoot) {
    engine::SceneObject& track = Chain({straight});
    track.GetTransform().SetPosition({2, 0, 0});
    Wake(track);
    // Waking alone initialises nothing; the first generation does.
    EXPECT_FALSE(manager->IsInitialized());
    manager->Generate(3);
    EXPECT_TRUE(manager->IsInitialized());
    ASSERT_EQ(collector->Collection().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        engine::SceneObject* piece = collector->Collection()[i].Get();
        EXPECT_EQ(piece->GetTransform().Parent(), manager->Root());
        // A straight is 30 long, so the pieces start at z 0, 30 and 60 and the end point comes to
        // 90. The x of 2 comes from the track's own position.
        ExpectAt(piece->GetTransform(), {2, 0, 30.0f * static_cast<float>(i)});
    }
    ExpectAt(manager->EndPoint(), {2, 0, 90});
}

TEST_F(GenerationManagerTest, GeneratingNothingRaisesNothing) {
    engine::SceneObject& track = Chain({straight});
    Wake(track);
    int callbacks = 0;
    manager->OnBeforeGenerate.Add([&] { ++callbacks; });
    manager->OnGenerate.Add([&](engine::SceneObject*) { ++callbacks; });
    // Zero and negative quantities are accepted and do nothing, not even the initialisation.
    manager->Generate(0);
    manager->Generate(-3);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(manager->IsInitialized());
    EXPECT_TRUE(collector->Collection().empty());
}

TEST_F(GenerationManagerTest, CallbacksComeBeforeAndAfterEachGeneration) {
    engine::SceneObject& track = Chain({straight});
    Wake(track);
    std::vector<std::string> calls;
    manager->OnBeforeGenerate.Add([&] { calls.push_back("before"); });
    manager->OnGenerate.Add([&](engine::SceneObject* piece) { calls.push_back(piece->Name()); });
    manager->Generate(2);
    // Asking for two pieces raises the pair of callbacks for each piece, not once for the whole
    // call.
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "Straight", "before", "Straight"}));
}

TEST_F(GenerationManagerTest, FinishAsTheFirstGenerationInitialisesFirst) {
    engine::SceneObject& track = Chain({straight});
    Wake(track);
    engine::SceneObject* finishLine = manager->GenerateFinish();
    ASSERT_NE(finishLine, nullptr);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(finishLine->Name(), "Finish Line");
    // The positioner exists although no ordinary piece was generated, so the finish goes through
    // the same initialisation.
    ASSERT_NE(generator->Positioner(), nullptr);
    EXPECT_EQ(CollectedNames(), (std::vector<std::string>{"Finish Line"}));
}

TEST_F(GenerationManagerTest, GeneratingFromNoTemplateFailsAndLeavesNoTrace) {
    engine::SceneObject& track = Chain({straight});
    Wake(track);
    int generated = 0;
    manager->OnGenerate.Add([&](engine::SceneObject*) { ++generated; });
    EXPECT_THROW(manager->Generate(SceneTemplate{}), engine::Argument);
    EXPECT_EQ(generated, 0);
    // The failure must come before the collector or the OnGenerate listeners hear of a piece.
    EXPECT_TRUE(collector->Collection().empty());
}

TEST_F(GenerationManagerTest, StartObjectComesFirstAndOnlyOnce) {
    engine::SceneObject& track = Chain({straight});
    auto& start = track.AddComponent<core::StartObjectGenerationManagerModifier>();
    // The finish line serves as the start object here. It is 10 long, which puts the first
    // straight at z 10.
    start.SetTemplate(finish);
    Wake(track);
    manager->Generate(2);
    EXPECT_EQ(CollectedNames(), (std::vector<std::string>{"Finish Line", "Straight", "Straight"}));
    manager->Generate();
    // Two straights plus the start object make three, and one more makes four; a repeated start
    // object would make five.
    EXPECT_EQ(collector->Collection().size(), 4u);
    ExpectAt(collector->Collection()[1]->GetTransform(), {0, 0, 10});  // after the start object
}

TEST_F(GenerationManagerTest, FinishObjectStopsEndlessGeneration) {
    engine::SceneObject& track = Chain({straight});
    auto& endless = track.AddComponent<core::EndlessGenerationManagerModifier>();
    auto& finishModifier = track.AddComponent<core::FinishObjectGenerationManagerModifier>();
    finishModifier.SetTemplate(finish);
    Wake(track);
    finishModifier.Generate();
    // Generating the finish switches the endless modifier off, so no pieces can follow the finish
    // line.
    EXPECT_FALSE(endless.Enabled());
    ASSERT_NE(finishModifier.GeneratedObject(), nullptr);
    // Clearing through the modifier also takes the finish out of the collector, not just out of
    // the modifier.
    finishModifier.Clear();
    EXPECT_TRUE(collector->Collection().empty());
}

TEST_F(GenerationManagerTest, AmountModifierBuildsEachLevelAndRestartsTheChain) {
    auto& levels = Make("LevelManager").AddComponent<core::LevelManager>();
    engine::SceneObject& track = Chain({straight});
    auto& amount = track.AddComponent<core::AmountGenerationModifier>();
    // Three pieces and the finish line make four objects for each level.
    amount.NumberOfTemplates = 3;
    Wake(track);
    Frames(1);  // level initialisation, then the modifier's first frame
    EXPECT_EQ(CollectedNames(),
              (std::vector<std::string>{"Straight", "Straight", "Straight", "Finish Line"}));
    // Handles are kept because they read as false once their object is destroyed, which raw
    // pointers could not tell.
    std::vector<engine::Handle<engine::SceneObject>> firstLevel(collector->Collection().begin(),
                                                                collector->Collection().end());
    levels.StartLevel();
    levels.WinLevel();
    levels.CompleteLevel();
    // Four and not eight: the old level has already left the collector, though its objects may
    // last until the frame ends.
    EXPECT_EQ(collector->Collection().size(), 4u);  // the next level, built at once
    Frames(1);
    for (const auto& piece : firstLevel) {
        EXPECT_FALSE(piece);
    }
    // The chain starts again at the generator.
    ExpectAt(collector->Collection()[0]->GetTransform(), {0, 0, 0});
}

TEST_F(GenerationManagerTest, EndlessGenerationFillsTheLookAheadInOneFrame) {
    Follow({0, 0, 0});
    engine::SceneObject& track = Chain({straight});
    auto& endless = track.AddComponent<core::EndlessGenerationManagerModifier>();
    // Three pieces reach only 90, short of 100, so a fourth is laid and the end point goes past
    // the look-ahead.
    endless._distance = 100.0f;
    Wake(track);
    Frames(1);
    ASSERT_EQ(collector->Collection().size(), 4u);  // end point at 30, 60, 90, 120
    ExpectAt(manager->EndPoint(), {0, 0, 120});
    Frames(1);
    // The followed object has not moved, so the second frame has nothing to add.
    EXPECT_EQ(collector->Collection().size(), 4u);
}

TEST_F(GenerationManagerTest, ChainContinuesThroughTheEndPointAfterTrimming) {
    engine::SceneObject& track = Chain({straight});
    Wake(track);
    manager->Generate(3);
    // Removing the last pieces does not pull the end point back. One piece remains at z 0, the end
    // point stays at 90, and the next piece lands there, leaving a gap.
    manager->ClearLast();
    manager->ClearLast();
    Frames(1);
    manager->Generate();
    ASSERT_EQ(collector->Collection().size(), 2u);
    ExpectAt(collector->Collection()[1]->GetTransform(), {0, 0, 90});
}

TEST_F(GenerationManagerTest, DelayedClearRunsAfterGameTime) {
    engine::SceneObject& track = Chain({straight});
    Wake(track);
    manager->Generate(2);
    engine::Handle<engine::SceneObject> piece = collector->Collection()[0];
    // The piece must survive 10 frames and be gone after 20, which fits a frame step between about
    // 0.0125 and 0.025 seconds.
    manager->Clear(0.25f);
    Frames(10);
    EXPECT_TRUE(piece);
    Frames(10);
    EXPECT_FALSE(piece);
}

TEST_F(GenerationManagerTest, ResetReplaysTheCachedChain) {
    engine::SceneObject& track = Chain({straight, flat, finish});
    Wake(track);
    manager->Generate(3);
    const std::vector<std::string> first = CollectedNames();
    // With three templates the first three positions use each one once, so the names all differ.
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
    manager->Clear();
    // Clear removes the pieces, while this restarts the positions. The provider then answers from
    // its remembered choices, so the same names return.
    manager->ResetGeneration();
    manager->Generate(3);
    EXPECT_EQ(CollectedNames(), first);
}

TEST_F(GenerationManagerTest, KeepSameLevelsSeedsFromTheLevelOfTheEnclosingPiece) {
    std::vector<std::string> sequences;
    for (int run = 0; run < 2; ++run) {
        // The clock reads 100 in the first run and 500 in the second, so equal sequences can't
        // come from an equal time.
        core::DefaultProvider::ClockMilliseconds = [run] { return 100 + run * 400; };
        engine::SceneObject& level = Make("Level Piece");
        level.AddComponent<core::LevelInfo>().SetLevel(7);
        engine::SceneObject& track = Chain({straight, flat, finish});
        // The track has to sit under the level piece before it generates, because the level number
        // 7 is looked up there.
        track.GetTransform().SetParent(&level.GetTransform());
        provider->KeepSameLevels = true;
        Wake(track);
        // Eight pieces go beyond the first pass of three, so the later random choices are compared
        // as well.
        manager->Generate(8);
        std::string sequence;
        for (const std::string& name : CollectedNames()) {
            sequence += name + ",";
        }
        sequences.push_back(sequence);
    }
    EXPECT_EQ(sequences[0], sequences[1]);
}

TEST_F(GenerationManagerTest, ANewLevelNumberRestartsTheChoiceWithItsOwnSeed) {
    auto& levels = Make("LevelManager").AddComponent<core::LevelManager>();
    engine::SceneObject& track = Chain({straight, flat, finish});
    provider->KeepSameLevels = true;
    Wake(track);
    auto chainOf = [&](int level) {
        levels.SetLevel(level);  // empties the cache and reseeds from the new number
        manager->Clear();
        manager->ResetGeneration();
        manager->Generate(6);
        std::string names;
        for (const std::string& name : CollectedNames()) {
            names += name + ",";
        }
        return names;
    };
    manager->Generate();  // initialises the provider, which then follows the level number
    std::vector<std::string> chains;
    for (int level = 1; level <= 6; ++level) {
        chains.push_back(chainOf(level));
    }
    // Going back to an earlier level must rebuild its chain; level 3 is stored at index 2.
    EXPECT_EQ(chainOf(3), chains[2]);
    EXPECT_EQ(chainOf(1), chains[0]);
    // Two levels may happen to give the same chain, so only some difference among the six is
    // required.
    EXPECT_GT(std::set<std::string>(chains.begin(), chains.end()).size(), 1u);
}

TEST_F(GenerationManagerTest, DefaultSelectorOnlyChoosesForADefaultProvider) {
    auto& other = Make("Other").AddComponent<core::ObjectProvider>();
    core::DefaultProvider::Selector selector;
    // Initialize accepts the more general provider type, so the mismatch shows only when the cast
    // to DefaultProvider fails at run time.
    EXPECT_THROW(selector.Initialize(other), engine::InvalidCast);
}

TEST_F(GenerationManagerTest, NoPiecesToChooseFromFails) {
    engine::SceneObject& track = Chain({});
    Wake(track);
    // Waking with an empty list is fine; the error comes with the first choice of a piece.
    EXPECT_THROW(manager->Generate(), engine::IndexOutOfRange);
}

}  // namespace
