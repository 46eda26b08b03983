// Frames drawn for real through SDL's offscreen driver (Mesa's software GL) and read back.
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "support/Platform.h"
#include "support/TestWorld.h"

#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

using engine::Application;
using engine::Camera;
using engine::Light;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::PrimitiveType;
using engine::RenderSystem;

struct Rgb {
    int r, g, b;
};

// Fixture that draws a world into an offscreen window. A test builds its scene, calls Draw, which
// fills pixels and size with the last frame, and then reads colours through At and AtWorld.
// AtWorld projects with the camera as it stands at the call, so moving the camera after Draw would
// read the wrong pixels.
class RenderedScene : public TestWorld {
protected:
    void SetUp() override {
        SKIP_WITHOUT_OPENGL();
        std::string error;
        window = engine::Window::Create({.offscreen = true}, &error);
        // A failed ASSERT here keeps the test body from running, so tests may use app and camera
        // unchecked.
        ASSERT_TRUE(window) << "No offscreen OpenGL context could be created (SDL_VIDEODRIVER="
                            << (std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER")
                                                               : "")
                            << "): " << error;
        app = std::make_unique<Application>(world, window.get());
        auto& cameraObject = Make("Camera");
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetPosition({0.0f, 1.0f, -5.0f});
        cameraObject.GetTransform().LookAt(glm::vec3(0.0f));
        camera = &cameraObject.AddComponent<Camera>();
        camera->backgroundColor = {0.1f, 0.2f, 0.6f, 1.0f};
    }
    void TearDown() override {
        // The application was handed the window as a raw pointer, so it goes first. After a
        // skipped SetUp both are null and the resets do nothing.
        app.reset();
        window.reset();
    }

    // An object drawing the mesh in one colour, at the origin.
    MeshRenderer& AddMesh(const char* name, std::shared_ptr<Mesh> mesh, glm::vec4 color,
                          const char* shader = "Unlit") {
        auto& renderer =
            Make(name).AddComponent<MeshRenderer>(std::move(mesh), Material::Create(shader));
        renderer.GetMaterial().SetColor("_BaseColor", color);
        return renderer;
    }

    // Defaults to the Lit shader, where AddMesh defaults to Unlit: colours read from such a cube
    // depend on the scene's lights and ambient colour.
    MeshRenderer& AddCube(glm::vec3 position, glm::vec4 color, const char* shader = "Lit") {
        MeshRenderer& renderer =
            AddMesh("Cube", Mesh::Primitive(PrimitiveType::Cube), color, shader);
        renderer.GetTransform().SetPosition(position);
        return renderer;
    }

    // Runs whole application steps, so particles, trails and time advance with each frame, and
    // reads back just the last one. It returns void because ASSERT macros need that.
    void Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(app->Step());
        }
        ASSERT_TRUE(window->Device().ReadPixels(pixels, size));
    }

    // A pixel in screen space (origin bottom-left).
    Rgb At(glm::vec2 screen) const {
        // Fractions are cut off, and points beyond the edge read the nearest edge pixel. Draw must
        // have run before: with size still zero the clamp range would be upside down.
        const int x = std::clamp(static_cast<int>(screen.x), 0, size.x - 1);
        const int y = std::clamp(static_cast<int>(screen.y), 0, size.y - 1);
        // Rows are stored top first while y counts from the bottom. At 540 x 960 the point (0, 0)
        // is in row 959, so its bytes start at 959 * 540 * 4 = 2071440.
        const size_t i = (static_cast<size_t>(size.y - 1 - y) * size.x + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Depth is dropped after projecting, so the pixel belongs to whatever is nearest the eye on
    // that line; a point inside an object reads the surface in front of it.
    Rgb AtWorld(glm::vec3 world) const { return At(glm::vec2(camera->WorldToScreenPoint(world))); }

    std::unique_ptr<engine::Window> window;
    std::unique_ptr<Application> app;
    Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
    glm::ivec2 size{0};
};

void ExpectNear(Rgb actual, Rgb expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b, tolerance) << what;
}

TEST_F(RenderedScene, LitCubeFogAndParticleBurstShowInTheScreenshot) {
    auto& sun = Make("Sun");
    sun.GetTransform().SetEulerAngles(
        {30.0f, 0.0f, 0.0f});  // down and forward, onto the cube's front
    sun.AddComponent<Light>().intensity = 0.8f;
    RenderSystem::Of(world).Settings().ambientLight = {0.2f, 0.2f, 0.2f, 1.0f};

    AddCube({0.0f, 0.0f, 0.0f}, {0.8f, 0.1f, 0.1f, 1.0f});
    // Scaled by 6, its front face lies 3 before its centre, at z = 52, which is the point read
    // later. That is about 57 from the eye, well past the fog's end at 30, while the red cube's
    // face at under 5 lies before the fog's start.
    AddCube({2.0f, 0.5f, 55.0f}, {1.0f, 1.0f, 1.0f, 1.0f})
        .GetTransform()
        .SetLocalScale(glm::vec3(6.0f));
    auto& fog = RenderSystem::Of(world).Settings();
    fog.fog = true;
    fog.fogColor = {0.7f, 0.75f, 0.3f, 1.0f};
    fog.fogStartDistance = 10.0f;
    fog.fogEndDistance = 30.0f;

    auto& burstObject = Make("Burst");
    burstObject.GetTransform().SetPosition({-1.6f, 0.6f, 0.0f});
    auto& burst = burstObject.AddComponent<engine::ParticleSystem>();
    // With no speed and a radius of 0.05, particles 0.8 wide pile up on one spot, so the centre is
    // covered many times over. The lifetime of 5 s outlasts the three frames drawn.
    burst.main.startSpeed = 0.0f;
    burst.main.startSize = 0.8f;
    burst.main.startLifetime = 5.0f;
    burst.main.startColor = glm::vec4(0.1f, 1.0f, 0.2f, 1.0f);
    burst.shape.shapeType = engine::ParticleSystemShapeType::Sphere;
    burst.shape.radius = 0.05f;
    // No steady rate: the burst of 60 at time 0 is the sole source, which makes the count below
    // exact.
    burst.emission.rateOverTime = 0.0f;
    burst.emission.bursts.push_back({0.0f, 60});
    burst.Play();

    Draw(3);
    EXPECT_EQ(burst.ParticleCount(), 60);
    EXPECT_EQ(size, glm::ivec2(540, 960));

    // The cube's front face: its colour lit by ambient plus the sun (n.l = cos 30 degrees).
    const float lit = 0.2f + 0.8f * 0.866f;
    // lit = 0.2 + 0.8 * 0.866 = 0.893, giving about 182 for red (0.8 * 0.893 * 255) and 22 for
    // green and blue. The tolerance of 8 leaves room for rounding in the shading.
    ExpectNear(AtWorld({0.0f, 0.0f, -0.5f}),
               {static_cast<int>(0.8f * lit * 255), static_cast<int>(0.1f * lit * 255),
                static_cast<int>(0.1f * lit * 255)},
               8, "the lit cube");
    // The far cube lies past the fog's end: nothing but fog colour.
    ExpectNear(AtWorld({2.0f, 0.5f, 52.0f}), {178, 191, 76}, 3, "the fogged cube");
    // Empty screen shows the camera's background.
    ExpectNear(At({5.0f, 5.0f}), {25, 51, 153}, 2, "the background");
    // The burst: green where the particles gather, none of the background's blue left.
    const Rgb particles = AtWorld({-1.6f, 0.6f, 0.0f});
    // The background alone is (25, 51, 153), so it would fail both the green and the blue limit
    // here.
    EXPECT_GT(particles.g, 180);
    EXPECT_LT(particles.r, 80);
    EXPECT_LT(particles.b, 80);

    const std::string path =
        (std::filesystem::temp_directory_path() / "monoride_rendered_scene.png").string();
    ASSERT_TRUE(app->SaveScreenshot(path));
    int w = 0, h = 0, channels = 0;
    // stb keeps this flag globally, so it is set here rather than assumed; row 0 is then the top
    // of the image.
    stbi_set_flip_vertically_on_load(0);
    // The last argument forces three bytes a pixel whatever the file holds, which the stride of 3
    // below relies on; channels receives the file's own count.
    unsigned char* png = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    // The file holds the same frame, top row first.
    const glm::vec3 cube = camera->WorldToScreenPoint({0.0f, 0.0f, -0.5f});
    const size_t i =
        (static_cast<size_t>(h - 1 - static_cast<int>(cube.y)) * w + static_cast<int>(cube.x)) * 3;
    const Rgb fromFile{png[i], png[i + 1], png[i + 2]};
    // Tolerance 0: PNG is lossless and no step has run since the frame was read back.
    ExpectNear(fromFile, AtWorld({0.0f, 0.0f, -0.5f}), 0, "the file's cube pixel");
    stbi_image_free(png);
    std::remove(path.c_str());
}

TEST_F(RenderedScene, FacesSeenFromBehindAreCulled) {
    // A quad faces -z, towards a camera looking along +z; turned round it shows its back.
    camera->GetTransform().SetPosition({0.0f, 0.0f, -3.0f});
    // glm's quaternion takes w first, so this is the identity: no turn, looking along +z.
    camera->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto& quad = Make("Quad");
    auto& renderer = quad.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Quad),
                                                     Material::Create("Unlit"));
    renderer.GetMaterial().SetColor("_BaseColor", {1.0f, 1.0f, 1.0f, 1.0f});
    Draw();
    ExpectNear(AtWorld(glm::vec3(0.0f)), {255, 255, 255}, 0, "front of the quad");
    quad.GetTransform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    Draw();
    ExpectNear(AtWorld(glm::vec3(0.0f)), {25, 51, 153}, 2, "back of the quad");
}

TEST_F(RenderedScene, EveryPrimitiveShowsItsOutsideFromAllSides) {
    // Lit only by a light shining from the eye: the near side faces the light and shows full
    // colour; with a wrong winding the near side is culled and the far side's inside, facing
    // away from the light, shows black.
    const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere,
                                   PrimitiveType::Cylinder, PrimitiveType::Capsule,
                                   PrimitiveType::Torus};
    // The eyes above and below are off by 0.01 in z so that the view is not exactly vertical,
    // where an up direction along the same axis could not fix the roll.
    const glm::vec3 eyes[] = {{0, 0, -4}, {0, 0, 4},     {4, 0, 0},
                              {-4, 0, 0}, {0, 4, 0.01f}, {0, -4, 0.01f}};
    RenderSystem::Of(world).Settings().ambientLight = glm::vec4(0.0f);
    auto& sun = Make("Sun").AddComponent<Light>();
    auto& object = Make("Shape");
    auto& renderer = object.AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Cube),
                                                       Material::Create("Lit"));
    renderer.GetMaterial().SetColor("_BaseColor", {1.0f, 0.0f, 1.0f, 1.0f});
    for (PrimitiveType type : types) {
        renderer.mesh = Mesh::Primitive(type);
        // The torus has a hole in the middle: aim at its ring.
        const glm::vec3 target =
            type == PrimitiveType::Torus ? glm::vec3(0.5f, 0.0f, 0.0f) : glm::vec3(0.0f);
        for (const glm::vec3& eye : eyes) {
            if (type == PrimitiveType::Torus && eye.x != 0.0f) {
                continue;  // side on, the ring is thin and off-centre
            }
            camera->GetTransform().SetPosition(eye + target);
            camera->GetTransform().LookAt(target);
            // The light copies the camera's rotation after LookAt has set it, so it follows the
            // eye to each new place. Done before LookAt, it would shine from the previous eye.
            sun.GetTransform().SetRotation(camera->GetTransform().Rotation());
            Draw();
            const Rgb centre = At(glm::vec2(size) * 0.5f);
            // Bare background (25, 51, 153) passes the blue limit but fails on red and on green,
            // so a missing shape is caught too. Magenta has no green, hence the exact 0.
            EXPECT_GT(centre.r, 100)
                << renderer.mesh->name << " seen from " << eye.x << "," << eye.y << "," << eye.z;
            EXPECT_EQ(centre.g, 0);
            EXPECT_GT(centre.b, 100);
        }
    }
}

TEST_F(RenderedScene, FiveHundredObjectsDrawInAFewBatches) {
    auto& sun = Make("Sun");
    sun.AddComponent<Light>();
    const PrimitiveType types[] = {PrimitiveType::Cube, PrimitiveType::Sphere,
                                   PrimitiveType::Cylinder};
    auto shared = Material::Create("Lit");
    for (int i = 0; i < 500; ++i) {
        auto& object = Make("Piece");
        // A grid of 10 columns and 50 rows: piece 37 stands at x = 7 - 5 = 2, z = 3.
        object.GetTransform().SetPosition(
            {static_cast<float>(i % 10) - 5.0f, 0.0f, static_cast<float>(i / 10)});
        auto& r = object.AddComponent<MeshRenderer>(Mesh::Primitive(types[i % 3]), shared);
        // Own material instances that change only colours keep batching.
        if (i % 2 == 0) {
            // Even pieces get a material copy of their own, 250 in total, which stay in the batch
            // of the odd ones because colour is not part of the state hash.
            r.GetMaterial().SetColor("_BaseColor",
                                     {static_cast<float>(i % 7) / 7.0f, 0.5f, 0.5f, 1.0f});
        }
    }
    // Looking straight down from high enough to see every piece.
    camera->GetTransform().SetPosition({0.0f, 60.0f, 25.0f});
    camera->GetTransform().LookAt({0.0f, 0.0f, 25.01f});
    Draw();
    const engine::RenderStats& stats = RenderSystem::Of(world).LastFrameStats();
    EXPECT_EQ(stats.culled, 0);
    EXPECT_EQ(stats.meshInstances, 500);
    // Three shapes with one material state give three batches. It also means that each shape is
    // drawn at a single level of detail, as copies at different levels split into batches of their
    // own.
    EXPECT_EQ(stats.meshBatches, 3);
    EXPECT_LE(stats.drawCalls, 4);
}

TEST_F(RenderedScene, MeshesOutsideTheViewAreNotDrawn) {
    AddCube({0.0f, 0.0f, 0.0f}, glm::vec4(1.0f));
    AddCube({0.0f, 0.0f, -20.0f}, glm::vec4(1.0f));  // behind the camera
    AddCube({80.0f, 0.0f, 0.0f}, glm::vec4(1.0f));   // far off to the side
    Draw();
    const engine::RenderStats& stats = RenderSystem::Of(world).LastFrameStats();
    EXPECT_EQ(stats.meshInstances, 1);
    EXPECT_EQ(stats.culled, 2);
    // No light was added, so the white cube shows the ambient colour alone: 102 / 255 = 0.4 and
    // 115 / 255 = 0.45.
    ExpectNear(AtWorld({0.0f, 0.0f, -0.5f}), {102, 102, 115}, 2,
               "the visible cube, lit by ambient light");
}

TEST_F(RenderedScene, GradientSkyRunsFromBottomColourToTopColour) {
    camera->GetTransform().SetPosition(glm::vec3(0.0f));
    camera->GetTransform().SetEulerAngles({-20.0f, 0.0f, 0.0f});  // look a little up
    auto sky = Material::Create("Sky/Gradient");
    sky->SetColor("_TopColor", {0.0f, 0.0f, 1.0f, 1.0f});
    sky->SetColor("_BottomColor", {1.0f, 0.0f, 0.0f, 1.0f});
    RenderSystem::Of(world).Settings().skybox = sky;
    Draw();
    const Rgb bottom = At({270.0f, 1.0f});
    const Rgb top = At({270.0f, 958.0f});
    // The ends are compared with each other rather than with the pure colours, since the view need
    // not reach the very top and bottom of the sky. Zero green shows that the sky covers the
    // background, whose green is 51.
    EXPECT_GT(top.b, bottom.b);
    EXPECT_GT(bottom.r, top.r);
    EXPECT_EQ(top.g, 0);
}

TEST_F(RenderedScene, SpritesAndTrailsDrawOverTheBackground) {
    camera->GetTransform().SetPosition({0.0f, 0.0f, -5.0f});
    camera->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // 2 * 2 texels of 4 bytes, all 255: opaque white, so the sprite shows its own colour
    // unchanged.
    auto texture = std::make_shared<engine::Texture>(2, 2, std::vector<uint8_t>(16, 255));
    auto& spriteObject = Make("Sprite");
    spriteObject.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    auto& sprite = spriteObject.AddComponent<engine::SpriteRenderer>(
        engine::Sprite::Create(texture, {}, glm::vec2(0.5f), 2.0f));
    sprite.color = {1.0f, 1.0f, 0.0f, 1.0f};

    auto& trailObject = Make("Trail");
    auto& trail = trailObject.AddComponent<engine::TrailRenderer>();
    trail.time = 10.0f;
    trail.startWidth = trail.endWidth = 0.4f;
    // Both ends have the same colour, so the reading does not depend on how far along the trail
    // the point lies.
    trail.colorGradient =
        engine::ColorGradient::Between({0.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 1.0f});
    for (int i = 0; i <= 10; ++i) {
        // One frame is drawn per position because the trail follows where its object is from frame
        // to frame. y runs from -1.5 to 1.5 in steps of 0.3 and passes the point read, y = 0, at i
        // = 5.
        trailObject.GetTransform().SetPosition({1.0f, -1.5f + 0.3f * static_cast<float>(i), 0.0f});
        Draw();
    }
    ExpectNear(AtWorld({-1.0f, 0.0f, 0.0f}), {255, 255, 0}, 1, "the sprite");
    ExpectNear(AtWorld({1.0f, 0.0f, 0.0f}), {0, 255, 255}, 1, "the trail");
}

TEST_F(RenderedScene, TexturedAndPlainMaterialsOfOneShaderEachShowTheirOwnColour) {
    // Plain materials draw with a program that skips the texture; a textured one beside them
    // must still show its texture, and one set to the white texture its colour.
    camera->GetTransform().SetPosition({0.0f, 0.0f, -6.0f});
    camera->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    std::vector<uint8_t> red(2 * 2 * 4, 0);
    for (size_t i = 0; i < red.size(); i += 4) {
        red[i] = 255;
        red[i + 3] = 255;
    }
    const auto redTexture = std::make_shared<engine::Texture>(2, 2, red);
    struct Case {
        float x;
        glm::vec4 color;
        std::shared_ptr<engine::Texture> texture;
        Rgb expected;
        const char* what;
    };
    const Case cases[] = {
        {-2.0f, {0.0f, 0.0f, 1.0f, 1.0f}, nullptr, {0, 0, 255}, "plain blue"},
        {0.0f, {1.0f, 1.0f, 1.0f, 1.0f}, redTexture, {255, 0, 0}, "red texture"},
        {2.0f, {0.0f, 1.0f, 0.0f, 1.0f}, engine::Texture::White(), {0, 255, 0}, "white texture"},
    };
    for (const char* shader : {"Unlit", "Lit"}) {
        // Full ambient light and no Light in the scene make Lit show the plain colour, so one set
        // of expected values serves both shaders.
        RenderSystem::Of(world).Settings().ambientLight = glm::vec4(1.0f);
        std::vector<engine::SceneObject*> made;
        for (const Case& c : cases) {
            MeshRenderer& cube = AddCube({c.x, 0.0f, 0.0f}, c.color, shader);
            // A null texture leaves _BaseMap untouched, which is not the same as setting the white
            // one: the two have different state hashes, and both must show their colour.
            if (c.texture) {
                cube.GetMaterial().SetTexture("_BaseMap", c.texture);
            }
            made.push_back(&cube.GetSceneObject());
        }
        Draw();
        for (const Case& c : cases) {
            ExpectNear(AtWorld({c.x, 0.0f, -0.5f}), c.expected, 2, c.what);
        }
        for (engine::SceneObject* object : made) {
            // The next shader's cubes take the same places, so these have to be gone before the
            // next Draw.
            world.DestroyAtOnce(*object);
        }
    }
}

TEST_F(RenderedScene, EachBatchDrawsItsOwnInstancesWhateverOrderItIsDrawnIn) {
    // Batches are drawn nearest first, not in the order their instances were laid out: every
    // object must still show its own shape's colour at its own place.
    camera->GetTransform().SetPosition({0.0f, 0.0f, -14.0f});
    camera->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    struct Piece {
        PrimitiveType type;
        glm::vec3 position;
        Rgb color;
    };
    // Made far to near, several per mesh (one batch each), cubes in two colours.
    const Piece pieces[] = {
        {PrimitiveType::Cube, {-2.0f, 2.0f, 12.0f}, {255, 0, 0}},
        {PrimitiveType::Sphere, {0.0f, 2.0f, 9.0f}, {0, 255, 0}},
        {PrimitiveType::Cube, {2.0f, 2.0f, 6.0f}, {0, 0, 255}},
        {PrimitiveType::Cylinder, {-2.0f, -2.0f, 3.0f}, {255, 255, 0}},
        {PrimitiveType::Sphere, {0.0f, -2.0f, 0.0f}, {0, 255, 0}},
        {PrimitiveType::Cube, {2.0f, -2.0f, -3.0f}, {255, 0, 0}},
    };
    for (const Piece& piece : pieces) {
        auto& object = Make("Piece");
        object.GetTransform().SetPosition(piece.position);
        auto& renderer = object.AddComponent<MeshRenderer>(Mesh::Primitive(piece.type),
                                                           Material::Create("Unlit"));
        renderer.GetMaterial().SetColor(
            "_BaseColor", glm::vec4(piece.color.r, piece.color.g, piece.color.b, 255) / 255.0f);
    }
    Draw();
    // Six pieces of three shapes: red and blue cubes share a batch, as colour does not split one.
    EXPECT_EQ(RenderSystem::Of(world).LastFrameStats().meshBatches, 3);
    for (const Piece& piece : pieces) {
        ExpectNear(AtWorld(piece.position), piece.color, 1, "a piece at its place");
    }
}

TEST_F(RenderedScene, ADeviceDrawingStraightToTheWindowKeepsNoFrameToRead) {
    engine::GraphicsDevice direct(window->Device().Api(), engine::FrameTarget::Window);
    EXPECT_FALSE(direct.KeepsFrames());
    direct.BeginFrame({64, 32});
    direct.Clear({1.0f, 0.0f, 0.0f, 1.0f});
    direct.EndFrame();
    EXPECT_EQ(direct.TargetSize(), glm::ivec2(64, 32));
    std::vector<uint8_t> rgba;
    glm::ivec2 frameSize{0};
    EXPECT_FALSE(direct.ReadPixels(rgba, frameSize));
    const std::string path =
        (std::filesystem::temp_directory_path() / "monoride_direct_frame.png").string();
    EXPECT_FALSE(direct.SaveScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(log.Contains("none is kept"));
    // The device with a frame target of its own still reads its frames.
    Draw();
    EXPECT_EQ(size, glm::ivec2(540, 960));
}

TEST_F(RenderedScene, ALongRibbonDrawsOnlyTheSectionsInView) {
    // A road 400 m long ahead of a camera low above its start: the far sections are out of
    // view, while the near ones still draw, and seen from high above the whole road draws.
    std::vector<engine::RibbonPoint> path;
    // 401 points one unit apart, from z = -10 to 390. At 16 rows a section that makes 400 / 16 =
    // 25 sections.
    for (int i = 0; i <= 400; ++i) {
        path.push_back({{0.0f, 0.0f, static_cast<float>(i) - 10.0f}, {0.0f, 1.0f, 0.0f}});
    }
    engine::RibbonShape shape;
    shape.width = 4.0f;
    shape.thickness = 0.3f;
    const auto road = Mesh::Ribbon(path, shape);
    ASSERT_GT(road->sections.size(), 10u);
    ASSERT_TRUE(road->SectionsFit());
    AddMesh("Road", road, {1.0f, 1.0f, 1.0f, 1.0f});
    // From z = -12 a far plane at 60 reaches to about z = 48, so no more than the first four
    // sections can be in view and well over half are culled.
    camera->farClipPlane = 60.0f;
    camera->GetTransform().SetPosition({0.0f, 2.0f, -12.0f});
    camera->GetTransform().LookAt({0.0f, 0.0f, 10.0f});
    Draw();
    const engine::RenderStats& stats = RenderSystem::Of(world).LastFrameStats();
    EXPECT_GT(stats.culledSections, static_cast<int>(road->sections.size()) / 2);
    ExpectNear(AtWorld({0.0f, 0.0f, 0.0f}), {255, 255, 255}, 0, "the road just ahead");
    ExpectNear(AtWorld({1.5f, 0.0f, 40.0f}), {255, 255, 255}, 0, "the road further on");

    camera->farClipPlane = 1000.0f;
    camera->GetTransform().SetPosition({0.0f, 600.0f, 190.0f});
    camera->GetTransform().LookAt({0.0f, 0.0f, 190.01f});
    Draw();
    EXPECT_EQ(RenderSystem::Of(world).LastFrameStats().culledSections, 0);
    ExpectNear(AtWorld({0.0f, 0.0f, 380.0f}), {255, 255, 255}, 0, "the road's far end");
}

// A long ribbon draws its coarse sections where they stray from the full ones by less than a
// pixel: all of a straight road, only the far part of a hilly one; either way the road shows
// wherever it is, without cracks where coarse and full sections meet.
TEST_F(RenderedScene, ALongRibbonDrawsCoarseSectionsWhereTheDifferenceIsBelowAPixel) {
    struct Case {
        const char* name;
        float hills;  // height of the road's waves
    };
    for (const Case& c : {Case{"straight", 0.0f}, Case{"hilly", 1.5f}}) {
        SCOPED_TRACE(c.name);
        std::vector<engine::RibbonPoint> path;
        for (int i = 0; i <= 300; ++i) {
            const float z = static_cast<float>(i) * 0.5f;
            path.push_back({{0.0f, std::sin(z * 0.3f) * c.hills, z}, {0.0f, 1.0f, 0.0f}});
        }
        engine::RibbonShape shape;
        shape.width = 4.0f;
        const auto road = Mesh::Ribbon(path, shape);
        ASSERT_NE(road->lowDetail, nullptr);
        engine::SceneObject& object =
            AddMesh("Road", road, {1.0f, 1.0f, 1.0f, 1.0f}).GetSceneObject();
        camera->farClipPlane = 400.0f;
        camera->GetTransform().SetPosition({0.0f, 12.0f, -8.0f});
        camera->GetTransform().LookAt({0.0f, 0.0f, 40.0f});
        Draw();
        // Triangle counts tell which sections were coarse. This works only with the whole road in
        // view, as a culled section would lower the count as well.
        const int drawn = RenderSystem::Of(world).LastFrameStats().meshTriangles;
        const int full = static_cast<int>(road->indices.size() / 3);
        const int coarse = static_cast<int>(road->lowDetail->indices.size() / 3);
        if (c.hills == 0.0f) {
            // With no error at any distance, even the nearest section is drawn coarse.
            EXPECT_EQ(drawn, coarse);
        } else {
            EXPECT_GT(drawn, coarse);
            EXPECT_LT(drawn, full);
        }
        for (const float z : {2.0f, 10.0f, 25.0f, 50.0f, 90.0f}) {
            // The z values are multiples of 0.5, so each falls on a path point (25 is i = 50) and
            // this height is on the road, not between two points.
            const float y = std::sin(z * 0.3f) * c.hills;
            ExpectNear(AtWorld({0.0f, y, z}), {255, 255, 255}, 0, "the road");
            ExpectNear(AtWorld({1.6f, y, z}), {255, 255, 255}, 0, "the road's right side");
        }
        // Statistics are for the whole frame, so the old road must go before the next case counts
        // triangles.
        world.DestroyAtOnce(object);
    }
}

// Round primitives far away are drawn with their coarse stand-in, the smallest with its tiny
// one, and still show.
TEST_F(RenderedScene, DistantRoundPrimitivesDrawTheirLowDetailMesh) {
    struct Case {
        PrimitiveType type;
        float distance;
        float scale;
        int detail;  // 0: the mesh itself, 1: its stand-in, 2: the stand-in's own
    };
    const Case cases[] = {
        {PrimitiveType::Sphere, 6.0f, 1.0f, 0},     {PrimitiveType::Sphere, 300.0f, 5.0f, 1},
        {PrimitiveType::Capsule, 300.0f, 5.0f, 1},  {PrimitiveType::Cylinder, 300.0f, 5.0f, 1},
        {PrimitiveType::Torus, 300.0f, 5.0f, 1},    {PrimitiveType::Cube, 300.0f, 5.0f, 0},
        {PrimitiveType::Sphere, 300.0f, 1.5f, 2},   {PrimitiveType::Capsule, 300.0f, 1.5f, 2},
        {PrimitiveType::Cylinder, 300.0f, 1.5f, 2},
    };
    const glm::vec3 eye = camera->GetTransform().Position();
    const glm::vec3 forward = camera->GetTransform().Forward();
    for (const Case& c : cases) {
        const std::shared_ptr<Mesh>& primitive = Mesh::Primitive(c.type);
        SCOPED_TRACE(primitive->name + " at " + std::to_string(c.distance) + " scaled " +
                     std::to_string(c.scale));
        engine::SceneObject& object =
            AddMesh("Prop", primitive, {1.0f, 0.0f, 0.0f, 1.0f}).GetSceneObject();
        const glm::vec3 position = eye + forward * c.distance;
        object.GetTransform().SetPosition(position);
        object.GetTransform().SetLocalScale(glm::vec3(c.scale));
        // The torus stands up to face the camera.
        if (c.type == PrimitiveType::Torus) {
            object.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
        }
        Draw();
        const engine::RenderStats& stats = RenderSystem::Of(world).LastFrameStats();
        ASSERT_EQ(primitive->lowDetail != nullptr, c.type != PrimitiveType::Cube);
        const Mesh* expected = primitive.get();
        for (int level = 0; level < c.detail; ++level) {
            ASSERT_NE(expected->lowDetail, nullptr);
            ASSERT_LT(expected->lowDetail->indices.size(), expected->indices.size());
            expected = expected->lowDetail.get();
        }
        EXPECT_EQ(stats.lowDetail, c.detail > 0 ? 1 : 0);
        EXPECT_EQ(stats.meshTriangles, static_cast<int>(expected->indices.size() / 3));
        // The torus is open at its centre; 0.5 * scale sideways, 2.5 at scale 5, lands on the
        // ring.
        const glm::vec3 onShape = c.type == PrimitiveType::Torus
                                      ? position + glm::vec3(0.5f * c.scale, 0.0f, 0.0f)
                                      : position;
        ExpectNear(AtWorld(onShape), {255, 0, 0}, 0, "the prop's colour");
        world.DestroyAtOnce(object);
    }
}

TEST_F(RenderedScene, NearAndFarCopiesOfOneMeshDrawInSeparateBatches) {
    const std::shared_ptr<Mesh>& sphere = Mesh::Primitive(PrimitiveType::Sphere);
    auto material = Material::Create("Unlit");
    material->SetColor("_BaseColor", {0.0f, 1.0f, 0.0f, 1.0f});
    const glm::vec3 eye = camera->GetTransform().Position();
    const glm::vec3 forward = camera->GetTransform().Forward();
    for (float distance : {5.0f, 300.0f}) {
        auto& object = Make("Ball");
        object.GetTransform().SetPosition(eye + forward * distance +
                                          glm::vec3(distance / 100.0f, 0.0f, 0.0f));
        object.GetTransform().SetLocalScale(glm::vec3(distance < 100.0f ? 1.0f : 5.0f));
        object.AddComponent<MeshRenderer>(sphere, material);
    }
    Draw();
    const engine::RenderStats& stats = RenderSystem::Of(world).LastFrameStats();
    // Same mesh and same material would make one batch, but a batch draws one set of triangles, so
    // the two levels of detail need two.
    EXPECT_EQ(stats.meshBatches, 2);
    EXPECT_EQ(stats.lowDetail, 1);
    EXPECT_EQ(stats.meshTriangles,
              static_cast<int>((sphere->indices.size() + sphere->lowDetail->indices.size()) / 3));
}

}  // namespace

TEST_F(RenderedScene, AMeshThatFreesItsVerticesAfterUploadKeepsDrawing) {
    camera->GetTransform().SetPosition({0.0f, 0.0f, -3.0f});
    camera->GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Mesh::Cube makes a new mesh for each call, unlike the shared Mesh::Primitive, so the flag
    // set here touches neither the kept cube nor other tests.
    std::shared_ptr<Mesh> freed = Mesh::Cube();
    freed->keepVerticesAfterUpload = false;
    std::shared_ptr<Mesh> kept = Mesh::Cube();
    MeshRenderer& left = AddMesh("Freed", freed, {1.0f, 0.0f, 0.0f, 1.0f});
    left.GetTransform().SetPosition({-1.0f, 0.0f, 0.0f});
    MeshRenderer& right = AddMesh("Kept", kept, {0.0f, 1.0f, 0.0f, 1.0f});
    right.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    Draw();
    // Vertices go once the first frame has uploaded them; indices stay on the CPU side. Reading
    // the vertices of such a mesh after drawing finds none.
    EXPECT_TRUE(freed->vertices.empty());
    EXPECT_FALSE(freed->indices.empty());
    EXPECT_EQ(kept->vertices.size(), Mesh::Cube()->vertices.size());
    // Later frames draw from the GPU's copy, and the bounds still place it in view.
    left.GetTransform().SetPosition({-0.8f, 0.0f, 0.0f});
    Draw(2);
    ExpectNear(AtWorld({-0.8f, 0.0f, 0.0f}), {255, 0, 0}, 0, "the freed mesh");
    ExpectNear(AtWorld({1.0f, 0.0f, 0.0f}), {0, 255, 0}, 0, "the kept mesh");
}
