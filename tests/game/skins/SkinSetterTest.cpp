/*
 * Builds small scenes, lets setters paint their components from skin tags and checks the colours
 * that arrive there. The fixture makes three skins whose colours are computed from the skin and
 * tag numbers, so each expected colour says which skin and tag it belongs to. A typical test gives
 * a module its tag, runs a frame so that the setter starts, calls ChangeSkin on the manager and
 * steps through the blend frame by frame. Tags set through a module's setter method or an
 * extension shortcut paint from the active skin at once, so those checks need no frame. Direct
 * writes to a tag field wait for the next time the module is painted.
 */
#include "SkinTestSupport.h"
#include "engine/data/TypeInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/level/LevelInfo.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinColorSetterFogBehaviour.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinSetterGroupGraphic.h"
#include "game/skins/SkinsManager.h"
#include "game/util/SkinExtensions.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

using Devavuzavez::Core::LevelInfo;
using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinsManager;
using Devavuzavez::Core::SkinTag;
using skintest::ColorTag;
using skintest::GradientTag;
namespace Assistance = Devavuzavez::Assistance;

glm::vec4 BaseColor(engine::Renderer& renderer) {
    return renderer.GetMaterial().GetColor("_BaseColor");
}

// Three skins; colour tag i of skin s is (s / 10, i / 10, 0.5, 1).
class SkinSetterTest : public TestWorld {
protected:
    SkinSetterTest() : binding(store) {
        manager = &Make("Skins").AddComponent<SkinsManager>();
        manager->skinsTagManager = engine::AssetRef<Devavuzavez::Core::SkinsTagManager>("", tags);
        // Four frames at 60 frames a second. The tests count on this: two frames after a change
        // the blend is halfway, and five more take it past its end.
        manager->lerpTime = 4.0f / 60.0f;
        for (int s = 0; s < 3; ++s) {
            auto skin = skintest::MakeSkin(*tags, 0.1f * static_cast<float>(s), "S");
            // MakeSkin has filled the skin from the shade 0.1 * s. Only the colour tags are
            // replaced here, so the gradients keep that shade, 0.2 for skin 2, and the sky test
            // relies on it.
            for (int i = 0; i < 3; ++i) {
                skin->SetColor(ColorTag(i), Colour(s, i));
            }
            manager->skins.push_back(skin);
        }
        Frames(1);  // the manager starts on skin 0 (level 1)
    }

    // Red carries the skin and green the tag: Colour(2, 1) is (0.2, 0.1, 0.5, 1). A wrong skin and
    // a wrong tag therefore fail in different channels.
    static engine::Color Colour(int skin, int tag) {
        return {static_cast<float>(skin) / 10.0f, static_cast<float>(tag) / 10.0f, 0.5f, 1.0f};
    }

    // A cube whose renderer module shows colour tag 0 once started.
    SkinSetter& Cube(const char* name, SkinChangeType type, engine::Transform* parent = nullptr) {
        engine::SceneObject& object = Make(name, parent);
        // The renderer must be there before the setter is added, or the setter would find no
        // renderer module and the GetModule calls below would have nothing to return.
        object.AddComponent<engine::MeshRenderer>();
        auto& setter = object.AddComponent<SkinSetter>();
        setter.GetModule<SkinSetterModuleRenderer>()->skinChangeType = type;
        // Written to the field, not through SetBaseColorType, so nothing is painted yet; the
        // colour appears when the setter starts in the next frame.
        setter.GetModule<SkinSetterModuleRenderer>()->baseColorType = ColorTag(0);
        return setter;
    }

    // Declared ahead of the binding that refers to it, so that it is built first and destroyed
    // last.
    engine::KeyValueStore store;
    engine::PrefsBinding binding;
    // Its initialiser runs before the constructor body, which already hands the tags to the
    // manager and builds the skins from them. The tests use colour tags 0 to 2 and gradient tags 0
    // and 1.
    std::shared_ptr<Devavuzavez::Core::SkinsTagManager> tags = skintest::MakeTags(3, 2);
    SkinsManager* manager = nullptr;
};

TEST_F(SkinSetterTest, ModulesFollowTheActiveSkinOrEveryBlendStep) {
    SkinSetter& once = Cube("Once", SkinChangeType::Normal);
    SkinSetter& blended = Cube("Blended", SkinChangeType::Lerp);
    auto& onceRenderer = *once.GetSceneObject().GetComponent<engine::MeshRenderer>();
    auto& blendedRenderer = *blended.GetSceneObject().GetComponent<engine::MeshRenderer>();
    Frames(1);
    EXPECT_EQ(BaseColor(onceRenderer), glm::vec4(Colour(0, 0)));
    EXPECT_EQ(BaseColor(blendedRenderer), glm::vec4(Colour(0, 0)));

    manager->ChangeSkin(2);
    // The blend starts at the old skin; the other module jumps to the new one.
    EXPECT_EQ(BaseColor(onceRenderer), glm::vec4(Colour(2, 0)));
    EXPECT_NEAR(BaseColor(blendedRenderer).r, 0.0f, 1e-6f);
    Frames(2);
    // Two of the four frames have passed, so red is halfway from 0 to 0.2. The tolerance is wider
    // here because the value depends on summed frame times.
    EXPECT_NEAR(BaseColor(blendedRenderer).r, 0.1f, 1e-4f);
    // Only two frames of the blend are left; the rest show that it stops at the new colour and
    // does not run past it.
    Frames(5);
    EXPECT_NEAR(BaseColor(blendedRenderer).r, 0.2f, 1e-6f);
}

TEST_F(SkinSetterTest, ASetterInsideALevelPieceShowsItsLevelsSkin) {
    engine::SceneObject& piece = Make("Level 7");
    piece.AddComponent<LevelInfo>().SetLevel(7);  // (7 - 1) mod 3: skin 0
    // Only the parent differs between the two cubes, so the level piece above this one must be
    // what holds it at skin 0.
    SkinSetter& inside = Cube("Inside", SkinChangeType::Lerp, &piece.GetTransform());
    SkinSetter& outside = Cube("Outside", SkinChangeType::Lerp);
    auto& insideRenderer = *inside.GetSceneObject().GetComponent<engine::MeshRenderer>();
    auto& outsideRenderer = *outside.GetSceneObject().GetComponent<engine::MeshRenderer>();
    manager->ChangeSkin(1);
    Frames(10);
    ASSERT_EQ(manager->ActiveSkin(), manager->skins[1]);
    EXPECT_EQ(BaseColor(outsideRenderer), glm::vec4(Colour(1, 0)));
    EXPECT_EQ(BaseColor(insideRenderer), glm::vec4(Colour(0, 0)));

    manager->ChangeSkin(2);
    Frames(2);
    // Halfway from skin 1 to skin 2 red lies strictly between 0.1 and 0.2. This proves that a
    // blend is running while the inner cube stays unchanged.
    EXPECT_GT(BaseColor(outsideRenderer).r, 0.1f);
    EXPECT_LT(BaseColor(outsideRenderer).r, 0.2f);
    EXPECT_EQ(BaseColor(insideRenderer), glm::vec4(Colour(0, 0)));
    // Even a skin handed over directly gives way to the level's.
    inside.SetSkin(manager->skins[2].get());
    EXPECT_EQ(BaseColor(insideRenderer), glm::vec4(Colour(0, 0)));
}

TEST_F(SkinSetterTest, NotSetTagsApplyNothingAndAnInactiveSetterIsMuted) {
    SkinSetter& setter = Cube("Cube", SkinChangeType::Normal);
    auto& renderer = *setter.GetSceneObject().GetComponent<engine::MeshRenderer>();
    // A colour that no skin holds, so any write to the emission would be seen.
    renderer.GetMaterial().SetColor("_EmissionColor", {0.3f, 0.3f, 0.3f, 1});
    Frames(1);
    // The emission tag was left at NotSetColor.
    EXPECT_EQ(renderer.GetMaterial().GetColor("_EmissionColor"), glm::vec4(0.3f, 0.3f, 0.3f, 1));
    // NotSet has to be ignored just as NotSetColor is, even though this call repaints at once.
    setter.GetModule<SkinSetterModuleRenderer>()->SetEmissionColorType(SkinTag::NotSet);
    EXPECT_EQ(renderer.GetMaterial().GetColor("_EmissionColor"), glm::vec4(0.3f, 0.3f, 0.3f, 1));

    // While muted, the setter must ignore all three ways of painting it: a change by the manager,
    // a skin handed over directly and a new tag.
    setter.SetIsActive(false);
    manager->ChangeSkin(1);
    setter.SetSkin(manager->skins[2].get());
    setter.GetModule<SkinSetterModuleRenderer>()->SetBaseColorType(ColorTag(1));
    EXPECT_EQ(BaseColor(renderer), glm::vec4(Colour(0, 0)));
    // Switching the setter back on does not repaint. The cube still shows tag 0 of skin 0,
    // although both the skin and the tag have changed since.
    setter.SetIsActive(true);
    EXPECT_EQ(BaseColor(renderer), glm::vec4(Colour(0, 0)));
    // The next change catches up: the tag given while muted was kept, so the result is tag 1 of
    // skin 2.
    manager->ChangeSkin(2);
    EXPECT_EQ(BaseColor(renderer), glm::vec4(Colour(2, 1)));
}

TEST_F(SkinSetterTest, TheScenesSkyAndFogFollowEveryBlendStepAndUnsetTagsKeepTheirValues) {
    engine::SceneObject& environment = Make("Environment");
    auto& scene = environment.AddComponent<engine::SceneRenderSettings>();
    scene.fog = true;
    scene.ambientLight = {0.3f, 0.3f, 0.3f, 1.0f};
    // Pushes the component's values into the world before the setter paints, so the ambient light
    // has a known value that the unset tag must leave alone.
    scene.Apply();
    auto& setter = environment.AddComponent<SkinSetter>();
    // The settings component counts as something to paint, so the material module for empty
    // objects is not added beside it.
    ASSERT_EQ(setter.skinSetterModules.size(), 1u);
    auto* module = setter.GetModule<SkinSetterModuleRenderSettings>();
    ASSERT_NE(module, nullptr);
    module->skinChangeType = SkinChangeType::Lerp;
    module->skyGradientType = GradientTag(0);
    module->fogColorType = ColorTag(1);
    Frames(1);

    // A reference, so the later checks see the values as the frames change them. The local name is
    // already in scope in its own initialiser and hides the fixture's world, hence this->.
    const engine::RenderSettings& world = engine::RenderSystem::Of(this->world).Settings();
    ASSERT_NE(world.skybox, nullptr);
    // The gradient's start becomes the top of the sky and its end the bottom.
    EXPECT_EQ(world.skybox->GetColor(engine::ShaderIds::TopColor()), skintest::ShadeColor(0.0f));
    EXPECT_EQ(world.skybox->GetColor(engine::ShaderIds::BottomColor()), skintest::ShadeEnd(0.0f));
    EXPECT_EQ(world.fogColor, glm::vec4(Colour(0, 1)));
    EXPECT_TRUE(world.fog);
    // The ambient tag is not set: the scene's own value stays.
    EXPECT_EQ(world.ambientLight, glm::vec4(0.3f, 0.3f, 0.3f, 1.0f));

    manager->ChangeSkin(2);
    Frames(2);
    // Two frames into the blend the fog's red lies between skin 0's 0 and skin 2's 0.2.
    EXPECT_GT(world.fogColor.r, 0.0f);
    EXPECT_LT(world.fogColor.r, 0.2f);
    Frames(5);
    EXPECT_NEAR(world.fogColor.r, 0.2f, 1e-6f);
    const glm::vec4 bottom = world.skybox->GetColor(engine::ShaderIds::BottomColor());
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(bottom[c], skintest::ShadeEnd(0.2f)[c], 1e-5f);
    }
}

TEST_F(SkinSetterTest, TheMaterialModuleWritesBothColoursUnchecked) {
    engine::SceneObject& object = Make("Empty");
    auto& setter = object.AddComponent<SkinSetter>();
    ASSERT_EQ(setter.skinSetterModules.size(), 1u);
    auto* module = setter.GetModule<SkinSetterModuleMaterial>();
    ASSERT_NE(module, nullptr);
    // The object has no renderer to take a material from, so the module is given its target by
    // hand.
    module->target = engine::Material::Create("Lit");
    module->target->SetColor("_EmissionColor", {1, 1, 1, 1});
    // Setting one tag rewrites both colours. The renderer module skips an unset emission tag, but
    // this one writes the result of the failed lookup, so the white emission turns to zero.
    module->SetBaseColorType(ColorTag(2));
    EXPECT_EQ(module->target->GetColor("_BaseColor"), glm::vec4(Colour(0, 2)));
    // The emission tag is unset: the skin has no colour for it.
    EXPECT_EQ(module->target->GetColor("_EmissionColor"), glm::vec4(0, 0, 0, 0));
}

TEST_F(SkinSetterTest, ShortcutsAddTheSetterAndShowTheActiveSkinAtOnce) {
    auto& camera = Make("Camera").AddComponent<engine::Camera>();
    // The object has no setter yet: the shortcut adds one, sets the tag on its camera module and
    // paints, all before it returns.
    Assistance::CameraExtensions::SkinSetBackgroundColorType(camera, ColorTag(1));
    EXPECT_EQ(camera.backgroundColor, glm::vec4(Colour(0, 1)));
    ASSERT_NE(camera.GetSceneObject().GetComponent<SkinSetter>(), nullptr);

    auto& light = Make("Light").AddComponent<engine::Light>();
    light.GetSceneObject().AddComponent<SkinSetter>();
    light.GetSceneObject()
        .GetComponent<SkinSetter>()
        ->GetModule<SkinSetterModuleLight>()
        ->SetColorType(ColorTag(2));
    EXPECT_EQ(light.color, glm::vec4(Colour(0, 2)));

    auto& image = Make("Image").AddComponent<engine::ui::Image>();
    Assistance::GraphicExtensions::SkinSetColorType(image, ColorTag(0));
    EXPECT_EQ(image.Color(), glm::vec4(Colour(0, 0)));

    // Outlines are 8 bits per channel: 0.1 becomes 26 / 255.
    auto& text = Make("Label").AddComponent<engine::ui::Text>();
    Assistance::TextExtensions::SkinSetOutlineColorType(text, ColorTag(1));
    // The blue channel rounds the same way: 0.5 * 255 is 127.5, which becomes 128.
    EXPECT_EQ(text.OutlineColor(), glm::vec4(0.0f, 26.0f / 255.0f, 128.0f / 255.0f, 1.0f));
    EXPECT_EQ(text.Color(), glm::vec4(1.0f));  // its graphic module has no tag yet

    auto& cube = Make("Cube").AddComponent<engine::MeshRenderer>();
    Assistance::RendererExtensions::SkinSetBaseColorType(cube, ColorTag(2));
    // The second shortcut must reuse the setter and module made by the first; the module count
    // below would show a duplicate.
    Assistance::RendererExtensions::SkinSetEmissionColorType(cube, ColorTag(1));
    EXPECT_EQ(BaseColor(cube), glm::vec4(Colour(0, 2)));
    EXPECT_EQ(cube.GetMaterial().GetColor("_EmissionColor"), glm::vec4(Colour(0, 1)));
    EXPECT_EQ(cube.GetSceneObject().GetComponent<SkinSetter>()->skinSetterModules.size(), 1u);

    // Later skins reach them too.
    Frames(1);
    manager->ChangeSkin(1);
    // No frame follows the change: these modules were not switched to Lerp, so they jump straight
    // to the new skin.
    EXPECT_EQ(camera.backgroundColor, glm::vec4(Colour(1, 1)));
    EXPECT_EQ(BaseColor(cube), glm::vec4(Colour(1, 2)));
}

TEST_F(SkinSetterTest, SpritesComeFromTheSkinAndBlendedSkinsHaveNone) {
    auto sprite = engine::Sprite::Create(engine::Texture::White());
    // Every skin gets the same sprite, so a missing sprite later on can only come from the blended
    // skin, not from the choice of skin.
    for (auto& skin : manager->skins) {
        skin->SetSprite(skintest::SpriteTag(), sprite);
    }
    engine::SceneObject& object = Make("Sprite");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    Assistance::SpriteRendererExtensions::SkinSetSpriteType(renderer, skintest::SpriteTag());
    Assistance::SpriteRendererExtensions::SkinSetColorType(renderer, ColorTag(1));
    EXPECT_EQ(renderer.sprite, sprite);
    EXPECT_EQ(renderer.color, glm::vec4(Colour(0, 1)));

    object.GetComponent<SkinSetter>()->GetModule<SkinSetterModuleSpriteRenderer>()->skinChangeType =
        SkinChangeType::Lerp;
    Frames(1);
    manager->ChangeSkin(1);
    // Eight frames take the blend past its end. The colour arrives exactly, but the sprite was
    // cleared by the blended skin and is still empty afterwards.
    Frames(8);
    EXPECT_EQ(renderer.sprite, nullptr);
    EXPECT_EQ(renderer.color, glm::vec4(Colour(1, 1)));
}

TEST_F(SkinSetterTest, AGradientSpriteTakesTheFirstAndLastColourKeys) {
    engine::SceneObject& object = Make("Sky");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    // The shader is what earns the setter its gradient module, so the material must be in place
    // before the setter is added.
    renderer.SetSharedMaterial(engine::Material::Create("Shader Graphs/Gradient"));
    auto& setter = object.AddComponent<SkinSetter>();
    // The gradient is changed before the tag is set, because SetGradientType reads the skin and
    // paints at once.
    skintest::SetTwoKeyGradient(*manager->skins[0], GradientTag(1), {0.1f, 0.2f, 0.9f, 1},
                                {0.8f, 0.9f, 1.0f, 1});
    setter.GetModule<SkinSetterModuleSpriteGradient>()->SetGradientType(GradientTag(1));
    EXPECT_EQ(renderer.GetMaterial().GetColor("_TopColor"), glm::vec4(0.1f, 0.2f, 0.9f, 1));
    EXPECT_EQ(renderer.GetMaterial().GetColor("_BottomColor"), glm::vec4(0.8f, 0.9f, 1.0f, 1));
}

TEST_F(SkinSetterTest, ModulesAreFoundByKindAndAddedOnce) {
    engine::SceneObject& object = Make("Sprite");
    object.AddComponent<engine::SpriteRenderer>().SetSharedMaterial(
        engine::Material::Create("Shader Graphs/Gradient"));
    auto& setter = object.AddComponent<SkinSetter>();
    // Both sprite modules, and the plain one is not mistaken for the gradient one.
    EXPECT_EQ(setter.GetModule<SkinSetterModuleSpriteRenderer>(),
              setter.SkinSetterModuleSpriteRenderer());
    EXPECT_EQ(setter.GetModule<SkinSetterModuleSpriteGradient>(),
              setter.SkinSetterModuleSpriteGradient());
    SkinSetterModuleBase* any = nullptr;
    // Asking for the base class matches any module, so the first in the list is returned.
    EXPECT_TRUE(setter.GetModule(any));
    EXPECT_EQ(any, setter.skinSetterModules.front());
    EXPECT_EQ(setter.GetModule<SkinSetterModuleLight>(), nullptr);

    auto* light = setter.AddModule<SkinSetterModuleLight>();
    // Adding a kind that is already there returns the existing module, so the count below is
    // three: the two sprite modules and one light.
    EXPECT_EQ(setter.AddModule<SkinSetterModuleLight>(), light);
    EXPECT_EQ(setter.GetModuleSafe<SkinSetterModuleLight>(), light);
    EXPECT_EQ(setter.skinSetterModules.size(), 3u);
    EXPECT_TRUE(setter.RemoveModule<SkinSetterModuleLight>());
    // The result tells whether something was removed, so a second removal is harmless and returns
    // false. Removal by pointer follows the same rule.
    EXPECT_FALSE(setter.RemoveModule<SkinSetterModuleLight>());
    EXPECT_TRUE(setter.RemoveModule(setter.SkinSetterModuleSpriteGradient()));
    EXPECT_FALSE(setter.RemoveModule(setter.SkinSetterModuleSpriteGradient()));

    // One setter per object.
    object.AddComponent<SkinSetter>();
    // The duplicate setter is gone only after a frame, so the count has to wait for it.
    Frames(1);
    std::vector<SkinSetter*> setters;
    object.GetComponents(setters);
    EXPECT_EQ(setters.size(), 1u);
    EXPECT_TRUE(log.Contains("already has a skin setter"));
}

TEST_F(SkinSetterTest, TheObsoleteMeshModulesLoadAndWriteNothing) {
    engine::SceneObject& body = Make("Body");
    auto& renderer = body.AddComponent<engine::MeshRenderer>();
    renderer.GetMaterial().SetColor("_BaseColor", {0.25f, 0.5f, 0.75f, 1.0f});
    body.SetActive(false);
    auto& setter = body.AddComponent<SkinSetter>();
    body.SetActive(true);
    // Without the ordinary renderer module, a change to the base colour could only come from the
    // obsolete ones.
    setter.RemoveModule<SkinSetterModuleRenderer>();
    auto* skinned = setter.AddModule<SkinSetterModuleSkinnedMeshRenderer>();
    auto* mesh = setter.AddModule<SkinSetterModuleMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    // Two kinds, each found as itself.
    EXPECT_EQ(setter.GetModule<SkinSetterModuleSkinnedMeshRenderer>(), skinned);
    EXPECT_EQ(setter.GetModule<SkinSetterModuleMeshRenderer>(), mesh);
    EXPECT_EQ(skinned->ColorType(), SkinTag::NotSetColor);
    // The obsolete module still finds the renderer on its object, so the unchanged colour below is
    // not due to a missing target.
    EXPECT_EQ(skinned->_Target(), &renderer);
    setter.SetSkin(manager->skins[2].get());
    EXPECT_EQ(BaseColor(renderer), glm::vec4(0.25f, 0.5f, 0.75f, 1.0f));
    // Old data that names them still reads.
    RegisterGameTypes();
    const engine::TypeInfo* record =
        engine::TypeRegistry::Global().Find("SkinSetterModuleSkinnedMeshRenderer");
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->FindField("colorType"), nullptr);
    EXPECT_NE(engine::TypeRegistry::Global().Find("SkinSetterModuleMeshRenderer"), nullptr);
}

TEST_F(SkinSetterTest, AGraphicGroupTogglesBetweenItsTwoTags) {
    engine::SceneObject& button = Make("Button");
    button.AddComponent<engine::ui::Image>();
    button.AddComponent<SkinSetter>();
    engine::SceneObject& label = Make("Label", &button.GetTransform());
    label.AddComponent<engine::ui::Image>();
    // The label starts on the second tag while the button has none, which gives the first toggle
    // two different cases to handle.
    label.AddComponent<SkinSetter>().GetModule<SkinSetterModuleGraphic>()->SetColorType(
        ColorTag(1));
    // Added last: the group gathers the setters on its own object and on its child when it is
    // added, as the count of two shows.
    auto& group = button.AddComponent<SkinSetterGroupGraphic>();
    group.skinColorTypeOne = ColorTag(0);
    group.skinColorTypeTwo = ColorTag(1);
    ASSERT_EQ(group.targetsSkinSetters.size(), 2u);

    group.Toggle();
    // Neither tag before: the second; the second before: the first.
    EXPECT_EQ(button.GetComponent<engine::ui::Image>()->Color(), glm::vec4(Colour(0, 1)));
    EXPECT_EQ(label.GetComponent<engine::ui::Image>()->Color(), glm::vec4(Colour(0, 0)));
    // Each target switches from its own current tag, not from a state shared by the group, so the
    // button and the label stay opposite each other.
    group.Toggle();
    EXPECT_EQ(button.GetComponent<engine::ui::Image>()->Color(), glm::vec4(Colour(0, 0)));
    EXPECT_EQ(label.GetComponent<engine::ui::Image>()->Color(), glm::vec4(Colour(0, 1)));
}

TEST_F(SkinSetterTest, TheFogTakesItsColourFromAGradientAtAHeight) {
    // Switched off first, so that the next check proves adding the component turns the fog on.
    engine::RenderSettings::Current().fog = false;
    auto& fog = Make("Fog").AddComponent<SkinColorSetterFogBehaviour>();
    EXPECT_TRUE(engine::RenderSettings::Current().fog);
    fog.FogCT = GradientTag(0);
    // The height runs against the gradient: 0 picks the last key, here (1, 0.5, 0).
    fog.fogColorGradientRelativeHeight = 0.0f;  // the gradient's end
    skintest::SetTwoKeyGradient(*manager->skins[1], GradientTag(0), {0, 0, 1, 1}, {1, 0.5f, 0, 1});
    fog.ChangeSkin(manager->skins[1].get());
    EXPECT_EQ(engine::RenderSettings::Current().fogColor, glm::vec4(1, 0.5f, 0, 1));
    // Halfway between (0, 0, 1) and (1, 0.5, 0) is (0.5, 0.25, 0.5). ChangeSkin is called again to
    // repaint at the new height.
    fog.fogColorGradientRelativeHeight = 0.5f;
    fog.ChangeSkin(manager->skins[1].get());
    EXPECT_EQ(engine::RenderSettings::Current().fogColor, glm::vec4(0.5f, 0.25f, 0.5f, 1));
    // Without a skin there is nothing to read, so the last fog colour must stay.
    fog.ChangeSkin(nullptr);
    EXPECT_EQ(engine::RenderSettings::Current().fogColor, glm::vec4(0.5f, 0.25f, 0.5f, 1));
}

TEST_F(SkinSetterTest, ASetterWhoseTargetIsGoneWritesNothing) {
    SkinSetter& setter = Cube("Cube", SkinChangeType::Normal);
    Frames(1);
    world.Destroy(*setter.GetSceneObject().GetComponent<engine::MeshRenderer>());
    // Gives the world a frame to finish the destruction, so the change below meets a setter whose
    // renderer is really gone.
    Frames(1);
    manager->ChangeSkin(1);  // would crash on a stale renderer
    // Reaching this line is the whole check; there is no colour left to compare.
    SUCCEED();
}

}  // namespace
