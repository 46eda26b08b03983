// Counts heap allocations made while frames run: a steady scene allocates nothing per frame.
#include "engine/platform/Application.h"
#include "engine/render/Render.h"
#include "support/CountAllocations.h"
#include "support/Platform.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

// Builds a scene with meshes, particles, a trail and a sprite, runs it until its buffers have
// grown, then counts the allocations of further frames.
class FrameAllocations : public TestWorld {
protected:
    void BuildScene() {
        auto& cameraObject = Make("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0.0f, 2.0f, -8.0f});
        cameraObject.AddComponent<Camera>();
        Make("Sun").AddComponent<Light>();
        RenderSystem::Of(world).Settings().fog = true;
        RenderSystem::Of(world).Settings().skybox = Material::Create("Sky/Gradient");
        for (int i = 0; i < 50; ++i) {
            auto& object = Make("Piece");
            // Lays the pieces out in five columns and ten rows; number 7 stands at x 2, z 1.
            object.GetTransform().SetPosition(
                {static_cast<float>(i % 5), 0.0f, static_cast<float>(i / 5)});
            auto& r = object.AddComponent<MeshRenderer>(
                Mesh::Primitive(i % 2 ? PrimitiveType::Cube : PrimitiveType::Sphere));
            r.GetMaterial().SetColor("_BaseColor", {0.5f, 0.2f, 0.1f, 1.0f});
        }
        auto& smoke = Make("Smoke").AddComponent<ParticleSystem>();
        // At 200 a second and a life of 0.5 seconds, the emission rate alone keeps about 100
        // particles alive, with old ones dying as new ones come.
        smoke.emission.rateOverTime = 200.0f;
        smoke.emission.bursts.push_back({0.0f, 30, 0, 0.5f});
        smoke.main.startLifetime = 0.5f;
        smoke.colorOverLifetime.enabled = true;
        smoke.colorOverLifetime.color = ColorGradient::Between({1, 1, 1, 1}, {1, 1, 1, 0});
        auto& trailObject = Make("Trail");
        trail = &trailObject.AddComponent<TrailRenderer>();
        trail->time = 0.3f;
        Make("Sprite").AddComponent<SpriteRenderer>(Sprite::Create(Texture::White()));
    }
    // Needs BuildScene first, since trail is null until then. The trail's object moves every frame
    // so that its trail keeps changing, and the allocations made meanwhile are returned.
    long CountFrames(Application& app, int frames) {
        const long before = testsupport::AllocationCount();
        for (int i = 0; i < frames; ++i) {
            trail->GetTransform().SetPosition({std::sin(i * 0.3f), 0.0f, i * 0.1f});
            app.Step();
        }
        return testsupport::AllocationCount() - before;
    }
    TrailRenderer* trail = nullptr;
};

TEST_F(FrameAllocations, NullRendererFramesAllocateNothing) {
    BuildScene();
    Application app(world, nullptr);
    CountFrames(app, 120);  // pools and buffers reach their size
    EXPECT_EQ(CountFrames(app, 120), 0);
}

TEST_F(FrameAllocations, DrawnFramesAllocateNothing) {
    SKIP_WITHOUT_OPENGL();
    std::string error;
    auto window = Window::Create({.width = 180, .height = 320, .offscreen = true}, &error);
    ASSERT_TRUE(window) << "No offscreen OpenGL context could be created: " << error;
    BuildScene();
    Application app(world, window.get());
    // Sixty fixed frames are one second, longer than a particle's 0.5 and the trail's 0.3 seconds,
    // so both have reached their steady size before the counted run.
    CountFrames(app, 60);
    EXPECT_EQ(CountFrames(app, 60), 0);
}

}  // namespace
