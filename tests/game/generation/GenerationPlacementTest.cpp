/*
 * Checks where pieces land when a generator's positioner chains each one onto the piece before it.
 * The tests build pieces by hand, pass them to Place with the generator and its last generated
 * entity, and compare world positions. Place itself records the piece as the last generated one,
 * so consecutive calls form a chain without Generate. The level generator leaves its first piece
 * where it stands, while the default generator pulls it to its own start.
 */
#include "game/generation/DefaultGenerator.h"
#include "game/generation/DoublePointIntervalComponent.h"
#include "game/generation/LevelGenerator.h"
#include "support/TestWorld.h"

namespace core = Devavuzavez::Core;

namespace {

// A piece along +z: its root, a beginning `back` units behind it and an ending `ahead` units
// in front.
class PlacementTest : public TestWorld {
protected:
    // Both points are children of the root, so they move with it when the piece is placed. With
    // `back` 2 and `ahead` 40 and the root at z 3, they stand at z 1 and 43.
    engine::SceneObject& Piece(const char* name, glm::vec3 at, float back, float ahead) {
        engine::SceneObject& piece = Make(name);
        piece.GetTransform().SetPosition(at);
        Make("Beginning", &piece.GetTransform()).GetTransform().SetLocalPosition({0, 0, -back});
        Make("Ending", &piece.GetTransform()).GetTransform().SetLocalPosition({0, 0, ahead});
        return piece;
    }
    static void ExpectAt(const engine::Transform& transform, glm::vec3 expected) {
        const glm::vec3 actual = transform.Position();
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }
};

TEST_F(PlacementTest, FirstLevelStaysWhereItsTemplatePutsItAndTheNextBeginsAtItsEnd) {
    auto& generator = Make("Levels").AddComponent<core::LevelGenerator>();
    generator.Initialize();
    core::LevelPositioner& positioner = *generator.Positioner();

    engine::SceneObject& first = Piece("First", {5, 0, 3}, 2, 40);
    const glm::vec3 placed = positioner.Place({generator, first, generator.LastGeneratedEntity()});
    EXPECT_EQ(placed, glm::vec3(0.0f));
    ExpectAt(first.GetTransform(), {5, 0, 3});

    engine::SceneObject& second = Piece("Second", {0, 0, 0}, 2, 40);
    positioner.Place({generator, second, generator.LastGeneratedEntity()});
    // Its beginning on the first level's ending (5, 0, 43).
    ExpectAt(*second.GetTransform().Find("Beginning"), {5, 0, 43});
    // The beginning lies 2 behind the root, so the root ends at 43 + 2 = 45.
    ExpectAt(second.GetTransform(), {5, 0, 45});
}

// With neither child present the root serves as both ends, so the second piece lands exactly on
// the first.
TEST_F(PlacementTest, TemplatesWithoutPointsArePlacedRootOnRoot) {
    auto& generator = Make("Levels").AddComponent<core::LevelGenerator>();
    generator.Initialize();
    engine::SceneObject& first = Make("First");
    first.GetTransform().SetPosition({1, 2, 3});
    engine::SceneObject& second = Make("Second");
    generator.Positioner()->Place({generator, first, generator.LastGeneratedEntity()});
    generator.Positioner()->Place({generator, second, generator.LastGeneratedEntity()});
    ExpectAt(second.GetTransform(), {1, 2, 3});
}

TEST_F(PlacementTest, HandSetIntervalIsUsedUnchanged) {
    auto& generator = Make("Levels").AddComponent<core::LevelGenerator>();
    generator.Initialize();
    engine::SceneObject& first = Piece("First", {0, 0, 0}, 0, 10);
    // The hand-set ending is not the child named "Ending".
    engine::Transform& custom = Make("Exit", &first.GetTransform()).GetTransform();
    custom.SetLocalPosition({3, 0, 25});
    // Set before the first Place call, this ending takes precedence over the child at z 10. The
    // next piece begins at its own root, so that root lands on (3, 0, 25).
    first.AddComponent<core::DoublePointIntervalComponent>().SetInterval(
        core::DoublePointInterval(&first.GetTransform(), &first.GetTransform(), &custom));
    engine::SceneObject& second = Piece("Second", {0, 0, 0}, 0, 10);
    generator.Positioner()->Place({generator, first, generator.LastGeneratedEntity()});
    generator.Positioner()->Place({generator, second, generator.LastGeneratedEntity()});
    ExpectAt(second.GetTransform(), {3, 0, 25});
}

TEST_F(PlacementTest, DefaultGeneratorMakesItsRootAndEndPoint) {
    engine::SceneObject& owner = Make("Track");
    owner.GetTransform().SetPosition({0, 0, 7});
    auto& generator = owner.AddComponent<core::DefaultGenerator>();
    // The root exists as soon as the component is added; Initialize has not been called yet.
    ASSERT_NE(generator.Root(), nullptr);
    EXPECT_EQ(generator.Root()->GetSceneObject().Name(), "[Root] Track");
    EXPECT_EQ(generator.Root()->Parent(), nullptr);
    ExpectAt(*generator.Root(), {0, 0, 7});
    EXPECT_EQ(generator.EndPoint().GetSceneObject().Name(), "[End Point] Track");
}

TEST_F(PlacementTest, DefaultChainStartsAtTheGeneratorAndFollowsEachEnding) {
    engine::SceneObject& owner = Make("Track");
    owner.GetTransform().SetPosition({0, 0, 7});
    auto& generator = owner.AddComponent<core::DefaultGenerator>();
    generator.Initialize();
    engine::SceneObject& a = Piece("A", {9, 9, 9}, 1, 29);
    // The piece's own (9, 9, 9) is discarded. Its beginning goes to z 7, which puts the root at 8
    // and the ending at 8 + 29 = 37, where B then begins.
    generator.Positioner()->Place({generator, a, generator.LastGeneratedEntity()});
    ExpectAt(*a.GetTransform().Find("Beginning"), {0, 0, 7});
    engine::SceneObject& b = Piece("B", {0, 0, 0}, 1, 29);
    generator.Positioner()->Place({generator, b, generator.LastGeneratedEntity()});
    ExpectAt(*b.GetTransform().Find("Beginning"), {0, 0, 37});
}

TEST_F(PlacementTest, DefaultChainContinuesFromTheEndPointWhenThePreviousPieceIsGone) {
    auto& generator = Make("Track").AddComponent<core::DefaultGenerator>();
    generator.Initialize();
    engine::SceneObject& a = Piece("A", {0, 0, 0}, 0, 30);
    generator.Positioner()->Place({generator, a, generator.LastGeneratedEntity()});
    generator.EndPoint().SetPosition({0, 0, 30});  // what Generate does after placing
    // Taken before the destruction, so Place receives a previous piece that no longer exists and
    // has to continue from the end point at z 30.
    const auto previous = generator.LastGeneratedEntity();
    world.Destroy(a);
    Frames(1);
    engine::SceneObject& b = Piece("B", {0, 0, 0}, 0, 30);
    generator.Positioner()->Place({generator, b, previous});
    ExpectAt(b.GetTransform(), {0, 0, 30});
}

TEST_F(PlacementTest, DefaultResetPositionForgetsTheChain) {
    engine::SceneObject& owner = Make("Track");
    owner.GetTransform().SetPosition({4, 0, 0});
    auto& generator = owner.AddComponent<core::DefaultGenerator>();
    generator.Initialize();
    engine::SceneObject& a = Piece("A", {0, 0, 0}, 0, 30);
    generator.Positioner()->Place({generator, a, generator.LastGeneratedEntity()});
    generator.ResetPosition();
    EXPECT_FALSE(generator.LastGeneratedEntity());
    // The end point returns to the world origin, yet the next piece starts at the generator's x 4:
    // without a previous entity the chain begins at the generator and not at the end point.
    ExpectAt(generator.EndPoint(), {0, 0, 0});
    engine::SceneObject& b = Piece("B", {0, 0, 0}, 0, 30);
    generator.Positioner()->Place({generator, b, generator.LastGeneratedEntity()});
    ExpectAt(b.GetTransform(), {4, 0, 0});
}

}  // namespace
