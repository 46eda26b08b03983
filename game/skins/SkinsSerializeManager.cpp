/*
 * Stores the skins manager's list as one JSON text per skin plus a count, and rebuilds the list by
 * walking that count. The isDefault flag chooses between the two sets through the key prefix. A
 * count of 0 means that a set does not exist, which is what the TryTo methods test. Loading and
 * resetting replace entries in the manager's list but leave its active skin alone, so the result
 * shows only once a skin is next picked from the list.
 */
#include "game/skins/SkinsSerializeManager.h"

#include "engine/data/Data.h"
#include "engine/storage/Prefs.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinsData.h"
#include "game/skins/SkinsManager.h"

#include <spdlog/fmt/fmt.h>

namespace Devavuzavez::Core {

namespace {

constexpr const char* kDefaultPrefix = "Default";
constexpr const char* kCountKey = "SkinCount";
constexpr const char* kSkinKey = "Skin ";
// Far more skins than a game ships; each stored one is read at every start.
constexpr int kMaxStoredSkins = 1024;

}  // namespace

// Index 2 gives "DefaultSkin 2" or "Skin 2". These texts are the storage format: changing them
// would leave skins saved earlier unread.
std::string SkinsSerializeManager::GetSkinKey(int index, bool isDefault) {
    return fmt::format("{}{}{}", isDefault ? kDefaultPrefix : "", kSkinKey, index);
}

std::string SkinsSerializeManager::GetSerializedSkinsCountKey(bool isDefault) {
    return std::string(isDefault ? kDefaultPrefix : "") + kCountKey;
}

int SkinsSerializeManager::GetSerializedSkinsCount(bool isDefault) {
    const std::string key = GetSerializedSkinsCountKey(isDefault);
    const int count = engine::Prefs::GetInt(key, 0);
    // A negative count would empty the skin list and load nothing into it; a huge one would
    // read skins for ever. Either is replaced once by the nearest count the game can have.
    if (count < 0 || count > kMaxStoredSkins) {
        const int nearest = count < 0 ? 0 : kMaxStoredSkins;
        engine::Log::Warning("Saved '{}' of {} is out of range; {} is used instead", key, count,
                             nearest);
        // Written back so that later calls read a count in range and do not warn again: -5 becomes
        // 0, 5000 becomes 1024.
        engine::Prefs::SetInt(key, nearest);
        return nearest;
    }
    return count;
}

void SkinsSerializeManager::SetSerializedSkinsCount(int count, bool isDefault) {
    engine::Prefs::SetInt(GetSerializedSkinsCountKey(isDefault), count);
}

bool SkinsSerializeManager::AreSkinsSet(bool isDefault) {
    return GetSerializedSkinsCount(isDefault) != 0;
}

std::string SkinsSerializeManager::ToJson(const Skin& skin) {
    // The methods are static and may be the first to need the types, so both directions register
    // them; repeated calls are allowed.
    RegisterSkinTypes();
    return engine::ToJsonText(skin);
}

bool SkinsSerializeManager::FromJson(Skin& skin, std::string_view text, std::string& error) {
    RegisterSkinTypes();
    engine::DataReport report;
    if (engine::FromJsonText(skin, text, report, "stored skin")) {
        return true;
    }
    // Written only on failure; on success the caller's text is left as it was.
    error = report.ToString();
    return false;
}

void SkinsSerializeManager::SaveSkin(int index, const Skin& skin, bool isDefault) {
    engine::Prefs::SetString(GetSkinKey(index, isDefault), ToJson(skin));
}

void SkinsSerializeManager::SerializeSkins(bool isDefault) {
    const SkinsManager* manager = SkinsManager::Instance();
    if (!manager) {
        return;
    }
    int index = 0;
    for (const std::shared_ptr<Skin>& skin : manager->skins) {
        // A missing skin is stored as an empty one so that the indices stay in step.
        SaveSkin(index++, skin ? *skin : Skin(), isDefault);
    }
    // The count decides how much LoadSkins reads. After a save of 5 skins and then one of 3, the
    // texts at 3 and 4 stay in the store but are passed over.
    SetSerializedSkinsCount(index, isDefault);
    engine::Prefs::Save();
}

void SkinsSerializeManager::SaveCurrentSkins() {
    SerializeSkins(false);
}

void SkinsSerializeManager::TryToSerializeDefaultSkins() {
    // Taken only while no default set exists, so later starts cannot replace the snapshot with
    // edited skins. An empty scene list stores 0, and the next call tries again.
    if (GetSerializedSkinsCount(true) == 0) {
        SerializeSkins(true);
    }
}

std::shared_ptr<Skin> SkinsSerializeManager::LoadSkin(int index, bool isDefault) {
    const std::string key = GetSkinKey(index, isDefault);
    const std::string text = engine::Prefs::GetString(key);
    auto skin = std::make_shared<Skin>();
    skin->name = fmt::format("{}{}", kSkinKey, index);
    // Has to come before the stored text is read: the text then overwrites the fields it names,
    // and the others keep what was set here.
    skin->OnCreated();
    std::string error;
    if (!FromJson(*skin, text, error)) {
        engine::Log::Warning("Stored skin '{}' could not be read ({}); it is skipped", key, error);
        return nullptr;
    }
    return skin;
}

void SkinsSerializeManager::LoadSkins(bool isDefault) {
    SkinsManager* manager = SkinsManager::Instance();
    if (!manager) {
        return;
    }
    const int count = GetSerializedSkinsCount(isDefault);
    // The scene's skins stand in for stored ones that cannot be read.
    const std::vector<std::shared_ptr<Skin>> sceneSkins = manager->skins;
    manager->skins.clear();
    engine::Log::Info("Trying to load " + std::to_string(count) + " skins");
    for (int i = 0; i < count; ++i) {
        if (std::shared_ptr<Skin> skin = LoadSkin(i, isDefault)) {
            manager->skins.push_back(std::move(skin));
        } else if (static_cast<size_t>(i) < sceneSkins.size()) {
            manager->skins.push_back(sceneSkins[static_cast<size_t>(i)]);
        }
    }
}

void SkinsSerializeManager::TryToLoadSkins(bool isDefault) {
    // Without this test a set that was never stored would clear the scene's list.
    if (AreSkinsSet(isDefault)) {
        LoadSkins(isDefault);
    }
}

void SkinsSerializeManager::TryToLoadDefaultSkins() {
    TryToLoadSkins(true);
}

void SkinsSerializeManager::TryToLoadCustomSkins() {
    TryToLoadSkins(false);
}

void SkinsSerializeManager::ResetSkin(int index) {
    SkinsManager* manager = SkinsManager::Instance();
    // Checked against the manager's list, not the stored count, because the result is written into
    // that list.
    if (!manager || index < 0 || static_cast<size_t>(index) >= manager->skins.size()) {
        return;
    }
    // If the default text cannot be read, the current skin stays.
    if (std::shared_ptr<Skin> skin = LoadSkin(index, true)) {
        manager->skins[static_cast<size_t>(index)] = std::move(skin);
    }
}

void SkinsSerializeManager::ResetSkins() {
    LoadSkins(true);
    // A count of 0 marks the custom set as absent, so TryToLoadCustomSkins leaves the list alone
    // afterwards. The old texts stay stored until a save writes over them.
    SetSerializedSkinsCount(0, false);
}

}  // namespace Devavuzavez::Core
