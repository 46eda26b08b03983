// The skin setters' part of RegisterSkinTypes.
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/skins/SkinDataAdapters.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinSetterGroupGraphic.h"
#include "game/skins/SkinsData.h"

namespace Devavuzavez::Core {

namespace {

// Every module writes which manager event it follows.
template <class Module>
void ModuleRecord(const char* name, void (*describeTags)(engine::TypeBuilder<Module>&)) {
    // The function pointer is captured by value, so the callback does not depend on this call's
    // stack frame if it runs after the call returns. The shared field is described first and the
    // module's own tags after it, which gives each module record the same leading field.
    engine::RegisterRecord<Module>(name, [describeTags](engine::TypeBuilder<Module>& type) {
        type.Field("skinChangeType", &Module::skinChangeType);
        describeTags(type);
    });
}

// The material and the renderer modules' two colour tags and the properties they write.
template <class Module>
void TwoColorFields(engine::TypeBuilder<Module>& type) {
    // Works for a module type that has these four members under exactly these names; one lacking
    // any of them fails to compile when the template is instantiated.
    type.Field("baseColorType", &Module::baseColorType);
    type.Field("emissionColorType", &Module::emissionColorType);
    type.Field("baseColorReferenceTag", &Module::baseColorReferenceTag);
    type.Field("emissionColorReferenceTag", &Module::emissionColorReferenceTag);
}

}  // namespace

// Describes the setter modules as records first, then the two components, one of which holds
// eleven of those records as fields.
void RegisterSkinSetterTypes() {
    // The flag lasts for the whole run, so a repeated call returns without registering the same
    // names twice. It is raised before the registrations, so a call made from within them would
    // also return at once.
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    // Each string is paired with its enumerator by hand, so renaming an enumerator in code leaves
    // the registered name as it was.
    engine::RegisterEnum<SkinChangeType>(
        "SkinChangeType", {{"Normal", SkinChangeType::Normal}, {"Lerp", SkinChangeType::Lerp}});

    using Camera = SkinSetterModuleCamera;
    // The module type is spelled out because a lambda cannot be deduced as a function pointer. The
    // lambda must also stay free of captures, or it would no longer convert to the pointer that
    // ModuleRecord takes.
    ModuleRecord<Camera>("SkinSetterModuleCamera", [](engine::TypeBuilder<Camera>& type) {
        type.Field("backgroundColorType", &Camera::backgroundColorType);
    });
    using Graphic = SkinSetterModuleGraphic;
    ModuleRecord<Graphic>("SkinSetterModuleGraphic", [](engine::TypeBuilder<Graphic>& type) {
        type.Field("colorType", &Graphic::colorType);
    });
    using Light = SkinSetterModuleLight;
    ModuleRecord<Light>("SkinSetterModuleLight", [](engine::TypeBuilder<Light>& type) {
        type.Field("colorType", &Light::colorType);
    });
    using Material = SkinSetterModuleMaterial;
    // Passes the shared template itself instead of a lambda, so the material record and the
    // renderer record further down keep identical field names. A field added to TwoColorFields
    // appears in both.
    ModuleRecord<Material>("SkinSetterModuleMaterial", &TwoColorFields<Material>);
    using Particles = SkinSetterModuleParticleSystem;
    // Three separate tags, so start colour, colour over lifetime and colour by speed can each
    // follow a different entry of the skin. The first names a plain colour, the other two
    // gradients.
    ModuleRecord<Particles>(
        "SkinSetterModuleParticleSystem", [](engine::TypeBuilder<Particles>& type) {
            type.Field("startColorType", &Particles::startColorType);
            type.Field("gradientColorOverLifetimeType", &Particles::gradientColorOverLifetimeType);
            type.Field("gradientColorBySpeedType", &Particles::gradientColorBySpeedType);
        });
    using Renderer = SkinSetterModuleRenderer;
    ModuleRecord<Renderer>("SkinSetterModuleRenderer", &TwoColorFields<Renderer>);
    using SpriteGradient = SkinSetterModuleSpriteGradient;
    ModuleRecord<SpriteGradient>("SkinSetterModuleSpriteGradient",
                                 [](engine::TypeBuilder<SpriteGradient>& type) {
                                     type.Field("gradientType", &SpriteGradient::gradientType);
                                 });
    using Sprite = SkinSetterModuleSpriteRenderer;
    // Two tags here, because the sprite and its tint are looked up separately in a skin.
    ModuleRecord<Sprite>("SkinSetterModuleSpriteRenderer", [](engine::TypeBuilder<Sprite>& type) {
        type.Field("spriteType", &Sprite::spriteType);
        type.Field("colorType", &Sprite::colorType);
    });
    using Text = SkinSetterModuleText;
    ModuleRecord<Text>("SkinSetterModuleText", [](engine::TypeBuilder<Text>& type) {
        type.Field("outlineColorType", &Text::outlineColorType);
    });
    using Settings = SkinSetterModuleRenderSettings;
    // The sky takes a gradient tag, while fog and ambient light each take a colour tag, so the
    // three can be tagged independently.
    ModuleRecord<Settings>("SkinSetterModuleRenderSettings",
                           [](engine::TypeBuilder<Settings>& type) {
                               type.Field("skyGradientType", &Settings::skyGradientType);
                               type.Field("fogColorType", &Settings::fogColorType);
                               type.Field("ambientColorType", &Settings::ambientColorType);
                           });
    using Trail = SkinSetterModuleTrailRenderer;
    ModuleRecord<Trail>("SkinSetterModuleTrailRenderer", [](engine::TypeBuilder<Trail>& type) {
        type.Field("gradientType", &Trail::gradientType);
    });
    // The two obsolete modules load from old data and write nothing.
    using Mesh = SkinSetterModuleMeshRenderer;
    // SkinSetter has no field for this module or the skinned one below, so both stand as records
    // of their own and take no part in the component's description.
    ModuleRecord<Mesh>("SkinSetterModuleMeshRenderer", [](engine::TypeBuilder<Mesh>& type) {
        type.Field("colorType", &Mesh::colorType);
    });
    using Skinned = SkinSetterModuleSkinnedMeshRenderer;
    ModuleRecord<Skinned>(
        "SkinSetterModuleSkinnedMeshRenderer",
        [](engine::TypeBuilder<Skinned>& type) { type.Field("colorType", &Skinned::colorType); });

    // Each field is a nested module whose contents come from its record above:
    // skinSetterModuleCamera, for instance, carries skinChangeType and backgroundColorType. The
    // skinSetterModules list is left out, since it holds raw pointers that Initialize rebuilds
    // from the object's components. Modules made by AddModule and the active flag are not
    // described either. A new serialised module therefore needs both a record above and a field
    // here.
    engine::RegisterComponent<SkinSetter>("SkinSetter", [](engine::TypeBuilder<SkinSetter>& type) {
        type.Field("skinSetterModuleCamera", &SkinSetter::skinSetterModuleCamera);
        type.Field("skinSetterModuleGraphic", &SkinSetter::skinSetterModuleGraphic);
        type.Field("skinSetterModuleLight", &SkinSetter::skinSetterModuleLight);
        type.Field("skinSetterModuleMaterial", &SkinSetter::skinSetterModuleMaterial);
        type.Field("skinSetterModuleParticleSystem", &SkinSetter::skinSetterModuleParticleSystem);
        type.Field("skinSetterModuleRenderer", &SkinSetter::skinSetterModuleRenderer);
        type.Field("skinSetterModuleSpriteGradient", &SkinSetter::skinSetterModuleSpriteGradient);
        type.Field("skinSetterModuleSpriteRenderer", &SkinSetter::skinSetterModuleSpriteRenderer);
        type.Field("skinSetterModuleText", &SkinSetter::skinSetterModuleText);
        type.Field("skinSetterModuleTrailRenderer", &SkinSetter::skinSetterModuleTrailRenderer);
        type.Field("skinSetterModuleRenderSettings", &SkinSetter::skinSetterModuleRenderSettings);
    });
    // A component of its own with no nested modules: it lists the setters it targets and two
    // colour types for them.
    engine::RegisterComponent<SkinSetterGroupGraphic>(
        "SkinSetterGroupGraphic", [](engine::TypeBuilder<SkinSetterGroupGraphic>& type) {
            type.Field("targetsSkinSetters", &SkinSetterGroupGraphic::targetsSkinSetters);
            type.Field("skinColorTypeOne", &SkinSetterGroupGraphic::skinColorTypeOne);
            type.Field("skinColorTypeTwo", &SkinSetterGroupGraphic::skinColorTypeTwo);
        });
}

}  // namespace Devavuzavez::Core
