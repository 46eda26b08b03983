/*
 * Chooses skin modules to match the components on its object and passes skins on to them. Awake
 * builds the list, Start starts the modules and OnDestroy disposes of them; a duplicate setter
 * skips all three steps through m_initialized. SetSkin hands a skin to the listed modules in list
 * order, so the order of the checks in Initialize is also the order of application. The list holds
 * plain pointers to modules the setter owns.
 */
#include "game/skins/SkinSetter.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <typeinfo>

namespace {

constexpr const char* kGradientSpriteShader = "Shader Graphs/Gradient";

}  // namespace

SkinSetter::SkinSetter() = default;

SkinSetter::~SkinSetter() = default;

void SkinSetter::Awake() {
    std::vector<SkinSetter*> setters;
    GetSceneObject().GetComponents<SkinSetter>(setters);
    // The first setter in the object's component list stays. The duplicate returns before
    // m_initialized is set, so its Start and OnDestroy do nothing.
    if (!setters.empty() && setters.front() != this) {
        engine::Log::Warning("'{}' already has a skin setter; the second one removes itself",
                             GetSceneObject().Name());
        GetWorld().Destroy(*this);
        return;
    }
    Initialize();
    m_initialized = true;
}

void SkinSetter::Start() {
    if (!m_initialized) {
        return;
    }
    // A copy: a module may add or remove modules while it starts.
    const std::vector<SkinSetterModuleBase*> modules = skinSetterModules;
    for (SkinSetterModuleBase* module : modules) {
        module->StartModule();
    }
}

void SkinSetter::OnDestroy() {
    if (!m_initialized) {
        return;
    }
    // Copied as in Start, so that a module may change the list while it is disposed of.
    const std::vector<SkinSetterModuleBase*> modules = skinSetterModules;
    for (SkinSetterModuleBase* module : modules) {
        module->Dispose();
    }
}

void SkinSetter::SetSkin(const Devavuzavez::Core::Skin* skin) {
    if (!m_isActive) {
        return;
    }
    // Goes by index and reads the size each time, so a module that adds another while applying
    // does not break the loop, as it could with iterators.
    for (size_t i = 0; i < skinSetterModules.size(); ++i) {
        skinSetterModules[i]->SetSkin(skin);
    }
}

void SkinSetter::UseModule(SkinSetterModuleBase& field) {
    for (SkinSetterModuleBase* module : skinSetterModules) {
        // Compares exact types, so a module derived from another kind counts as a kind of its own.
        if (typeid(*module) == typeid(field)) {
            return;
        }
    }
    field.Initialize(*this);
    skinSetterModules.push_back(&field);
}

void SkinSetter::Initialize() {
    skinSetterModules = {};
    engine::SceneObject& object = GetSceneObject();
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();

    if (object.GetComponent<engine::Camera>()) {
        UseModule(skinSetterModuleCamera);
    }
    if (object.GetComponent<engine::ui::Graphic>()) {
        UseModule(skinSetterModuleGraphic);
    }
    if (object.GetComponent<engine::Light>()) {
        UseModule(skinSetterModuleLight);
    }
    if (object.GetComponent<engine::ParticleSystem>()) {
        UseModule(skinSetterModuleParticleSystem);
    }
    // An object with a sprite renderer is left to the sprite modules below and does not get the
    // general renderer module.
    if (!sprite && object.GetComponent<engine::Renderer>()) {
        UseModule(skinSetterModuleRenderer);
    }
    // Each step may be null, hence the chain. This module is added before the sprite renderer's,
    // so on a gradient sprite both are in use and this one applies first.
    if (sprite && sprite->SharedMaterial() && sprite->SharedMaterial()->GetShader() &&
        sprite->SharedMaterial()->GetShader()->Name() == kGradientSpriteShader) {
        UseModule(skinSetterModuleSpriteGradient);
    }
    if (sprite) {
        UseModule(skinSetterModuleSpriteRenderer);
    }
    if (object.GetComponent<engine::ui::Text>()) {
        UseModule(skinSetterModuleText);
    }
    if (object.GetComponent<engine::TrailRenderer>()) {
        UseModule(skinSetterModuleTrailRenderer);
    }
    // The sky, the fog and the ambient light are the scene's, held by its render settings.
    if (object.GetComponent<engine::SceneRenderSettings>()) {
        UseModule(skinSetterModuleRenderSettings);
    }
    // The material module is the fallback when no known component was found.
    if (skinSetterModules.empty()) {
        AddSkinSetterMaterial();
    }
}

void SkinSetter::AddSkinSetterMaterial() {
    UseModule(skinSetterModuleMaterial);
}

bool SkinSetter::RemoveModule(SkinSetterModuleBase* module) {
    // Matches by address, so another module of the same kind is not removed; a module not in the
    // list gives false.
    auto it = std::find(skinSetterModules.begin(), skinSetterModules.end(), module);
    if (it == skinSetterModules.end()) {
        return false;
    }
    skinSetterModules.erase(it);
    return true;
}
