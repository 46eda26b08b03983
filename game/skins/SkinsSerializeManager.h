#pragma once
#include "game/core/SceneSingleton.h"

#include <memory>
#include <string>
#include <string_view>

namespace Devavuzavez::Core {

class Skin;

// Keeps the skins manager's skins in the settings store, each as JSON text under its own key:
// the custom set ("SkinCount", "Skin 0", "Skin 1", ...) holds the skins as edited, the default
// set ("DefaultSkinCount", "DefaultSkin 0", ...) a snapshot of the scene's skins to reset to.
// Nothing happens until an operation is called (scene events bind them).
//
//   serializer.TryToSerializeDefaultSkins();   // once, on a fresh install
//   serializer.TryToLoadCustomSkins();          // edited skins from an earlier run
//
// A stored skin that cannot be read is skipped with a warning: the skin the scene had at that
// index stays, and the other skins load as usual.
class SkinsSerializeManager : public SceneSingleton<SkinsSerializeManager> {
public:
    static std::string GetSkinKey(int index, bool isDefault);
    static std::string GetSerializedSkinsCountKey(bool isDefault);
    // 0 when none is stored (or a negative count was).
    static int GetSerializedSkinsCount(bool isDefault);
    static void SetSerializedSkinsCount(int count, bool isDefault);
    static bool AreSkinsSet(bool isDefault);
    static void SaveSkin(int index, const Skin& skin, bool isDefault);
    // The stored form of a skin: the JSON of its fields, "Colors", "Gradients", "Sprites".
    static std::string ToJson(const Skin& skin);
    // Overwrites the fields the text names; on any fault the skin stays as it was and `error`
    // says where.
    static bool FromJson(Skin& skin, std::string_view text, std::string& error);

    void SerializeSkins(bool isDefault);
    void SaveCurrentSkins();
    void TryToSerializeDefaultSkins();
    // A new skin named "Skin " + index from the stored text; none when the text cannot be read.
    std::shared_ptr<Skin> LoadSkin(int index, bool isDefault);
    void LoadSkins(bool isDefault);
    void TryToLoadSkins(bool isDefault);
    void TryToLoadDefaultSkins();
    void TryToLoadCustomSkins();
    void ResetSkin(int index);
    void ResetSkins();
};

}  // namespace Devavuzavez::Core
