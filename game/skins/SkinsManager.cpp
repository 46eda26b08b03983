/*
 * Every change of skin by index, pointer or step ends in ChangeSkin(skin, time), which swaps the
 * active skin, starts a blend from the old one and then raises OnActiveSkinChange. The blend is a
 * routine that calls LerpStep once a frame; each step writes a pooled skin, publishes it as
 * LerpingSkin and raises OnLerpingSkinChange. Start completes the skins before it picks the first
 * one and listens for level changes, and OnDestroy takes that listener off again.
 */
#include "game/skins/SkinsManager.h"

#include "game/level/LevelManager.h"
#include "game/skins/Skin.h"

namespace Devavuzavez::Core {

namespace {

// Remainder that is always a valid list position, also for levels below 1 (a level info that
// was never written reads 0) and for negative indices.
int Wrap(int value, int count) {
    // The remainder takes the sign of value: Wrap(-1, 3) is -1 + 3 = 2. The count must be above 0,
    // so callers return early on an empty list.
    const int remainder = value % count;
    return remainder < 0 ? remainder + count : remainder;
}

// GetSkinForLevel returns a reference, so its empty answer needs an object that outlives the call.
const std::shared_ptr<Skin> kNoSkin;

}  // namespace

SkinsManager::SkinsManager() {
    // Raising either event never finds it empty.
    OnActiveSkinChange.Add([](const Skin*) {});
    OnLerpingSkinChange.Add([](const Skin*) {});
}

void SkinsManager::Skins(std::vector<std::shared_ptr<Skin>> value) {
    skins = std::move(value);
    // The old active skin is kept alive by activeSkin, not by the list, so the blend can still
    // start from it. An empty list leaves it active.
    ChangeSkin(0);
}

void SkinsManager::ChangeSkin(int index) {
    if (skins.empty()) {
        return;
    }
    const int i = Wrap(index, static_cast<int>(skins.size()));
    selectedSkinIndex = i;
    ChangeSkin(skins[static_cast<size_t>(i)], lerpTime);
}

// Leaves selectedSkinIndex alone, so a later Incremental or Decremental step counts from the last
// skin chosen by index.
void SkinsManager::ChangeSkin(std::shared_ptr<Skin> skin) {
    ChangeSkin(std::move(skin), lerpTime);
}

void SkinsManager::ChangeSkin(std::shared_ptr<Skin> skin, float time) {
    std::shared_ptr<Skin> previous = std::move(activeSkin);
    // The new skin must be in place before the blend starts, because LerpStep reads activeSkin as
    // its target at every step.
    activeSkin = std::move(skin);
    StartSkinLerpProcess(std::move(previous), time);
    OnActiveSkinChange.Invoke(activeSkin.get());
}

void SkinsManager::ChangeSkin(SkinChangeProcessType skinChangeProcessType) {
    const int count = static_cast<int>(skins.size());
    if (count == 0) {
        return;
    }
    int index = 0;
    switch (skinChangeProcessType) {
        case SkinChangeProcessType::Incremental:
            selectedSkinIndex += 1;
            // Going past the end returns to the start: with 3 skins, 2 becomes 3 and 3 % 3 = 0.
            // ChangeSkin(index) then stores the wrapped value.
            index = selectedSkinIndex % count;
            break;
        case SkinChangeProcessType::Decremental:
            selectedSkinIndex -= 1;
            // Adding count keeps a step back from the first skin positive: with 3 skins, (3 - 1) %
            // 3 = 2.
            index = (count + selectedSkinIndex) % count;
            break;
        case SkinChangeProcessType::Random:
            index = engine::Random::Range(0, count);
            break;
    }
    ChangeSkin(index);
}

int SkinsManager::GetSkinIndexForLevel(int level) const {
    if (skins.empty()) {
        return 0;
    }
    // Fewer than one level per skin would divide by zero.
    const int perSkin = levelsPerSkin < 1 ? 1 : levelsPerSkin;
    // With 3 levels per skin and 3 skins, levels 1 to 3 give 0, level 4 gives 3 / 3 = 1, and level
    // 10 gives 9 / 3 = 3, wrapped to 0.
    return Wrap((level - 1) / perSkin, static_cast<int>(skins.size()));
}

const std::shared_ptr<Skin>& SkinsManager::GetSkinForLevel(int level) const {
    if (skins.empty()) {
        return kNoSkin;
    }
    return skins[static_cast<size_t>(GetSkinIndexForLevel(level))];
}

void SkinsManager::StartSkinLerpProcess(std::shared_ptr<Skin> previousSkin, float time) {
    // Nothing to blend from, as on the very first change: no step event is raised and LerpingSkin
    // keeps its value.
    if (!previousSkin) {
        return;
    }
    if (m_lerpRoutine) {
        // Two routines at once would both write LerpingSkin, each blending from its own previous
        // skin.
        StopRoutine(m_lerpRoutine);
        m_lerpRoutine = {};
    }
    m_lerpRoutine = StartRoutine(SkinLerpProcess(std::move(previousSkin), time));
}

// Takes the previous skin by value so that the routine owns it across frames; activeSkin has
// already let go of it.
engine::Routine SkinsManager::SkinLerpProcess(std::shared_ptr<Skin> previousSkin, float time) {
    // No blend time means a single finished step, which also keeps the division below away from
    // zero.
    if (time <= 0.0f) {
        LerpStep(*previousSkin, 1.0f);
        co_return;
    }
    float progress = 0.0f;
    LerpStep(*previousSkin, progress);
    co_await engine::NextFrame{};
    while (true) {
        progress += engine::Time::DeltaTime() / time;
        LerpStep(*previousSkin, progress);
        if (progress >= 1.0f) {
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void SkinsManager::LerpStep(const Skin& previousSkin, float t) {
    // A skin made active without a skin (ChangeSkin(nullptr)) has nothing to blend towards.
    if (!activeSkin) {
        return;
    }
    std::shared_ptr<Skin>* free = nullptr;
    for (std::shared_ptr<Skin>& pooled : m_lerpPool) {
        // A count of 1 means that only the pool holds the skin. The one published last is also
        // held by m_lerpingSkin, so successive steps alternate between the two entries and never
        // write over the skin now showing.
        if (!pooled || pooled.use_count() == 1) {
            free = &pooled;
            break;
        }
    }
    if (!free) {
        // Both blends are still held elsewhere: leave them to their holders.
        free = &m_lerpPool[m_lerpPool[0] == m_lerpingSkin ? 1 : 0];
        *free = nullptr;
    }
    if (!*free) {
        *free = std::make_shared<Skin>();
    }
    Skin::LerpInto(previousSkin, *activeSkin, t, SkinsTagManager(), **free);
    // Set before the event, so listeners that call LerpingSkin() get the same skin as the pointer
    // they receive.
    m_lerpingSkin = *free;
    OnLerpingSkinChange.Invoke(m_lerpingSkin.get());
}

int SkinsManager::IndexForCurrentLevel() const {
    const LevelManager* levels = LevelManager::Instance();
    // Without a level manager the game counts as being on level 1, which gives the first skin.
    return GetSkinIndexForLevel(levels ? levels->Level() : 1);
}

void SkinsManager::Start() {
    // Skin assets without colours fill themselves from the tag manager.
    for (const std::shared_ptr<Skin>& skin : skins) {
        if (skin) {
            skin->OnCreated(SkinsTagManager());
        }
    }
    if (skins.empty()) {
        return;
    }
    ChangeSkin(IndexForCurrentLevel());
    if (LevelManager* levels = LevelManager::Instance()) {
        levels->OnLevelChange.Add(this, &SkinsManager::OnLevelChange);
        m_subscribedToLevels = true;
    }
}

void SkinsManager::OnLevelChange() {
    ChangeSkin(IndexForCurrentLevel());
}

void SkinsManager::OnDestroy() {
    // The level manager may already be gone at this point, so it is looked up again instead of
    // being remembered from Start.
    if (m_subscribedToLevels) {
        if (LevelManager* levels = LevelManager::Instance()) {
            levels->OnLevelChange.Remove(this, &SkinsManager::OnLevelChange);
        }
        m_subscribedToLevels = false;
    }
    SceneSingleton<SkinsManager>::OnDestroy();
}

}  // namespace Devavuzavez::Core
