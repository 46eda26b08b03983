// Module discovery and the particle and trail modules.
#include "SkinTestSupport.h"
#include "engine/data/Data.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinsData.h"
#include "game/skins/SkinsManager.h"
#include "game/util/SkinExtensions.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Devavuzavez::Core::SkinsManager;
using Devavuzavez::Core::SkinTag;
using skintest::ColorTag;
using skintest::GradientTag;
namespace Assistance = Devavuzavez::Assistance;

// Turns a module's dynamic type into a short name that the table below can list. The first
// matching cast wins, and dynamic_cast also matches base classes, so a class derived from another
// one here has to be asked about before its base.
std::string Kind(const SkinSetterModuleBase* module) {
    if (dynamic_cast<const SkinSetterModuleCamera*>(module))
        return "Camera";
    if (dynamic_cast<const SkinSetterModuleGraphic*>(module))
        return "Graphic";
    if (dynamic_cast<const SkinSetterModuleLight*>(module))
        return "Light";
    if (dynamic_cast<const SkinSetterModuleMaterial*>(module))
        return "Material";
    if (dynamic_cast<const SkinSetterModuleParticleSystem*>(module))
        return "ParticleSystem";
    if (dynamic_cast<const SkinSetterModuleRenderer*>(module))
        return "Renderer";
    if (dynamic_cast<const SkinSetterModuleSpriteGradient*>(module))
        return "SpriteGradient";
    if (dynamic_cast<const SkinSetterModuleSpriteRenderer*>(module))
        return "SpriteRenderer";
    if (dynamic_cast<const SkinSetterModuleText*>(module))
        return "Text";
    if (dynamic_cast<const SkinSetterModuleTrailRenderer*>(module))
        return "TrailRenderer";
    if (dynamic_cast<const SkinSetterModuleRenderSettings*>(module))
        return "RenderSettings";
    // A kind without a cast above ends here, and the "?" then fails the comparison with the
    // expected names.
    return "?";
}

// GoogleTest builds a new fixture for each test, so every test starts with its own preference
// store. No skins manager is made here: the discovery cases run without one, and the test that
// needs skins adds its own.
class SkinSetterDiscoveryTest : public TestWorld {
protected:
    SkinSetterDiscoveryTest() : binding(store) {}

    // Declared before the binding, which is constructed from it: members are built in this order
    // and destroyed in reverse, so the store outlives the binding.
    engine::KeyValueStore store;
    engine::PrefsBinding binding;
};

// Each case puts its components on an object first and adds the setter last, because the list is
// read straight after AddComponent, with no frame in between for a later search.
TEST_F(SkinSetterDiscoveryTest, ASetterKeepsOneModulePerComponentKindItFinds) {
    using Build = std::function<void(engine::SceneObject&)>;
    // One row of the table: what names the object and labels a failure, build adds the components,
    // and modules lists the expected kinds. The vectors are compared element by element, so the
    // order counts as well.
    struct Case {
        const char* what;
        Build build;
        std::vector<std::string> modules;
    };
    // Some objects yield two modules: particles and trails also count as renderers, and a text
    // also as a graphic. An object with nothing to paint still gets one, the material module.
    const Case cases[] = {
        {"mesh", [](auto& o) { o.template AddComponent<engine::MeshRenderer>(); }, {"Renderer"}},
        {"camera", [](auto& o) { o.template AddComponent<engine::Camera>(); }, {"Camera"}},
        {"light", [](auto& o) { o.template AddComponent<engine::Light>(); }, {"Light"}},
        {"particles",
         [](auto& o) { o.template AddComponent<engine::ParticleSystem>(); },
         {"ParticleSystem", "Renderer"}},
        {"trail",
         [](auto& o) { o.template AddComponent<engine::TrailRenderer>(); },
         {"Renderer", "TrailRenderer"}},
        {"sprite",
         [](auto& o) { o.template AddComponent<engine::SpriteRenderer>(); },
         {"SpriteRenderer"}},
        {"gradient sprite",
         [](auto& o) {
             // The material makes the difference from the plain sprite case: with this shader the
             // setter adds a gradient module beside the sprite one. It has to be assigned before
             // the setter is added.
             o.template AddComponent<engine::SpriteRenderer>().SetSharedMaterial(
                 engine::Material::Create("Shader Graphs/Gradient"));
         },
         {"SpriteGradient", "SpriteRenderer"}},
        {"image", [](auto& o) { o.template AddComponent<engine::ui::Image>(); }, {"Graphic"}},
        {"text", [](auto& o) { o.template AddComponent<engine::ui::Text>(); }, {"Graphic", "Text"}},
        {"camera and light",
         [](auto& o) {
             // The light is added first, yet the camera is expected first: the order of the
             // modules does not follow the order of the components.
             o.template AddComponent<engine::Light>();
             o.template AddComponent<engine::Camera>();
         },
         {"Camera", "Light"}},
        {"render settings",
         [](auto& o) { o.template AddComponent<engine::SceneRenderSettings>(); },
         {"RenderSettings"}},
        {"nothing", [](auto&) {}, {"Material"}},
    };
    for (const Case& c : cases) {
        engine::SceneObject& object = Make(c.what);
        c.build(object);
        auto& setter = object.AddComponent<SkinSetter>();
        std::vector<std::string> found;
        for (SkinSetterModuleBase* module : setter.skinSetterModules) {
            found.push_back(Kind(module));
            // A module has to point back to the setter that holds it.
            EXPECT_EQ(module->GetSkinSetter(), &setter);
        }
        EXPECT_EQ(found, c.modules) << c.what;
        // The serialised module of a kind is the one in use.
        if (auto* renderer = setter.GetModule<SkinSetterModuleRenderer>()) {
            EXPECT_EQ(renderer, setter.SkinSetterModuleRenderer());
        }
    }
}

TEST_F(SkinSetterDiscoveryTest, ParticlesAndTrailsTakeSkinColoursAndGradients) {
    auto tags = skintest::MakeTags(2, 2);
    auto& manager = Make("Skins").AddComponent<SkinsManager>();
    manager.skinsTagManager = engine::AssetRef<Devavuzavez::Core::SkinsTagManager>("", tags);
    // Skin 0 is shaded 0.25 and skin 1 0.75, so the shade found in a colour tells which skin it
    // came from.
    manager.skins = {skintest::MakeSkin(*tags, 0.25f, "A"), skintest::MakeSkin(*tags, 0.75f, "B")};
    // Gives the manager a frame to start on skin 0, as the shortcuts below paint from the active
    // skin at once.
    Frames(1);

    engine::SceneObject& sparks = Make("Sparks");
    auto& particles = sparks.AddComponent<engine::ParticleSystem>();
    // A grey that neither skin supplies, so a write to this gradient would show.
    particles.colorBySpeed.color = engine::MinMaxGradient(glm::vec4(0.1f, 0.1f, 0.1f, 1));
    Assistance::ParticleSystemExtensions::SkinSetStartColorType(particles, ColorTag(1));
    Assistance::ParticleSystemExtensions::SkinSetGradientColorOverLifetimeType(particles,
                                                                               GradientTag(0));
    EXPECT_EQ(particles.main.startColor.mode, engine::MinMaxGradient::Mode::Color);
    EXPECT_EQ(particles.main.startColor.color, skintest::ShadeColor(0.25f));
    EXPECT_EQ(particles.colorOverLifetime.color.mode, engine::MinMaxGradient::Mode::Gradient);
    const engine::ColorGradient& lifetime = particles.colorOverLifetime.color.gradient;
    // The start of the gradient carries the skin's shade colour and its end the separate end
    // colour. Checking both ends would catch a gradient flattened to one colour or turned round.
    EXPECT_EQ(glm::vec4(lifetime.Evaluate(0.0f)), skintest::ShadeColor(0.25f));
    EXPECT_EQ(glm::vec4(lifetime.Evaluate(1.0f)), skintest::ShadeEnd(0.25f));
    // The speed gradient's tag is not set: left as it was.
    EXPECT_EQ(particles.colorBySpeed.color.color, glm::vec4(0.1f, 0.1f, 0.1f, 1));

    engine::SceneObject& streak = Make("Streak");
    auto& trail = streak.AddComponent<engine::TrailRenderer>();
    Assistance::TrailRendererExtensions::SkinSetGradientType(trail, GradientTag(1));
    EXPECT_EQ(glm::vec4(trail.colorGradient.Evaluate(1.0f)), skintest::ShadeEnd(0.25f));
    // Only the trail is switched to Lerp, to send its gradient through the blending code when the
    // skin changes.
    trail.GetSceneObject()
        .GetComponent<SkinSetter>()
        ->GetModule<SkinSetterModuleTrailRenderer>()
        ->skinChangeType = SkinChangeType::Lerp;

    // The setters made by the shortcuts get a frame to start before the skin changes.
    Frames(1);
    // With no blend time the new colours have to be there when ChangeSkin returns; no frame is run
    // before the checks.
    manager.lerpTime = 0.0f;
    manager.ChangeSkin(1);
    EXPECT_EQ(particles.main.startColor.color, skintest::ShadeColor(0.75f));
    // Blended gradients are resampled at six keys; their ends still match the new skin's.
    ASSERT_EQ(trail.colorGradient.colorKeys.size(), 6u);
    const glm::vec4 end = trail.colorGradient.Evaluate(1.0f);
    const glm::vec4 expected = skintest::ShadeEnd(0.75f);
    // The blended ends are computed rather than copied, so they are compared within a tolerance
    // instead of exactly.
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(end[c], expected[c], 1e-5f);
    }
}

}  // namespace

namespace {

TEST_F(SkinSetterDiscoveryTest, TemplatesGiveSettersTheirTagsByName) {
    Devavuzavez::Core::RegisterSkinTypes();
    engine::AssetDatabase assets("assets");
    engine::DataReport report;
    // The base colour tag is a bare name and the emission tag an object with a kind, so one
    // template covers both spellings.
    const engine::LoadedFile file = assets.LoadText("test/sign.json", R"({
        "type": "Template",
        "root": {"name": "Sign", "components": [{"type": "SkinSetter", "fields": {
            "skinSetterModuleMaterial": {"skinChangeType": "Lerp", "baseColorType": "Color1",
                "emissionColorType": {"name": "Color0", "skinTagType": "Color"}}}}]}
    })",
                                                    report);
    ASSERT_TRUE(file.objects) << report.ToString();
    // Two copies are made from the same loaded objects, to show below that they do not share
    // modules.
    engine::SceneObject& first = engine::Instantiate(*file.objects);
    engine::SceneObject& second = engine::Instantiate(*file.objects);
    // The sign has no component to paint, so the material module is the one its setter keeps, and
    // the fields in the file must land on that module.
    auto* module = first.GetComponent<SkinSetter>()->GetModule<SkinSetterModuleMaterial>();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->skinChangeType, SkinChangeType::Lerp);
    // The bare name is expected to keep the kind Undefined, while the object form carries the kind
    // it states, Color.
    EXPECT_TRUE(
        module->BaseColorType().StrictEquals(SkinTag("Color1", SkinTag::SkinTagType::Undefined)));
    EXPECT_TRUE(module->EmissionColorType().StrictEquals(ColorTag(0)));
    // Each copy owns its modules.
    auto* other = second.GetComponent<SkinSetter>()->GetModule<SkinSetterModuleMaterial>();
    EXPECT_NE(other, module);
    EXPECT_EQ(other->GetSkinSetter(), second.GetComponent<SkinSetter>());

    // Unknown tag members and kinds are faults of the file.
    engine::DataReport bad;
    // "Colour" is not a kind, so the load must give no objects at all, and the report must name
    // the member at fault. The report is a new one, so nothing logged by the first load can
    // satisfy the check.
    EXPECT_FALSE(assets
                     .LoadText("test/bad.json", R"({"type": "Template", "root": {"name": "B",
        "components": [{"type": "SkinSetter", "fields": {"skinSetterModuleLight":
            {"colorType": {"name": "Sun", "skinTagType": "Colour"}}}}]}})",
                               bad)
                     .objects);
    EXPECT_TRUE(bad.Contains("skinTagType")) << bad.ToString();
}

}  // namespace
