#pragma once
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "game/skins/SkinTag.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace Devavuzavez::Core {

// One colour of a skin.
struct SkinColor {
    Core::SkinTag SkinTag;
    engine::Color Color = engine::Color::White();

    SkinColor() = default;
    SkinColor(const Core::SkinTag& skinTag, const engine::Color& color)
        : SkinTag(skinTag), Color(color) {}
    void SetColor(const engine::Color& color) { Color = color; }
};

// One gradient of a skin.
struct SkinGradient {
    Core::SkinTag SkinTag;
    engine::Gradient Gradient;

    SkinGradient() = default;
    SkinGradient(const Core::SkinTag& skinTag, engine::Gradient gradient)
        : SkinTag(skinTag), Gradient(std::move(gradient)) {}
};

// One sprite of a skin; none is allowed. Sprites that come from files are named by their
// path under assets/, which is how saved skins refer to them.
struct SkinSprite {
    Core::SkinTag SkinTag;
    std::shared_ptr<engine::Sprite> Sprite;

    SkinSprite() = default;
    SkinSprite(const Core::SkinTag& skinTag, std::shared_ptr<engine::Sprite> sprite)
        : SkinTag(skinTag), Sprite(std::move(sprite)) {}
};

// The game's colour scheme: a colour, a gradient and a sprite per skin tag, in the order of the
// tag manager's containers (their reserved first entry left out). Lookups compare tags by id.
//
//   auto skin = Skin::Create();               // filled from the skins manager's tag manager
//   skin->SetColor(groundTag, {0.2f, 0.6f, 0.3f, 1});
//   engine::Color ground = skin->GetColor(groundTag);
//   auto halfway = Skin::Lerp(*dawn, *dusk, 0.5f);
class Skin {
public:
    // The gradient of a tag a skin lacks: opaque white. Shared; never modified.
    static const engine::Gradient s_defaultGradient;

    std::string name;
    // The file under assets/ the skin was read from; empty for skins made in code or loaded
    // from the settings store.
    std::string assetPath;
    std::vector<SkinColor> Colors;
    std::vector<SkinGradient> Gradients;
    std::vector<SkinSprite> Sprites;

    // A new skin with empty lists; Create() also runs the creation step.
    Skin() = default;
    // A new skin that, having no colours, fills itself from the skins manager's tag manager.
    static std::shared_ptr<Skin> Create();
    // The creation step of a made or loaded skin: with no colours yet, Initialize from
    // `skinsTagManager` (or the skins manager's when null). Nothing without a tag manager.
    void OnCreated(const SkinsTagManager* skinsTagManager = nullptr);

    // Transparent black for a tag the skin lacks.
    engine::Color GetColor(const SkinTag& skinTag) const;
    // Replaces the first matching entry; nothing when there is none.
    void SetColor(const SkinTag& skinTag, const engine::Color& color);
    // s_defaultGradient for a tag the skin lacks or whose gradient has no keys.
    const engine::Gradient& GetGradient(const SkinTag& skinTag) const;
    void SetGradient(const SkinTag& skinTag, const engine::Gradient& gradient);
    std::vector<engine::Gradient> GetGradients(const SkinTag& skinTag) const;
    // None for a tag the skin lacks.
    std::shared_ptr<engine::Sprite> GetSprite(const SkinTag& skinTag) const;
    void SetSprite(const SkinTag& skinTag, std::shared_ptr<engine::Sprite> sprite);
    std::vector<std::shared_ptr<engine::Sprite>> GetSprites(const SkinTag& skinTag) const;

    // A new skin between the two: colours blended per channel, gradients resampled at six
    // key times and blended, no sprites. t is clamped to [0, 1]. Entries pair by position;
    // the new skin starts from the skins manager's tag manager.
    static std::shared_ptr<Skin> Lerp(const Skin& left, const Skin& right, float t);
    static std::shared_ptr<Skin> Lerp(const Skin& left, const Skin& right, float t,
                                      const SkinsTagManager* skinsTagManager);
    // The same blend written into `out`, reusing its storage: a blend step allocates nothing
    // once `out` has held a blend of the same shape.
    static void LerpInto(const Skin& left, const Skin& right, float t,
                         const SkinsTagManager* skinsTagManager, Skin& out);

    // Lists in the tag manager's order, existing values kept, missing tags added with
    // defaults, tags no longer listed dropped.
    void UpdateSkin(const SkinsTagManager& skinsTagManager);
    // Lists rebuilt from the tag manager with white colours, default gradients, no sprites.
    void Initialize(const SkinsTagManager& skinsTagManager);

    // Key times of a blended gradient: 0, then (k + 1) / 6 for k = 1..5.
    static constexpr int LERP_GRADIENT_KEYS = 6;
    static float LerpGradientKeyTime(int key) {
        return key == 0 ? 0.0f : static_cast<float>(key + 1) / 6.0f;
    }

private:
    // Initialize without giving up the lists' storage.
    void ResetToDefaults(const SkinsTagManager* skinsTagManager);
};

}  // namespace Devavuzavez::Core
