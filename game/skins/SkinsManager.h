#pragma once
#include "engine/core/Core.h"
#include "engine/data/AssetRef.h"
#include "game/core/SceneSingleton.h"
#include "game/skins/SkinTag.h"

#include <array>
#include <memory>
#include <vector>

namespace Devavuzavez::Core {

class Skin;

// Owns the skins, the active skin and the game's tag manager. Picks the skin of each level
// (levelsPerSkin levels share one, cycling through the list), switches on every level change
// and blends from the previous skin over lerpTime seconds.
//
//   auto& skins = world.CreateObject("SkinsManager").AddComponent<SkinsManager>();
//   skins.skinsTagManager = assets.Load<SkinsTagManager>("skins/tags.json");   // scene data
//   skins.skins = {dawn, noon, dusk};
//   skins.lerpTime = 1;  skins.LevelsPerSkin(3);
//   skins.OnLerpingSkinChange.Add(this, &Sky::Apply);   // every blend step
//
// Both events carry a skin that lives at least until the next change; listeners that keep it
// hold ActiveSkin() or LerpingSkin() instead of the pointer.
class SkinsManager : public SceneSingleton<SkinsManager> {
public:
    enum class SkinChangeProcessType { Incremental = 0, Random = 1, Decremental = 2 };

    SkinsManager();

    // Scene data.
    std::shared_ptr<Skin> activeSkin;
    std::vector<std::shared_ptr<Skin>> skins;
    float lerpTime = 0.0f;
    int levelsPerSkin = 1;
    engine::AssetRef<Core::SkinsTagManager> skinsTagManager;

    // Raised with the new active skin after every change.
    engine::Event<const Skin*> OnActiveSkinChange;
    // Raised with LerpingSkin at every step of a blend.
    engine::Event<const Skin*> OnLerpingSkinChange;

    const std::shared_ptr<Skin>& ActiveSkin() const { return activeSkin; }
    float LerpTime() const { return lerpTime; }
    const Core::SkinsTagManager* SkinsTagManager() const { return skinsTagManager.Get(); }
    const std::vector<std::shared_ptr<Skin>>& Skins() const { return skins; }
    // Replaces the list, then ChangeSkin(0).
    void Skins(std::vector<std::shared_ptr<Skin>> value);
    int LevelsPerSkin() const { return levelsPerSkin; }
    void LevelsPerSkin(int value) { levelsPerSkin = value; }
    const std::shared_ptr<Skin>& LerpingSkin() const { return m_lerpingSkin; }
    void LerpingSkin(std::shared_ptr<Skin> value) { m_lerpingSkin = std::move(value); }
    int SelectedSkinIndex() const { return selectedSkinIndex; }

    // The skin at index (wrapped by the list length), blended to over lerpTime.
    void ChangeSkin(int index);
    void ChangeSkin(std::shared_ptr<Skin> skin);
    void ChangeSkin(std::shared_ptr<Skin> skin, float lerpTime);
    void ChangeSkin(SkinChangeProcessType skinChangeProcessType);

    // ((level - 1) / levelsPerSkin) wrapped by the number of skins; 0 with no skins.
    int GetSkinIndexForLevel(int level) const;
    // None with no skins.
    const std::shared_ptr<Skin>& GetSkinForLevel(int level) const;

    void StartSkinLerpProcess(std::shared_ptr<Skin> previousSkin, float lerpTime);
    engine::Routine SkinLerpProcess(std::shared_ptr<Skin> previousSkin, float lerpTime);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    int IndexForCurrentLevel() const;
    void OnLevelChange();
    // Sets LerpingSkin to the blend at t and raises the step event. Blended skins come from
    // a pool of two: one that nobody else holds any more is written over in place.
    void LerpStep(const Skin& previousSkin, float t);

    int selectedSkinIndex = 0;
    std::shared_ptr<Skin> m_lerpingSkin;
    engine::RoutineHandle m_lerpRoutine;
    std::array<std::shared_ptr<Skin>, 2> m_lerpPool;
    bool m_subscribedToLevels = false;
};

}  // namespace Devavuzavez::Core
