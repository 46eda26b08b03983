/*
 * Carries a skin from the manager to a module's own writing code. Initialize finds the target,
 * StartModule subscribes, and SetSkin then filters each skin through SkinToShow before
 * SetSkinInternal sees it; Dispose ends the subscription.
 */
#pragma once
// The members of SkinSetterModule<T> that need T itself. Included where the module kinds are
// instantiated (SkinSetterModules.cpp), after the headers of their component types.
#include "engine/core/Core.h"
#include "game/level/LevelInfo.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinSetterModule.h"

template <class T>
T* SkinSetterModule<T>::_Target() const {
    // Only the matching branch is compiled for a given T, which is needed because a Handle has
    // Get() and a shared_ptr has get().
    if constexpr (SkinSetterTarget<T>::isComponent) {
        return target.Get();
    } else {
        return target.get();
    }
}

template <class T>
void SkinSetterModule<T>::Initialize(SkinSetter& owner) {
    // The base call stores the owner that RetrieveTarget reads, so it must come first.
    SkinSetterModuleBase::Initialize(owner);
    RetrieveTarget();
}

template <class T>
void SkinSetterModule<T>::RetrieveTarget() {
    if constexpr (SkinSetterTarget<T>::isComponent) {
        SkinSetter* owner = GetSkinSetter();
        // A target that is already set is kept.
        if (!target && owner) {
            target = owner->GetComponent<T>();
        }
    }
}

template <class T>
void SkinSetterModule<T>::StartModule() {
    StartFollowing(skinChangeType, levelInfo);
}

template <class T>
void SkinSetterModule<T>::Dispose() {
    StopFollowing();
}

template <class T>
bool SkinSetterModule<T>::ValidateSet(const Devavuzavez::Core::SkinTag& skinTag) const {
    return !IsNotSet(skinTag);
}

template <class T>
void SkinSetterModule<T>::SetSkin(const Devavuzavez::Core::Skin* skin) {
    if (const Devavuzavez::Core::Skin* shown = SkinToShow(skin, levelInfo)) {
        SetSkinInternal(*shown);
    }
}

template <class T>
void SkinSetterModule<T>::SetSkin() {
    // The skin still passes through SkinToShow, so a muted owner blocks tag changes too.
    if (const Devavuzavez::Core::Skin* active = ActiveSkin()) {
        SetSkin(active);
    }
}
