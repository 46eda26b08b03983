/*
 * Fills a group's setter list from its object's hierarchy on waking, unless the list already holds
 * some.
 */
#include "game/skins/SkinSetterGroup.h"

#include "game/skins/SkinSetter.h"

void SkinSetterGroup::Initialize() {
    std::vector<SkinSetter*> setters;
    GetSceneObject().FindAllInChildren<SkinSetter>(setters, true);
    targetsSkinSetters.assign(setters.begin(), setters.end());
}

void SkinSetterGroup::Awake() {
    if (targetsSkinSetters.empty()) {
        Initialize();
    }
}
