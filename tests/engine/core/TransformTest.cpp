#include "support/TestWorld.h"

#include "engine/math/Euler.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float kEps = 1e-4f;

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = kEps) {
    if (glm::all(glm::epsilonEqual(a, b, eps))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

using TransformTest = TestWorld;

struct EulerCase {
    glm::vec3 euler;
    glm::vec3 input;
    glm::vec3 expected;
};

TEST(EulerTest, AnglesApplyZThenXThenY) {
    const EulerCase cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // yaw right turns forward to the right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitch down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch first, then yaw keeps pointing down
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // roll first: right goes up, yaw leaves it up
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // roll to up, then pitch tips up to forward
    };
    for (const EulerCase& c : cases) {
        EXPECT_TRUE(Near(engine::EulerToQuat(c.euler) * c.input, c.expected))
            << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

TEST(EulerTest, RoundTripsInZeroTo360) {
    const glm::vec3 angles[] = {{10, 20, 30}, {350, 200, 5}, {0, 0, 0}, {45, 315, 180}};
    for (const glm::vec3& a : angles) {
        const glm::vec3 back = engine::QuatToEuler(engine::EulerToQuat(a));
        EXPECT_TRUE(Near(engine::EulerToQuat(back) * glm::vec3(1, 2, 3),
                         engine::EulerToQuat(a) * glm::vec3(1, 2, 3)));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    EXPECT_TRUE(Near(engine::QuatToEuler(engine::EulerToQuat({10, 20, 30})), {10, 20, 30}));
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    auto& parent = Make("Parent");
    auto& child = Make("Child", &parent.GetTransform());
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({0, 0, 1});
    EXPECT_TRUE(Near(child.GetTransform().Position(), {12, 0, 0}));
    EXPECT_TRUE(Near(child.GetTransform().Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(child.GetTransform().LossyScale(), {2, 2, 2}));
    // Moving the root moves the leaf.
    parent.GetTransform().SetPosition({0, 5, 0});
    EXPECT_TRUE(Near(child.GetTransform().Position(), {2, 5, 0}));
    EXPECT_TRUE(Near(child.GetTransform().InverseTransformPoint({2, 5, 0}), {0, 0, 0}));
}

// Whatever state the chain's caches are in, moving the root reaches the leaf: its pose, its
// change flag and the version colliders sync against.
TEST_F(TransformTest, MovingTheRootReachesTheLeafFromAnyCacheState) {
    struct Case {
        const char* name;
        bool readLeafFirst;  // leaf pose cached before the move
        bool clearLeaf;      // leaf change flag cleared before the move
        bool moveRootTwice;  // root already moved and not read since
        bool reparentLeaf;   // leaf moved under the root's child just before
        bool readRotation;   // leaf rotation (not its position) cached before the move
    };
    const Case cases[] = {
        {"fresh", false, false, false, false, false},
        {"read", true, false, false, false, false},
        {"read and cleared", true, true, false, false, false},
        {"cleared below a root never read", false, true, true, false, false},
        {"moved twice", true, false, true, false, false},
        {"cleared then moved twice", true, true, true, false, false},
        {"reparented", true, true, true, true, false},
        {"rotation read", false, false, false, false, true},
        {"rotation read and cleared", false, true, false, false, true},
        {"rotation read, moved twice", false, false, true, false, true},
    };
    for (const Case& c : cases) {
        auto& root = Make("Root");
        auto& mid = Make("Mid", &root.GetTransform());
        auto& other = Make("Other", &root.GetTransform());
        auto& leaf = Make("Leaf", &mid.GetTransform());
        engine::Transform& t = leaf.GetTransform();
        t.SetLocalPosition({0, 0, 1});
        if (c.readLeafFirst) {
            t.Position();
        }
        if (c.readRotation) {
            t.Rotation();
        }
        if (c.moveRootTwice) {
            root.GetTransform().SetPosition({0, 3, 0});
        }
        if (c.reparentLeaf) {
            t.SetParent(&other.GetTransform(), false);
        }
        if (c.clearLeaf) {
            t.ClearChanged();
        }
        root.GetTransform().SetPositionAndRotation({10, 0, 0}, engine::EulerToQuat({0, 90, 0}));
        EXPECT_TRUE(t.HasChanged()) << c.name;
        // The rotation first: it is cached apart from the position and must not lean on it.
        EXPECT_TRUE(Near(t.Forward(), {1, 0, 0})) << c.name;
        EXPECT_TRUE(Near(t.Position(), {11, 0, 0})) << c.name;
        // A pose read with its version goes stale with the next move above it.
        const uint32_t version = t.PoseVersion();
        t.ClearChanged();
        root.GetTransform().SetPosition({0, 0, 0});
        EXPECT_NE(t.PoseVersion(), version) << c.name;
        EXPECT_TRUE(t.HasChanged()) << c.name;
        EXPECT_TRUE(Near(t.Position(), {1, 0, 0})) << c.name;
        root.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
        EXPECT_TRUE(Near(t.Forward(), {0, 0, 1})) << c.name;
        world.DestroyAtOnce(root);
    }
}

// The world pose worked out from the locals alone, with no cache involved.
glm::mat4 ComposedFromLocals(const engine::Transform& t) {
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) *
                            glm::mat4_cast(t.LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), t.LocalScale());
    return t.Parent() ? ComposedFromLocals(*t.Parent()) * local : local;
}

// World rotations leave scale out, so under an uneven scale they are not the matrix's axes.
glm::quat RotationFromLocals(const engine::Transform& t) {
    return t.Parent() ? RotationFromLocals(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

// Reads of any part of the pose (the position alone, the rotation alone, the whole matrix),
// cleared change flags and writes anywhere in a tree, in any order: every transform still
// reports the pose its locals give, and a write flags everything below it as changed.
TEST_F(TransformTest, CachedPosesFollowAnyMixOfReadsAndWrites) {
    // root -> body (turned, unevenly scaled) -> arm -> hand -> finger, body -> leg, root -> cam
    engine::Transform* nodes[7];
    nodes[0] = &Make("Root").GetTransform();
    nodes[1] = &Make("Body", nodes[0]).GetTransform();
    nodes[2] = &Make("Arm", nodes[1]).GetTransform();
    nodes[3] = &Make("Hand", nodes[2]).GetTransform();
    nodes[4] = &Make("Finger", nodes[3]).GetTransform();
    nodes[5] = &Make("Leg", nodes[1]).GetTransform();
    nodes[6] = &Make("Cam", nodes[0]).GetTransform();
    nodes[1]->SetLocalScale({1.0f, 2.0f, 0.5f});
    for (engine::Transform* t : nodes) {
        t->SetLocalPosition({0.3f, 0.5f, -0.2f});
        t->SetLocalEulerAngles({10, 20, 30});
    }
    engine::Random::InitState(7);
    for (int step = 0; step < 400; ++step) {
        engine::Transform& t = *nodes[engine::Random::Range(0, 7)];
        const int action = engine::Random::Range(0, 8);
        const glm::vec3 v(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                          engine::Random::Range(-1.0f, 1.0f));
        switch (action) {
            case 0:
                t.Position();
                break;
            case 1:
                t.Rotation();
                break;
            case 2:
                t.LocalToWorldMatrix();
                break;
            case 3:
                t.ClearChanged();
                break;
            case 4:
                t.SetLocalPosition(v);
                break;
            case 5:
                t.SetLocalEulerAngles(v * 180.0f);
                break;
            case 6: {
                // As a solver writes: the world rotation composed by the caller comes along.
                const glm::quat local = engine::EulerToQuat(v * 180.0f);
                const glm::quat parent =
                    t.Parent() ? t.Parent()->Rotation() : glm::quat(1, 0, 0, 0);
                t.SetLocalRotation(local, glm::normalize(parent * local));
                break;
            }
            default:
                t.SetPositionAndRotation(v, engine::EulerToQuat(v * 90.0f));
                break;
        }
        if (action >= 4) {  // a write
            for (const engine::Transform* below : nodes) {
                EXPECT_EQ(below->IsChildOf(t) && !below->HasChanged(), false)
                    << below->GetSceneObject().Name() << " at step " << step;
            }
        }
        // Check one transform per step, in the order the walk picks: checking all of them
        // would read every cache and leave nothing stale for the next step.
        const engine::Transform& checked = *nodes[engine::Random::Range(0, 7)];
        const glm::mat4 expected = ComposedFromLocals(checked);
        const char* name = checked.GetSceneObject().Name().c_str();
        ASSERT_TRUE(Near(checked.Position(), glm::vec3(expected[3]), 1e-3f))
            << name << " at step " << step;
        ASSERT_TRUE(
            Near(checked.Forward(), RotationFromLocals(checked) * glm::vec3(0, 0, 1), 1e-3f))
            << name << " at step " << step;
        const glm::mat4& matrix = checked.LocalToWorldMatrix();
        for (int column = 0; column < 4; ++column) {
            ASSERT_TRUE(Near(glm::vec3(matrix[column]), glm::vec3(expected[column]), 1e-3f))
                << name << " column " << column << " at step " << step;
        }
    }
}

// The position read alone gives the very bits the full matrix holds: a caller switching
// between the two sees no rounding step.
TEST_F(TransformTest, PositionAloneMatchesTheMatrixBitForBit) {
    auto build = [this](const char* name) {
        engine::Transform& root = Make(name).GetTransform();
        engine::Transform& mid = Make("Mid", &root).GetTransform();
        engine::Transform& leaf = Make("Leaf", &mid).GetTransform();
        root.SetPositionAndRotation({1.1f, -2.3f, 0.7f}, engine::EulerToQuat({13, 47, -21}));
        mid.SetLocalScale({1.3f, 0.6f, 2.2f});
        mid.SetLocalPosition({0.17f, 0.4f, -0.9f});
        mid.SetLocalEulerAngles({-33, 5, 71});
        leaf.SetLocalPosition({0.31f, -0.77f, 0.05f});
        return &leaf;
    };
    const engine::Transform* positionOnly = build("A");
    const engine::Transform* fullMatrix = build("B");
    fullMatrix->LocalToWorldMatrix();
    const glm::vec3 a = positionOnly->Position();
    const glm::vec3 b = fullMatrix->Position();
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
    EXPECT_EQ(glm::vec3(positionOnly->LocalToWorldMatrix()[3]), a);
}

// Setting a local rotation with the world rotation the caller composed leaves the transform,
// and everything below it, posed as the plain setter does: under turned and scaled parents,
// read right after or only further down, and with a parent whose rotation went stale after
// the caller read it (then the world value given is not taken).
TEST_F(TransformTest, LocalRotationWithItsWorldRotationPosesAsThePlainSetter) {
    struct Case {
        const char* name;
        glm::vec3 parentScale;
        bool parentRotationStale;  // the root turned after the caller read the parent
        bool readBoneFirst;        // the bone's own pose cached before the write
        bool readChildOnly;        // after the write, the child is read before the bone
    };
    const Case cases[] = {
        {"plain", {1, 1, 1}, false, true, false},
        {"scaled unevenly", {1.5f, 0.5f, 2.0f}, false, true, false},
        {"bone never read", {2, 2, 2}, false, false, false},
        {"child read first", {1, 1, 1}, false, true, true},
        {"stale parent", {1, 1, 1}, true, true, false},
        {"stale parent, child read first", {0.7f, 1.2f, 1.0f}, true, false, true},
    };
    const glm::quat local = engine::EulerToQuat({25, -40, 15});
    for (const Case& c : cases) {
        engine::Transform* bones[2] = {};
        engine::Transform* children[2] = {};
        for (int pass = 0; pass < 2; ++pass) {
            engine::Transform& root = Make("Root").GetTransform();
            engine::Transform& parent = Make("Parent", &root).GetTransform();
            engine::Transform& bone = Make("Bone", &parent).GetTransform();
            engine::Transform& child = Make("Child", &bone).GetTransform();
            root.SetPositionAndRotation({1, 2, 3}, engine::EulerToQuat({0, 30, 10}));
            parent.SetLocalPositionAndRotation({0, 1, 0}, engine::EulerToQuat({15, 0, -20}));
            parent.SetLocalScale(c.parentScale);
            bone.SetLocalPosition({0.2f, 0.5f, -0.1f});
            child.SetLocalPosition({0, -0.4f, 0.3f});
            if (c.readBoneFirst) {
                bone.LocalToWorldMatrix();
                bone.Rotation();
            }
            child.Position();
            child.ClearChanged();
            const glm::quat parentWorld = parent.Rotation();
            if (c.parentRotationStale) {
                root.Rotate({0, 0, 35});
            }
            if (pass == 0) {
                bone.SetLocalRotation(local, glm::normalize(parentWorld * local));
            } else {
                bone.SetLocalRotation(local);
            }
            bones[pass] = &bone;
            children[pass] = &child;
        }
        EXPECT_TRUE(children[0]->HasChanged()) << c.name;
        if (c.readChildOnly) {
            EXPECT_TRUE(Near(children[0]->Position(), children[1]->Position(), 1e-5f)) << c.name;
            EXPECT_TRUE(Near(children[0]->Up(), children[1]->Up(), 1e-5f)) << c.name;
        }
        EXPECT_TRUE(Near(bones[0]->Position(), bones[1]->Position(), 1e-5f)) << c.name;
        EXPECT_TRUE(Near(bones[0]->Forward(), bones[1]->Forward(), 1e-5f)) << c.name;
        EXPECT_TRUE(Near(bones[0]->LossyScale(), bones[1]->LossyScale(), 1e-5f)) << c.name;
        EXPECT_TRUE(Near(children[0]->Position(), children[1]->Position(), 1e-5f)) << c.name;
        EXPECT_TRUE(Near(children[0]->Up(), children[1]->Up(), 1e-5f)) << c.name;
        // Later moves above still reach both.
        for (engine::Transform* bone : bones) {
            bone->Root().SetPosition({-4, 0, 0});
        }
        EXPECT_TRUE(Near(children[0]->Position(), children[1]->Position(), 1e-5f)) << c.name;
        EXPECT_TRUE(Near(bones[0]->Right(), bones[1]->Right(), 1e-5f)) << c.name;
        for (engine::Transform* bone : bones) {
            world.DestroyAtOnce(bone->Root().GetSceneObject());
        }
    }
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPose) {
    auto& a = Make("A");
    auto& b = Make("B");
    auto& item = Make("Item");
    a.GetTransform().SetPosition({5, 0, 0});
    item.GetTransform().SetPosition({1, 1, 1});

    item.GetTransform().SetParent(&a.GetTransform());
    EXPECT_TRUE(Near(item.GetTransform().Position(), {1, 1, 1}));
    EXPECT_TRUE(Near(item.GetTransform().LocalPosition(), {-4, 1, 1}));

    item.GetTransform().SetParent(&b.GetTransform(), false);
    EXPECT_TRUE(Near(item.GetTransform().Position(), {-4, 1, 1}));
    EXPECT_EQ(a.GetTransform().ChildCount(), 0u);
    EXPECT_EQ(&b.GetTransform().GetChild(0), &item.GetTransform());

    // A cycle is refused.
    b.GetTransform().SetParent(&item.GetTransform());
    EXPECT_EQ(b.GetTransform().Parent(), nullptr);
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
    auto& object = Make("O");
    engine::Transform& t = object.GetTransform();
    t.SetEulerAngles({0, 0, 90});               // rolled: local right points up
    t.Rotate({0, 90, 0}, engine::Space::Self);  // about the local up, which is world -x
    EXPECT_TRUE(Near(t.Forward(), {0, 1, 0}));
    t.SetEulerAngles({0, 0, 90});
    t.Rotate({0, 90, 0}, engine::Space::World);  // about world up
    EXPECT_TRUE(Near(t.Forward(), {1, 0, 0}));
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    auto& object = Make("O");
    object.GetTransform().SetPosition({1, 0, 1});
    object.GetTransform().LookAt(glm::vec3(1, 0, 11));
    EXPECT_TRUE(Near(object.GetTransform().Forward(), {0, 0, 1}));
    object.GetTransform().LookAt(glm::vec3(-9, 0, 1));
    EXPECT_TRUE(Near(object.GetTransform().Forward(), {-1, 0, 0}));
    EXPECT_TRUE(Near(object.GetTransform().Up(), {0, 1, 0}));
}

TEST_F(TransformTest, ChildActivityFollowsTheNewParent) {
    auto& off = Make("Off");
    off.SetActive(false);
    auto& item = Make("Item");
    item.GetTransform().SetParent(&off.GetTransform());
    EXPECT_FALSE(item.ActiveWithParents());
    item.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(item.ActiveWithParents());
}

}  // namespace
