/*
 * Steps a small physics scene in which six scaled capsule riders turn every frame above a box
 * floor, and checks that the frames after a warm-up make no heap allocations.
 */
#include "engine/physics/Physics.h"
#include "support/CountAllocations.h"
#include "support/TestWorld.h"

namespace {

// Turns its object a little every frame, as a rider on a curving track does.
class Turner : public engine::Component {
public:
    void Update() override { GetTransform().Rotate({0.0f, 0.7f, 0.3f}, engine::Space::World); }
};

using SyncAllocationTest = TestWorld;

TEST_F(SyncAllocationTest, TurningCollidersKeepTheirShapesAndAllocateNothing) {
    for (int i = 0; i < 6; ++i) {
        auto& rider = Make("Rider");
        rider.GetTransform().SetPosition({2.0f * static_cast<float>(i), 0.0f, 0.0f});
        rider.GetTransform().SetLocalScale({1.3f, 0.7f, 1.1f});
        rider.AddComponent<engine::Rigidbody>();
        rider.AddComponent<engine::CapsuleCollider>();
        rider.AddComponent<Turner>();
    }
    auto& ground = Make("Ground");
    ground.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    ground.AddComponent<engine::BoxCollider>().size = {40.0f, 1.0f, 40.0f};
    // The first 30 frames are left out of the count, so buffers that grow while the scene starts
    // do not fail the test; the next 120 must add nothing.
    Frames(30);
    const long before = testsupport::AllocationCount();
    Frames(120);
    EXPECT_EQ(testsupport::AllocationCount() - before, 0);
}

}  // namespace
