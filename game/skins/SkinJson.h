#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {
struct Sprite;
}

namespace Devavuzavez::Core {

class Skin;
class SkinsTagManager;

// Skins and the tag manager as JSON, member names as the fields are named:
//   {"Colors": [{"SkinTag": {"name": "Sky", "id": -822998763, "skinTagType": 1},
//                "Color": {"r": 0.4, "g": 0.7, "b": 1, "a": 1}}, ...],
//    "Gradients": [{"SkinTag": {...}, "Gradient": {"mode": "Blend",
//                   "colorKeys": [{"time": 0, "color": {"r": 1, "g": 1, "b": 1}}, ...],
//                   "alphaKeys": [{"time": 0, "alpha": 1}, ...]}}, ...],
//    "Sprites": [{"SkinTag": {...}, "Sprite": "sprites/stripes.png"}, ...]}
// Sprites are written as their path under assets/ (null for none) and load again from there.
// Asset files wrap the fields: {"type": "Skin", "fields": {...}}.
class SkinJson {
public:
    static std::string ToJsonText(const Skin& skin);
    // Overwrites the lists the text names and keeps the others. On any fault the skin is left
    // as it was and `error` says where.
    static bool FromJsonText(Skin& skin, std::string_view text, std::string& error);

    // An asset file under the assets folder ("skins/dawn.json"); none, with the reason in
    // `error`, when it cannot be read. The skin is named after the file.
    static std::shared_ptr<Skin> LoadSkinAsset(const std::string& path, std::string& error);
    static std::shared_ptr<SkinsTagManager> LoadTagManagerAsset(const std::string& path,
                                                                std::string& error);
    static std::string ToAssetText(const Skin& skin);
    static std::string ToAssetText(const SkinsTagManager& skinsTagManager);

    // The folder asset paths are relative to ("assets" until set).
    static void SetAssetsRoot(std::string root);
    static const std::string& AssetsRoot();
    // The sprite of an image file under the assets folder, loaded once and shared; none (and a
    // warning) when the file cannot be read.
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
};

}  // namespace Devavuzavez::Core
