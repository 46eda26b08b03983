/*
 * Tests the modifiers that extend, trim or clear a chain of pieces, using a simple manager in
 * place of the real one. Chain builds the manager and its collector on an inactive track, the test
 * adds a modifier and activates the track, and frames then let the modifier act. The endless
 * modifier compares the end point with the followed player, and the trimming ones remove from the
 * front of the collector's list, by count or by distance. Piece length is a plain number, so the
 * expected counts can be worked out by hand.
 */
#include "game/effects/CameraTarget.h"
#include "game/generation/CountBasedCollectorModifier.h"
#include "game/generation/DefaultCollector.h"
#include "game/generation/DestructionGenerationManagerModifier.h"
#include "game/generation/DistanceBasedCollectorModifier.h"
#include "game/generation/EndlessGenerationManagerModifier.h"
#include "game/generation/IGenerationManager.h"
#include "support/TestWorld.h"

#include <vector>

namespace core = Devavuzavez::Core;

namespace {

// A manager that lays plain pieces of a fixed length along +z and collects them.
class StepManager : public engine::Component, public core::IGenerationManager {
public:
    // Runs when the track is activated, so the collector and end point are not available before
    // that.
    void Awake() override {
        collector = GetComponent<core::DefaultCollector>();
        endPoint = &GetWorld().CreateObject("End").GetTransform();
    }
    void Generate() override {
        OnBeforeGenerate.Invoke();
        engine::SceneObject& piece = GetWorld().CreateObject("Piece");
        // The piece takes the current end point before that point moves on. With length 30 the
        // pieces start at 0, 30 and 60.
        piece.GetTransform().SetPosition(endPoint->Position());
        endPoint->Translate({0, 0, length}, engine::Space::World);
        collector->Collect(piece);
        ++generated;
    }
    void Generate(int quantity) override {
        for (int i = 0; i < quantity; ++i) {
            Generate();
        }
    }
    engine::SceneObject* Generate(const core::SceneTemplate&) override { return nullptr; }
    core::Collector* BaseCollector() const override { return collector.Get(); }
    void Clear() override { collector->Clear(); }
    // Delayed clearing does nothing in this manager.
    void Clear(float) override {}
    void Clear(engine::EngineObject* object) override { collector->Clear(object); }
    engine::SceneObject& Self() override { return GetSceneObject(); }
    engine::Transform& EndPoint() override { return *endPoint; }

    float length = 30.0f;
    // Counts the pieces laid through Generate and is not lowered by clearing, so trimming can't
    // hide extra generations.
    int generated = 0;
    engine::Handle<core::DefaultCollector> collector;
    engine::Handle<engine::Transform> endPoint;
};

class ModifierTest : public TestWorld {
protected:
    // The camera follows a player at `at`; the modifiers measure from the player.
    engine::Transform& Follow(glm::vec3 at) {
        engine::SceneObject& player = Make("Player");
        player.GetTransform().SetPosition(at);
        Make("Camera Target").AddComponent<core::CameraTarget>().Target = &player.GetTransform();
        return player.GetTransform();
    }
    // Manager and collector on one object; modifiers are added while it is inactive.
    engine::SceneObject& Chain(float length) {
        engine::SceneObject& object = Make("Track");
        object.SetActive(false);
        object.AddComponent<core::DefaultCollector>();
        manager = &object.AddComponent<StepManager>();
        manager->length = length;
        return object;
    }
    // Needs an active track, as the manager finds its collector only in Awake.
    const core::Collector::Entities& Collected() const { return manager->collector->Collection(); }

    StepManager* manager = nullptr;
};

TEST_F(ModifierTest, EndlessGenerationFillsTheLookAheadInTheFirstFrame) {
    Follow({0, 0, 0});
    engine::SceneObject& track = Chain(30.0f);
    track.AddComponent<core::EndlessGenerationManagerModifier>()._distance = 100.0f;
    track.SetActive(true);
    Frames(1);
    EXPECT_EQ(manager->generated, 4);  // end point at 30, 60, 90, 120
    Frames(5);
    // The end point at 120 already lies beyond the look-ahead of 100, so further frames add
    // nothing while the player stands still.
    EXPECT_EQ(manager->generated, 4);
}

TEST_F(ModifierTest, EndlessGenerationKeepsAheadOfTheTarget) {
    engine::Transform& player = Follow({0, 0, 0});
    engine::SceneObject& track = Chain(30.0f);
    track.AddComponent<core::EndlessGenerationManagerModifier>();
    track.SetActive(true);
    Frames(1);
    // The first frame ends at 120, which is only 70 ahead of the player now. One more piece gives
    // 150, and being exactly 100 ahead is enough to stop.
    player.SetPosition({0, 0, 50});
    Frames(1);
    EXPECT_EQ(manager->generated, 5);  // end point at 150, exactly the look-ahead away
}

TEST_F(ModifierTest, EndlessGenerationOfPiecesThatDoNotAdvanceStillEndsTheFrame) {
    Follow({0, 0, 0});
    // Pieces of length 0 never bring the end point closer to the goal, so filling the look-ahead
    // has to be given up after one piece.
    engine::SceneObject& track = Chain(0.0f);
    track.AddComponent<core::EndlessGenerationManagerModifier>();
    track.SetActive(true);
    Frames(3);
    EXPECT_EQ(manager->generated, 3);  // one per frame: the end point did not move
    EXPECT_TRUE(log.Contains("did not move the end point"));
}

TEST_F(ModifierTest, EndlessGenerationHasABoundPerFrame) {
    Follow({0, 0, 0});
    engine::SceneObject& track = Chain(0.01f);  // advances, but far too little
    auto& endless = track.AddComponent<core::EndlessGenerationManagerModifier>();
    // At 0.01 a piece, reaching 1000 would take 100000 pieces, so the frame ends at the limit
    // instead.
    endless._distance = 1000.0f;
    track.SetActive(true);
    Frames(1);
    EXPECT_EQ(manager->generated,
              core::EndlessGenerationManagerModifier::_MAX_GENERATIONS_PER_FRAME);
}

TEST_F(ModifierTest, EndlessGenerationWaitsForACameraTargetAndStopsWhenDisabled) {
    engine::SceneObject& track = Chain(30.0f);
    auto& endless = track.AddComponent<core::EndlessGenerationManagerModifier>();
    track.SetActive(true);
    Frames(2);
    // Without a camera target there is nothing to measure from, and the modifier waits without
    // failing.
    EXPECT_EQ(manager->generated, 0);
    engine::Transform& player = Follow({0, 0, 0});
    Frames(1);
    EXPECT_EQ(manager->generated, 4);
    endless.SetEnabled(false);  // what the finish object modifier does
    // Far enough to call for many more pieces if the modifier were still enabled.
    player.SetPosition({0, 0, 1000});
    Frames(1);
    EXPECT_EQ(manager->generated, 4);
}

TEST_F(ModifierTest, DistanceWritesAreClampedButSceneValuesAreNot) {
    engine::SceneObject& track = Chain(30.0f);
    auto& endless = track.AddComponent<core::EndlessGenerationManagerModifier>();
    auto& trimming = track.AddComponent<core::DistanceBasedCollectorModifier>();
    // Each pair is the value written and the value expected back. The setters keep it between 0
    // and 10000, so 20000 becomes 10000 and -5 becomes 0.
    const float cases[][2] = {{20000.0f, 10000.0f}, {-5.0f, 0.0f}, {250.0f, 250.0f}};
    for (const auto& c : cases) {
        endless.SetDistance(c[0]);
        trimming.SetDistance(c[0]);
        EXPECT_FLOAT_EQ(endless.Distance(), c[1]);
        EXPECT_FLOAT_EQ(trimming.Distance(), c[1]);
    }
    // Writing the field directly, as these tests do in place of scene data, skips the clamping,
    // and the getter does not clamp either.
    endless._distance = 20000.0f;
    EXPECT_FLOAT_EQ(endless.Distance(), 20000.0f);
}

TEST_F(ModifierTest, CountTrimmingRemovesTheOldestInOneFrame) {
    engine::SceneObject& track = Chain(30.0f);
    auto& trimming = track.AddComponent<core::CountBasedCollectorModifier>();
    track.SetActive(true);
    manager->Generate(35);
    // Copied before trimming, because the collector's own list shrinks during the frame.
    const std::vector<engine::Handle<engine::SceneObject>> all(Collected().begin(),
                                                               Collected().end());
    EXPECT_EQ(trimming._maxCount, 30);
    Frames(1);
    ASSERT_EQ(Collected().size(), 30u);
    // With 35 pieces and a limit of 30, the five oldest go in one frame, so the piece at index 5
    // becomes the first.
    EXPECT_EQ(Collected().front().Get(), all[5].Get());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(static_cast<bool>(all[i]), i >= 5) << "object " << i;
    }
}

TEST_F(ModifierTest, DistanceTrimmingStopsAtTheFirstObjectWithinReach) {
    Follow({0, 0, 100});
    engine::SceneObject& track = Chain(30.0f);
    track.AddComponent<core::DistanceBasedCollectorModifier>()._distance = 40.0f;
    track.SetActive(true);
    // Seen from the player at 100 with a reach of 40, the pieces at 0 and 30 are 100 and 70 away
    // and are removed. The one at 60 is exactly 40 away, which still counts as within reach, and
    // trimming stops there.
    manager->Generate(5);  // at 0, 30, 60, 90, 120
    // A far object later in the list stays.
    Collected()[4]->GetTransform().SetPosition({0, 0, 500});
    Frames(1);
    ASSERT_EQ(Collected().size(), 3u);
    EXPECT_FLOAT_EQ(Collected()[0]->GetTransform().Position().z, 60.0f);
    EXPECT_FLOAT_EQ(Collected()[2]->GetTransform().Position().z, 500.0f);
}

TEST_F(ModifierTest, DistanceTrimmingStopsAtAnObjectDestroyedElsewhere) {
    Follow({0, 0, 1000});
    engine::SceneObject& track = Chain(30.0f);
    auto& trimming = track.AddComponent<core::DistanceBasedCollectorModifier>();
    // Kept off while the first object is destroyed, so that trimming does not remove the pieces
    // before the entry has gone dead.
    trimming.SetEnabled(false);
    track.SetActive(true);
    manager->Generate(3);
    world.Destroy(*Collected()[0].Get());
    Frames(1);  // gone at the end of the frame: the first entry now reads as none
    trimming.SetEnabled(true);
    Frames(1);
    // A dead entry has no position to measure, so trimming stops at it. The entry itself stays in
    // the list, and so do the two live pieces behind it.
    EXPECT_EQ(Collected().size(), 3u);
    EXPECT_FALSE(Collected()[0]);
}

TEST_F(ModifierTest, DestructionModifierClearsTheManager) {
    engine::SceneObject& track = Chain(30.0f);
    auto& destruction = track.AddComponent<core::DestructionGenerationManagerModifier>();
    track.SetActive(true);
    manager->Generate(2);
    const std::vector<engine::Handle<engine::SceneObject>> pieces(Collected().begin(),
                                                                  Collected().end());
    // Only the modifier component is destroyed. The track with its manager and collector stays, so
    // the list can still be read.
    world.Destroy(destruction);
    Frames(2);
    EXPECT_TRUE(Collected().empty());
    for (const auto& piece : pieces) {
        EXPECT_FALSE(piece);
    }
}

TEST_F(ModifierTest, DestructionModifierWithoutClearLeavesThePieces) {
    engine::SceneObject& track = Chain(30.0f);
    auto& destruction = track.AddComponent<core::DestructionGenerationManagerModifier>();
    // Turns off the clearing that otherwise happens when the modifier is destroyed.
    destruction._clear = false;
    track.SetActive(true);
    manager->Generate(2);
    world.Destroy(destruction);
    Frames(2);
    EXPECT_EQ(Collected().size(), 2u);
    // The entry count alone would not show a destroyed piece, so the handle is checked too.
    EXPECT_TRUE(Collected()[0]);
}

}  // namespace
