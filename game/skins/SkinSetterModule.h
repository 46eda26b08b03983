#pragma once
#include "engine/core/Handle.h"
#include "game/skins/SkinTag.h"

#include <memory>

// The modules of a SkinSetter: each writes skin values into one kind of component.
//
// The component types stay incomplete here, so that a setter's header does not pull in every
// renderer and UI header: the members that need the component are defined in
// SkinSetterModuleImpl.h and instantiated once for every module kind in SkinSetterModules.cpp.

class SkinSetter;

namespace engine {
class Component;
class Material;
}  // namespace engine

namespace Devavuzavez::Core {
class LevelInfo;
class Skin;
}  // namespace Devavuzavez::Core

class ISkinSetter {
public:
    virtual ~ISkinSetter() = default;
    virtual void SetSkin(const Devavuzavez::Core::Skin* skin) = 0;
};

class ISkinSetterValidatable : public ISkinSetter {
public:
    virtual bool ValidateSet(const Devavuzavez::Core::SkinTag& skinTag) const = 0;
};

// Which manager event a module follows: each new active skin once, or every blend step.
enum class SkinChangeType { Normal = 0, Lerp = 1 };

class SkinSetterModuleBase : public ISkinSetterValidatable {
public:
    SkinSetterModuleBase() = default;
    // Copies (of scene data) carry the settings only: the owner and the subscription stay
    // with the module they belong to.
    SkinSetterModuleBase(const SkinSetterModuleBase&) : ISkinSetterValidatable() {}
    SkinSetterModuleBase& operator=(const SkinSetterModuleBase&) { return *this; }

    // The owning setter.
    engine::Handle<SkinSetter> skinSetter;

    SkinSetter* GetSkinSetter() const;

    virtual void Initialize(SkinSetter& owner);
    virtual void StartModule() = 0;
    virtual void Dispose() = 0;
    bool ValidateSet(const Devavuzavez::Core::SkinTag& skinTag) const override = 0;
    void SetSkin(const Devavuzavez::Core::Skin* skin) override;

protected:
    // Shared by every module kind (see SkinSetterModule<T>).
    void StartFollowing(SkinChangeType skinChangeType,
                        engine::Handle<Devavuzavez::Core::LevelInfo>& levelInfo);
    void StopFollowing();
    // The skin a module shows: its level's skin inside a level piece, else `skin`; none when
    // the owner mutes its modules.
    const Devavuzavez::Core::Skin* SkinToShow(
        const Devavuzavez::Core::Skin* skin,
        const engine::Handle<Devavuzavez::Core::LevelInfo>& levelInfo) const;
    static const Devavuzavez::Core::Skin* ActiveSkin();
    static bool IsNotSet(const Devavuzavez::Core::SkinTag& skinTag);

private:
    void OnSkinEvent(const Devavuzavez::Core::Skin* skin) { SetSkin(skin); }

    bool m_following = false;
    SkinChangeType m_followed = SkinChangeType::Normal;
};

// Where a module's target lives: a component on the setter's object by default, a material
// asset for the material module.
template <class T>
struct SkinSetterTarget {
    using Type = engine::Handle<T>;
    static constexpr bool isComponent = true;
};
template <>
struct SkinSetterTarget<engine::Material> {
    using Type = std::shared_ptr<engine::Material>;
    static constexpr bool isComponent = false;
};

template <class T>
class SkinSetterModule : public SkinSetterModuleBase {
public:
    using SkinChangeType = ::SkinChangeType;

    SkinSetterModule() = default;
    // A component target belongs to the object of the module that found it: copies find
    // their own. A material asset is shared.
    SkinSetterModule(const SkinSetterModule& other)
        : SkinSetterModuleBase(other), skinChangeType(other.skinChangeType) {
        if constexpr (!SkinSetterTarget<T>::isComponent) {
            target = other.target;
        }
    }
    SkinSetterModule& operator=(const SkinSetterModule& other) {
        SkinSetterModuleBase::operator=(other);
        skinChangeType = other.skinChangeType;
        if constexpr (!SkinSetterTarget<T>::isComponent) {
            target = other.target;
        }
        return *this;
    }

    SkinChangeType skinChangeType = SkinChangeType::Normal;
    // Found on the setter's object when left empty.
    typename SkinSetterTarget<T>::Type target;
    // The level piece the setter belongs to, found when the module starts.
    engine::Handle<Devavuzavez::Core::LevelInfo> levelInfo;

    T* _Target() const;

    void Initialize(SkinSetter& owner) override;
    void StartModule() override;
    void Dispose() override;
    bool ValidateSet(const Devavuzavez::Core::SkinTag& skinTag) const override;
    void SetSkin(const Devavuzavez::Core::Skin* skin) override;
    // The active skin, if the manager has one.
    void SetSkin();

protected:
    // The module's own writing; the skin is never none here.
    virtual void SetSkinInternal(const Devavuzavez::Core::Skin& skin) = 0;
    virtual void RetrieveTarget();
};
