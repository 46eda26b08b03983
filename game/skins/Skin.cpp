/*
 * Stores a colour scheme as three lists keyed by skin tag, and fills, queries, blends and realigns
 * them. The tag manager decides which entries exist and in what order; its first tag in each
 * container is skipped, so entry i belongs to tag i + 1. Lookups search by tag, but blending pairs
 * entries by position, so two skins should be aligned with the same tag manager, through
 * Initialize or UpdateSkin, before they are blended. Setters replace existing entries and do not
 * add new ones.
 */
#include "game/skins/Skin.h"

#include "game/skins/SkinsManager.h"

#include <algorithm>

namespace Devavuzavez::Core {

namespace {

// Null when there is no manager instance; OnCreated then leaves the skin as it is, and LerpInto
// works from the source skins alone.
const SkinsTagManager* ManagerTags() {
    const SkinsManager* manager = SkinsManager::Instance();
    return manager ? manager->SkinsTagManager() : nullptr;
}

// The first match wins, so a later duplicate tag is reached only through GetGradients or
// GetSprites. The pointer goes into the vector and is valid only until that list is resized or
// replaced.
template <class Entry>
const Entry* FindEntry(const std::vector<Entry>& entries, const SkinTag& skinTag) {
    for (const Entry& entry : entries) {
        if (entry.SkinTag == skinTag) {
            return &entry;
        }
    }
    return nullptr;
}

template <class Entry>
Entry* FindEntry(std::vector<Entry>& entries, const SkinTag& skinTag) {
    for (Entry& entry : entries) {
        if (entry.SkinTag == skinTag) {
            return &entry;
        }
    }
    return nullptr;
}

// Resets the mode as well as the keys, since an entry reused by a blend may hold anything.
// Assigning into the existing key vectors lets them keep their storage.
void SetDefaultGradient(engine::Gradient& gradient) {
    gradient.mode = engine::GradientMode::Blend;
    gradient.colorKeys.assign(Skin::s_defaultGradient.colorKeys.begin(),
                              Skin::s_defaultGradient.colorKeys.end());
    gradient.alphaKeys.assign(Skin::s_defaultGradient.alphaKeys.begin(),
                              Skin::s_defaultGradient.alphaKeys.end());
}

}  // namespace

const engine::Gradient Skin::s_defaultGradient{};

std::shared_ptr<Skin> Skin::Create() {
    auto skin = std::make_shared<Skin>();
    skin->OnCreated();
    return skin;
}

void Skin::OnCreated(const SkinsTagManager* skinsTagManager) {
    // Colours alone decide whether the skin counts as filled. A skin with gradients or sprites but
    // no colours loses them here, because Initialize replaces all three lists.
    if (!Colors.empty()) {
        return;
    }
    const SkinsTagManager* tags = skinsTagManager ? skinsTagManager : ManagerTags();
    if (tags) {
        Initialize(*tags);
    }
}

engine::Color Skin::GetColor(const SkinTag& skinTag) const {
    const SkinColor* entry = FindEntry(Colors, skinTag);
    return entry ? entry->Color : engine::Color::Clear();
}

void Skin::SetColor(const SkinTag& skinTag, const engine::Color& color) {
    if (SkinColor* entry = FindEntry(Colors, skinTag)) {
        *entry = SkinColor(skinTag, color);
    }
}

// Returns a reference either to the shared default or into Gradients, so callers must not hold it
// across a change to that list.
const engine::Gradient& Skin::GetGradient(const SkinTag& skinTag) const {
    const SkinGradient* entry = FindEntry(Gradients, skinTag);
    if (!entry || entry->Gradient.IsEmpty()) {
        return s_defaultGradient;
    }
    return entry->Gradient;
}

void Skin::SetGradient(const SkinTag& skinTag, const engine::Gradient& gradient) {
    if (SkinGradient* entry = FindEntry(Gradients, skinTag)) {
        *entry = SkinGradient(skinTag, gradient);
    }
}

// Gives every match in list order, exactly as stored: an entry without keys comes back empty, not
// as the default that GetGradient would return.
std::vector<engine::Gradient> Skin::GetGradients(const SkinTag& skinTag) const {
    std::vector<engine::Gradient> gradients;
    for (const SkinGradient& entry : Gradients) {
        if (entry.SkinTag == skinTag) {
            gradients.push_back(entry.Gradient);
        }
    }
    return gradients;
}

std::shared_ptr<engine::Sprite> Skin::GetSprite(const SkinTag& skinTag) const {
    const SkinSprite* entry = FindEntry(Sprites, skinTag);
    return entry ? entry->Sprite : nullptr;
}

void Skin::SetSprite(const SkinTag& skinTag, std::shared_ptr<engine::Sprite> sprite) {
    if (SkinSprite* entry = FindEntry(Sprites, skinTag)) {
        *entry = SkinSprite(skinTag, std::move(sprite));
    }
}

std::vector<std::shared_ptr<engine::Sprite>> Skin::GetSprites(const SkinTag& skinTag) const {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const SkinSprite& entry : Sprites) {
        if (entry.SkinTag == skinTag) {
            sprites.push_back(entry.Sprite);
        }
    }
    return sprites;
}

std::shared_ptr<Skin> Skin::Lerp(const Skin& left, const Skin& right, float t) {
    return Lerp(left, right, t, ManagerTags());
}

std::shared_ptr<Skin> Skin::Lerp(const Skin& left, const Skin& right, float t,
                                 const SkinsTagManager* skinsTagManager) {
    auto blended = std::make_shared<Skin>();
    LerpInto(left, right, t, skinsTagManager, *blended);
    return blended;
}

// The output must be a different object from both sources, because it is reset before they are
// read. A channel of 0.2 on the left and 0.8 on the right at t = 0.25 becomes 0.35.
void Skin::LerpInto(const Skin& left, const Skin& right, float t,
                    const SkinsTagManager* skinsTagManager, Skin& out) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Entries beyond the common count keep these defaults. With five colour tags and sources
    // holding three colours each, the last two entries stay white.
    out.ResetToDefaults(skinsTagManager);

    const size_t colors = std::min(left.Colors.size(), right.Colors.size());
    // Skins that are not in line with the tag manager still blend every common entry.
    if (out.Colors.size() < colors) {
        out.Colors.resize(colors);
    }
    for (size_t i = 0; i < colors; ++i) {
        SkinColor& entry = out.Colors[i];
        // The tag comes from the left skin and replaces the one the reset put there; the right
        // skin's tag is not consulted.
        entry.SkinTag = left.Colors[i].SkinTag;
        entry.Color = engine::Color::LerpUnclamped(left.Colors[i].Color, right.Colors[i].Color, t);
    }

    const size_t gradients = std::min(left.Gradients.size(), right.Gradients.size());
    if (out.Gradients.size() < gradients) {
        out.Gradients.resize(gradients);
    }
    for (size_t i = 0; i < gradients; ++i) {
        SkinGradient& entry = out.Gradients[i];
        entry.SkinTag = left.Gradients[i].SkinTag;
        const engine::Gradient& from = left.Gradients[i].Gradient;
        const engine::Gradient& to = right.Gradients[i].Gradient;
        engine::Gradient& gradient = entry.Gradient;
        gradient.mode = engine::GradientMode::Blend;
        // clear and push_back keep the keys' storage from one blend step to the next.
        gradient.colorKeys.clear();
        for (int k = 0; k < LERP_GRADIENT_KEYS; ++k) {
            // The times run 0, 1/3, 1/2, 2/3, 5/6, 1, so both ends are sampled. Source keys that
            // fall between these times are only approximated.
            const float time = LerpGradientKeyTime(k);
            const engine::Color color =
                engine::Color::LerpUnclamped(from.Evaluate(time), to.Evaluate(time), t);
            gradient.colorKeys.push_back({color, time});
        }
        // A blended gradient is opaque whatever its sources were.
        gradient.alphaKeys.clear();
        gradient.alphaKeys.push_back({1.0f, 0.0f});
        gradient.alphaKeys.push_back({1.0f, 1.0f});
    }
    // Sprites do not blend: every sprite entry stays empty.
}

// Unlike blending, this matches by tag, so values follow their tags when the order changes. If the
// manager lists A, B, C after its first entry and the skin holds C and X, the result is A and B
// with defaults, C as it was, and X gone.
void Skin::UpdateSkin(const SkinsTagManager& skinsTagManager) {
    const std::vector<SkinTag>& colorTags = skinsTagManager.colorSkinTagsContainer.skinTags;
    const std::vector<SkinTag>& gradientTags = skinsTagManager.gradientSkinTagsContainer.skinTags;
    const std::vector<SkinTag>& spriteTags = skinsTagManager.spriteSkinTagsContainer.skinTags;

    // The new lists are built aside because the lookups below still read the old ones; the members
    // are replaced only at the end.
    std::vector<SkinColor> colors;
    std::vector<SkinGradient> gradients;
    std::vector<SkinSprite> sprites;
    colors.reserve(colorTags.size());
    gradients.reserve(gradientTags.size());
    sprites.reserve(spriteTags.size());
    // Starting at 1 skips the reserved tag and also copes with an empty container, where the loop
    // does not run.
    for (size_t i = 1; i < colorTags.size(); ++i) {
        const SkinColor* existing = FindEntry(Colors, colorTags[i]);
        colors.push_back(existing ? *existing : SkinColor(colorTags[i], engine::Color::White()));
    }
    for (size_t i = 1; i < gradientTags.size(); ++i) {
        const SkinGradient* existing = FindEntry(Gradients, gradientTags[i]);
        gradients.push_back(existing ? *existing
                                     : SkinGradient(gradientTags[i], engine::Gradient()));
    }
    for (size_t i = 1; i < spriteTags.size(); ++i) {
        const SkinSprite* existing = FindEntry(Sprites, spriteTags[i]);
        sprites.push_back(existing ? *existing : SkinSprite(spriteTags[i], nullptr));
    }
    Colors = std::move(colors);
    Gradients = std::move(gradients);
    Sprites = std::move(sprites);
}

void Skin::Initialize(const SkinsTagManager& skinsTagManager) {
    // Destroying the old entries first means the reset builds fresh ones that carry nothing over.
    Colors = {};
    Gradients = {};
    Sprites = {};
    ResetToDefaults(&skinsTagManager);
}

void Skin::ResetToDefaults(const SkinsTagManager* skinsTagManager) {
    // Without tags the lists end up empty, and LerpInto then grows the colours and gradients to
    // the common count.
    if (!skinsTagManager) {
        Colors.clear();
        Gradients.clear();
        Sprites.clear();
        return;
    }
    const std::vector<SkinTag>& colorTags = skinsTagManager->colorSkinTagsContainer.skinTags;
    const std::vector<SkinTag>& gradientTags = skinsTagManager->gradientSkinTagsContainer.skinTags;
    const std::vector<SkinTag>& spriteTags = skinsTagManager->spriteSkinTagsContainer.skinTags;

    // The sizes are unsigned, so the empty check keeps size() - 1 from wrapping to a huge count.
    // Four tags give three entries, and the reserved tag alone gives none.
    Colors.resize(colorTags.empty() ? 0 : colorTags.size() - 1);
    for (size_t i = 0; i < Colors.size(); ++i) {
        Colors[i].SkinTag = colorTags[i + 1];
        Colors[i].Color = engine::Color::White();
    }
    Gradients.resize(gradientTags.empty() ? 0 : gradientTags.size() - 1);
    for (size_t i = 0; i < Gradients.size(); ++i) {
        Gradients[i].SkinTag = gradientTags[i + 1];
        SetDefaultGradient(Gradients[i].Gradient);
    }
    Sprites.resize(spriteTags.empty() ? 0 : spriteTags.size() - 1);
    for (size_t i = 0; i < Sprites.size(); ++i) {
        Sprites[i].SkinTag = spriteTags[i + 1];
        // resize leaves surviving entries untouched, so a sprite held from earlier use has to be
        // released explicitly.
        Sprites[i].Sprite = nullptr;
    }
}

}  // namespace Devavuzavez::Core
