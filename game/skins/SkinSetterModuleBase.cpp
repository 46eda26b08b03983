/*
 * Ties a module to the skin manager's events and picks the skin it may show. Starting finds the
 * level piece, subscribes and then shows the active skin; stopping undoes the subscription. Events
 * and the first showing both go through the virtual SetSkin. Initialize has to come first: without
 * an owner no level piece is found and SkinToShow yields none.
 */
#include "game/level/LevelInfo.h"
#include "game/skins/SkinSetter.h"
#include "game/skins/SkinSetterModule.h"
#include "game/skins/SkinsManager.h"

using Devavuzavez::Core::LevelInfo;
using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinsManager;
using Devavuzavez::Core::SkinTag;

SkinSetter* SkinSetterModuleBase::GetSkinSetter() const {
    return skinSetter.Get();
}

void SkinSetterModuleBase::Initialize(SkinSetter& owner) {
    skinSetter = &owner;
}

void SkinSetterModuleBase::SetSkin(const Skin*) {}

void SkinSetterModuleBase::StartFollowing(SkinChangeType skinChangeType,
                                          engine::Handle<LevelInfo>& levelInfo) {
    SkinSetter* owner = GetSkinSetter();
    levelInfo = owner ? owner->FindInParents<LevelInfo>() : nullptr;
    // A second start adds no second handler, yet it still finds the level piece and shows the
    // active skin again.
    if (SkinsManager* manager = SkinsManager::Instance(); manager && !m_following) {
        auto& event = skinChangeType == SkinChangeType::Lerp ? manager->OnLerpingSkinChange
                                                             : manager->OnActiveSkinChange;
        event.Add(this, &SkinSetterModuleBase::OnSkinEvent);
        m_following = true;
        // Remembered so that StopFollowing removes the handler from the event it was added to,
        // whatever the module's setting says by then.
        m_followed = skinChangeType;
    }
    if (const Skin* active = ActiveSkin()) {
        SetSkin(active);
    }
}

void SkinSetterModuleBase::StopFollowing() {
    if (!m_following) {
        return;
    }
    // Cleared even when no manager is left, so that a later start can subscribe again.
    m_following = false;
    if (SkinsManager* manager = SkinsManager::Instance()) {
        auto& event = m_followed == SkinChangeType::Lerp ? manager->OnLerpingSkinChange
                                                         : manager->OnActiveSkinChange;
        event.Remove(this, &SkinSetterModuleBase::OnSkinEvent);
    }
}

const Skin* SkinSetterModuleBase::SkinToShow(const Skin* skin,
                                             const engine::Handle<LevelInfo>& levelInfo) const {
    const SkinSetter* owner = GetSkinSetter();
    if (!owner || !owner->IsActive()) {
        return nullptr;
    }
    if (const LevelInfo* info = levelInfo.Get()) {
        const SkinsManager* manager = SkinsManager::Instance();
        return manager ? manager->GetSkinForLevel(info->Level()).get() : nullptr;
    }
    return skin;
}

const Skin* SkinSetterModuleBase::ActiveSkin() {
    const SkinsManager* manager = SkinsManager::Instance();
    return manager ? manager->ActiveSkin().get() : nullptr;
}

bool SkinSetterModuleBase::IsNotSet(const SkinTag& skinTag) {
    // Tags compare by id, so the kind of the tag plays no part.
    return skinTag == SkinTag::NotSet;
}
