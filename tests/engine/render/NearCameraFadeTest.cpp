// Objects fade out as the main camera comes close, and come back whole when it leaves.
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NearCameraFade.h"
#include "support/TestWorld.h"

namespace {

// The middle case runs (5.5 - 3) / (8 - 3) = 0.5. The pairs at 8 and 3 pin both ends, and distance
// 0 shows that the result is clamped instead of going below nothing.
TEST(NearCameraFadeOpacity, FallsFromWholeToNothingBetweenTheTwoDistances) {
    const struct {
        float distance, start, end, opacity;
    } cases[] = {{20, 8, 3, 1}, {8, 8, 3, 1}, {5.5f, 8, 3, 0.5f}, {3, 8, 3, 0},
                 {0, 8, 3, 0},  {4, 3, 3, 1}, {2, 3, 3, 0}};  // no span: a step
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(engine::NearCameraFade::OpacityAt(c.distance, c.start, c.end), c.opacity)
            << c.distance << " in " << c.start << ".." << c.end;
    }
}

class NearCameraFadeTest : public TestWorld {
protected:
    // The renderer sits on a child of the object that carries the fade, so the tests also prove
    // that the fade reaches renderers further down the hierarchy. The fade keeps its default
    // distances, which the test below relies on.
    NearCameraFadeTest() {
        engine::SceneObject& cameraObject = Make("Main Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.AddComponent<engine::Camera>();
        camera = &cameraObject.GetTransform();
        engine::SceneObject& ramp = Make("Ramp");
        fade = &ramp.AddComponent<engine::NearCameraFade>();
        engine::SceneObject& part = Make("Part", &ramp.GetTransform());
        renderer = &part.AddComponent<engine::MeshRenderer>();
        auto shared = engine::Material::Create("Lit");
        shared->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
        renderer->SetSharedMaterial(shared);
        // Kept so that a test can look at the original after the renderer has gone over to a copy
        // of its own.
        sharedMaterial = shared;
    }

    engine::Transform* camera = nullptr;
    engine::NearCameraFade* fade = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    std::shared_ptr<engine::Material> sharedMaterial;
};

TEST_F(NearCameraFadeTest, ThePartsTurnSeeThroughNearTheCameraAndWholeAgainAfter) {
    camera->SetPosition({0, 0, -20});
    Frames(2);
    EXPECT_FLOAT_EQ(fade->Opacity(), 1.0f);
    // This has to come before the first GetMaterial() call, since asking for that material can
    // itself give the renderer its own instance.
    EXPECT_FALSE(renderer->HasOwnMaterial()) << "untouched while far away";

    camera->SetPosition({0, 0, -5.5f});  // halfway between 8 and 3
    Frames(2);
    EXPECT_NEAR(fade->Opacity(), 0.5f, 1e-4f);
    EXPECT_NEAR(renderer->GetMaterial().Color().a, 0.5f, 1e-4f);
    EXPECT_EQ(renderer->GetMaterial().Blend(), engine::BlendMode::Alpha);
    EXPECT_FLOAT_EQ(sharedMaterial->Color().a, 1.0f) << "other users of the material keep it";
    // The fade may change alpha alone; the colour set in the fixture has to survive the copy.
    EXPECT_EQ(glm::vec3(renderer->GetMaterial().Color()), glm::vec3(0.2f, 0.4f, 0.6f));

    camera->SetPosition({0, 0, -1});
    Frames(2);
    EXPECT_FLOAT_EQ(renderer->GetMaterial().Color().a, 0.0f);

    camera->SetPosition({0, 0, -30});
    Frames(2);
    EXPECT_FLOAT_EQ(renderer->GetMaterial().Color().a, 1.0f);
    // Full alpha is not enough: the blend mode must go back too, or the part would stay among the
    // see-through objects.
    EXPECT_EQ(renderer->GetMaterial().Blend(), engine::BlendMode::Opaque);
}

}  // namespace
