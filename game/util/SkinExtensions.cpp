/*
 * Writes skin tags for render and UI components without the caller handling a SkinSetter. The
 * public functions follow one path: ModuleOf goes from the component to its scene object, finds or
 * adds the setter there and returns the requested module, on which the function sets one
 * property's tag. The state therefore lives in the setter on the object, not in these functions.
 */
#include "game/util/SkinExtensions.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/skins/SkinSetter.h"

namespace Devavuzavez::Assistance {

namespace {

// Module cannot be deduced from the argument, so the caller names it and must pick the one that
// suits the component. The component itself serves only to reach its object; the module is not
// told which component was passed.
template <class Module>
Module& ModuleOf(engine::Component& component) {
    engine::SceneObject& object = component.GetSceneObject();
    // Looking before adding keeps repeated calls on one setter, so tags set through different
    // functions gather on the same object.
    SkinSetter* setter = object.GetComponent<SkinSetter>();
    if (!setter) {
        setter = &object.AddComponent<SkinSetter>();
    }
    // The pointer is dereferenced unchecked, which relies on GetModuleSafe supplying a module when
    // the setter has none yet.
    return *setter->GetModuleSafe<Module>();
}

}  // namespace

void CameraExtensions::SkinSetBackgroundColorType(engine::Camera& camera,
                                                  const Core::SkinTag& skinTag) {
    ModuleOf<SkinSetterModuleCamera>(camera).SetBackgroundColorType(skinTag);
}

void GraphicExtensions::SkinSetColorType(engine::ui::Graphic& graphic,
                                         const Core::SkinTag& skinTag) {
    ModuleOf<SkinSetterModuleGraphic>(graphic).SetColorType(skinTag);
}

void RendererExtensions::SkinSetBaseColorType(engine::Renderer& renderer,
                                              const Core::SkinTag& skinTag) {
    ModuleOf<SkinSetterModuleRenderer>(renderer).SetBaseColorType(skinTag);
}

// Uses the same module type as SkinSetBaseColorType, so one renderer can carry a base tag and an
// emission tag side by side.
void RendererExtensions::SkinSetEmissionColorType(engine::Renderer& renderer,
                                                  const Core::SkinTag& skinTag) {
    ModuleOf<SkinSetterModuleRenderer>(renderer).SetEmissionColorType(skinTag);
}

void SpriteRendererExtensions::SkinSetColorType(engine::SpriteRenderer& renderer,
                                                const Core::SkinTag& skinTag) {
    ModuleOf<SkinSetterModuleSpriteRenderer>(renderer).SetColorType(skinTag);
}

void SpriteRendererExtensions::SkinSetSpriteType(engine::SpriteRenderer& renderer,
                                                 const Core::SkinTag& skinTag) {
    ModuleOf<SkinSetterModuleSpriteRenderer>(renderer).SetSpriteType(skinTag);
}

void TextExtensions::SkinSetOutlineColorType(engine::ui::Text& text, const Core::SkinTag& skinTag) {
    ModuleOf<SkinSetterModuleText>(text).SetOutlineColorType(skinTag);
}

void TrailRendererExtensions::SkinSetGradientType(engine::TrailRenderer& trail,
                                                  const Core::SkinTag& skinTag) {
    ModuleOf<SkinSetterModuleTrailRenderer>(trail).SetGradientType(skinTag);
}

// The start colour and the two gradients are separate properties of one particle module; setting
// one makes no call that touches the others.
void ParticleSystemExtensions::SkinSetStartColorType(engine::ParticleSystem& particles,
                                                     const Core::SkinTag& skinTag) {
    ModuleOf<SkinSetterModuleParticleSystem>(particles).SetStartColorType(skinTag);
}

void ParticleSystemExtensions::SkinSetGradientColorOverLifetimeType(
    engine::ParticleSystem& particles, const Core::SkinTag& skinTag) {
    ModuleOf<SkinSetterModuleParticleSystem>(particles).SetGradientColorOverLifetimeType(skinTag);
}

void ParticleSystemExtensions::SkinSetGradientColorBySpeedType(engine::ParticleSystem& particles,
                                                               const Core::SkinTag& skinTag) {
    ModuleOf<SkinSetterModuleParticleSystem>(particles).SetGradientColorBySpeedType(skinTag);
}

}  // namespace Devavuzavez::Assistance
