/*
 * Checks the ordered list of objects kept by DefaultCollector and the destruction that comes with
 * removing entries. Clearing changes the list at once, but the objects die only when the frame
 * ends, so the tests step a frame before checking that they are gone. Entries are handles: an
 * object destroyed by other means leaves an empty entry behind and the list keeps its size.
 */
#include "game/generation/DefaultCollector.h"
#include "support/TestWorld.h"

using Devavuzavez::Core::DefaultCollector;

namespace {

class CollectorTest : public TestWorld {
protected:
    DefaultCollector& collector = Make("Collector").AddComponent<DefaultCollector>();
    engine::SceneObject& a = Make("A");
    engine::SceneObject& b = Make("B");
    engine::SceneObject& c = Make("C");
    // Handles report destruction by turning false, while the references above would dangle. They
    // are built from a, b and c, so they must be declared after them.
    engine::Handle<engine::SceneObject> ha{a}, hb{b}, hc{c};

    void CollectAll() {
        collector.Collect(a);
        collector.Collect(b);
        collector.Collect(c);
    }
};

TEST_F(CollectorTest, EmptyCollectorHasNoEntitiesAndItsClearsDoNothing) {
    EXPECT_EQ(collector.FirstCollectedEntity(), nullptr);
    EXPECT_EQ(collector.LastCollectedEntity(), nullptr);
    collector.ClearFirst();
    collector.ClearLast();
    collector.Clear();
    EXPECT_TRUE(collector.Collection().empty());
}

TEST_F(CollectorTest, KeepsGenerationOrder) {
    CollectAll();
    ASSERT_EQ(collector.Collection().size(), 3u);
    EXPECT_EQ(collector.FirstCollectedEntity(), &a);
    EXPECT_EQ(collector.LastCollectedEntity(), &c);
}

// From a, b, c only b is left, and both removed ends are destroyed.
TEST_F(CollectorTest, ClearFirstAndLastDestroyTheEnds) {
    CollectAll();
    collector.ClearFirst();
    collector.ClearLast();
    ASSERT_EQ(collector.Collection().size(), 1u);
    EXPECT_EQ(collector.FirstCollectedEntity(), &b);
    Frames(1);
    EXPECT_FALSE(ha);
    EXPECT_TRUE(hb);
    EXPECT_FALSE(hc);
}

TEST_F(CollectorTest, ClearEmptiesAtOnceAndDestroysAtTheEndOfTheFrame) {
    CollectAll();
    collector.Clear();
    EXPECT_TRUE(collector.Collection().empty());
    EXPECT_TRUE(ha);  // still readable until the frame ends
    Frames(1);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hc);
}

// The list a, b, a becomes b, a: only the first match is removed. The object itself is still
// destroyed, so after the frame the remaining entry is empty, the size stays 2 and the last entity
// reads as null.
TEST_F(CollectorTest, ClearingTwiceCollectedObjectRemovesOneEntry) {
    collector.Collect(a);
    collector.Collect(b);
    collector.Collect(a);
    collector.Clear(&a);
    ASSERT_EQ(collector.Collection().size(), 2u);
    EXPECT_EQ(collector.Collection()[0].Get(), &b);
    Frames(1);
    EXPECT_FALSE(ha);
    EXPECT_EQ(collector.Collection().size(), 2u);
    EXPECT_EQ(collector.LastCollectedEntity(), nullptr);  // the other entry reads as none
}

TEST_F(CollectorTest, ClearingAnObjectNotInTheListLeavesItAlive) {
    collector.Collect(a);
    // Only objects found in the list are destroyed, so a stray call cannot delete something the
    // collector does not hold.
    collector.Clear(&b);
    Frames(1);
    EXPECT_TRUE(hb);
    EXPECT_EQ(collector.Collection().size(), 1u);
}

TEST_F(CollectorTest, ClearingSomethingThatIsNotASceneObjectFails) {
    collector.Collect(a);
    // Clear also accepts pointers to other engine objects, so the wrong type shows up only at run
    // time. The exception must leave both the list and the object untouched.
    EXPECT_THROW(collector.Clear(&a.GetTransform()), engine::InvalidCast);
    Frames(1);
    EXPECT_TRUE(ha);
    EXPECT_EQ(collector.Collection().size(), 1u);
}

TEST_F(CollectorTest, ObjectDestroyedElsewhereStaysListedAsNone) {
    CollectAll();
    world.Destroy(b);
    Frames(1);
    ASSERT_EQ(collector.Collection().size(), 3u);
    // Index 1 was b. The gap is kept, so the neighbours do not move.
    EXPECT_FALSE(collector.Collection()[1]);
    collector.Clear();  // skips what is already gone
    Frames(1);
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hc);
}

}  // namespace
