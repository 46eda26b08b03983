#pragma once
#include "engine/core/Core.h"
#include "game/skins/SkinSetterModule.h"
#include "game/skins/SkinSetterModuleCamera.h"
#include "game/skins/SkinSetterModuleGraphic.h"
#include "game/skins/SkinSetterModuleLight.h"
#include "game/skins/SkinSetterModuleMaterial.h"
#include "game/skins/SkinSetterModuleMeshRenderer.h"
#include "game/skins/SkinSetterModuleParticleSystem.h"
#include "game/skins/SkinSetterModuleRenderSettings.h"
#include "game/skins/SkinSetterModuleRenderer.h"
#include "game/skins/SkinSetterModuleSkinnedMeshRenderer.h"
#include "game/skins/SkinSetterModuleSpriteGradient.h"
#include "game/skins/SkinSetterModuleSpriteRenderer.h"
#include "game/skins/SkinSetterModuleText.h"
#include "game/skins/SkinSetterModuleTrailRenderer.h"

#include <memory>
#include <vector>

// Pushes skins into the other components of its object. When created it keeps one module per
// component kind it finds (camera, UI graphic, light, particle system, renderer, sprite
// renderer, UI text, trail, scene render settings); before its first frame the modules start
// following the skins manager, each showing the active skin (or, inside a level piece, its level's
// skin).
//
//   auto& setter = ground.AddComponent<SkinSetter>();          // finds the mesh renderer
//   setter.GetModule<SkinSetterModuleRenderer>()->SetBaseColorType(groundTag);
//
// At most one per object: a second one on the same object removes itself.
class SkinSetter : public engine::Component, public ISkinSetter {
public:
    SkinSetter();
    ~SkinSetter() override;

    // The serialised modules, one per kind.
    ::SkinSetterModuleCamera skinSetterModuleCamera;
    ::SkinSetterModuleGraphic skinSetterModuleGraphic;
    ::SkinSetterModuleLight skinSetterModuleLight;
    ::SkinSetterModuleMaterial skinSetterModuleMaterial;
    ::SkinSetterModuleParticleSystem skinSetterModuleParticleSystem;
    ::SkinSetterModuleRenderer skinSetterModuleRenderer;
    ::SkinSetterModuleSpriteGradient skinSetterModuleSpriteGradient;
    ::SkinSetterModuleSpriteRenderer skinSetterModuleSpriteRenderer;
    ::SkinSetterModuleText skinSetterModuleText;
    ::SkinSetterModuleTrailRenderer skinSetterModuleTrailRenderer;
    ::SkinSetterModuleRenderSettings skinSetterModuleRenderSettings;
    // The modules in use, in the order they apply: serialised ones above, or added ones the
    // setter keeps.
    std::vector<SkinSetterModuleBase*> skinSetterModules;

    ::SkinSetterModuleCamera* SkinSetterModuleCamera() { return &skinSetterModuleCamera; }
    ::SkinSetterModuleGraphic* SkinSetterModuleGraphic() { return &skinSetterModuleGraphic; }
    ::SkinSetterModuleLight* SkinSetterModuleLight() { return &skinSetterModuleLight; }
    ::SkinSetterModuleMaterial* SkinSetterModuleMaterial() { return &skinSetterModuleMaterial; }
    ::SkinSetterModuleParticleSystem* SkinSetterModuleParticleSystem() {
        return &skinSetterModuleParticleSystem;
    }
    ::SkinSetterModuleRenderer* SkinSetterModuleRenderer() { return &skinSetterModuleRenderer; }
    ::SkinSetterModuleSpriteGradient* SkinSetterModuleSpriteGradient() {
        return &skinSetterModuleSpriteGradient;
    }
    ::SkinSetterModuleSpriteRenderer* SkinSetterModuleSpriteRenderer() {
        return &skinSetterModuleSpriteRenderer;
    }
    ::SkinSetterModuleText* SkinSetterModuleText() { return &skinSetterModuleText; }
    ::SkinSetterModuleTrailRenderer* SkinSetterModuleTrailRenderer() {
        return &skinSetterModuleTrailRenderer;
    }
    ::SkinSetterModuleRenderSettings* SkinSetterModuleRenderSettings() {
        return &skinSetterModuleRenderSettings;
    }

    // False mutes the setter and all its modules until set back (which applies nothing by
    // itself).
    bool IsActive() const { return m_isActive; }
    void SetIsActive(bool value) { m_isActive = value; }

    // Each module in list order, when active.
    void SetSkin(const Devavuzavez::Core::Skin* skin) override;
    // Rebuilds the module list from the object's components.
    void Initialize();
    void AddSkinSetterMaterial();

    // The first module that is a T (or derives from T).
    template <class T>
    bool GetModule(T*& module) const {
        for (SkinSetterModuleBase* candidate : skinSetterModules) {
            if (T* found = dynamic_cast<T*>(candidate)) {
                module = found;
                return true;
            }
        }
        module = nullptr;
        return false;
    }
    template <class T>
    T* GetModule() const {
        T* module = nullptr;
        GetModule(module);
        return module;
    }
    template <class T>
    T* GetModuleSafe() {
        T* module = GetModule<T>();
        return module ? module : AddModule<T>();
    }
    // The module of kind T in use, else a new one with its defaults, appended. A module added
    // after the setter started applies skins when asked but does not follow the manager.
    template <class T>
    T* AddModule() {
        if (T* existing = GetModule<T>()) {
            return existing;
        }
        auto module = std::make_unique<T>();
        T* added = module.get();
        m_addedModules.push_back(std::move(module));
        added->Initialize(*this);
        skinSetterModules.push_back(added);
        return added;
    }
    template <class T>
    bool RemoveModule() {
        for (auto it = skinSetterModules.begin(); it != skinSetterModules.end(); ++it) {
            if (dynamic_cast<T*>(*it)) {
                skinSetterModules.erase(it);
                return true;
            }
        }
        return false;
    }
    bool RemoveModule(SkinSetterModuleBase* module);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Puts the serialised module of a kind in use.
    void UseModule(SkinSetterModuleBase& field);

    std::vector<std::unique_ptr<SkinSetterModuleBase>> m_addedModules;
    bool m_isActive = true;
    bool m_initialized = false;
};
