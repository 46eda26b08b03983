#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Devavuzavez::Core {

// Names one skinnable slot of the look ("Sky", "Button", ...). Tags compare by id alone; the
// id is a hash of the name that is stored in skin assets and saved skins, so it never changes.
struct SkinTag {
    enum class SkinTagType { Undefined = 0, Color = 1, Gradient = 2, Sprite = 3 };

    static constexpr const char* NOT_SET_SKIN_TAG_NAME = "NotSet";

    std::string name;
    int32_t id = HashName("");
    SkinTagType skinTagType = SkinTagType::Undefined;

    SkinTag() = default;
    SkinTag(std::string tagName, SkinTagType type);

    const std::string& Name() const { return name; }
    int32_t Id() const { return id; }

    bool operator==(const SkinTag& other) const { return id == other.id; }
    bool operator!=(const SkinTag& other) const { return id != other.id; }
    bool Equals(const SkinTag& other) const { return id == other.id; }
    // Stricter than ==: name, id and kind must all agree.
    bool StrictEquals(const SkinTag& other) const;
    int32_t GetHashCode() const { return id; }
    // "SliderBackground" reads "Slider Background".
    std::string ToString() const;

    // The 32-bit hash of a name over its UTF-16 code units (the name is UTF-8 text).
    static int32_t HashName(const std::string& utf8Name);

    static const SkinTag Path;
    static const SkinTag Sky;
    static const SkinTag NotSet;
    static const SkinTag NotSetColor;
    static const SkinTag NotSetGradient;
    static const SkinTag NotSetSprite;
    static const SkinTag Button;
    static const SkinTag ButtonText;
    static const SkinTag SliderBackground;
    static const SkinTag SliderFill;
    static const SkinTag Text;
    static const SkinTag SliderRace;
    static const SkinTag GradientBackground;
};

// A list of tags; every lookup compares by id.
class SkinsTagsContainer {
public:
    static constexpr size_t DEFAULT_SKIN_TAGS_CAPACITY = 32;

    SkinsTagsContainer() { skinTags.reserve(DEFAULT_SKIN_TAGS_CAPACITY); }

    std::vector<SkinTag> SkinTags() const { return skinTags; }
    void Add(const SkinTag& skinTag, bool preventAdditionOfDuplicateTags);
    // Index of the first equal tag; 0 (the reserved not-set entry) when there is none.
    int FindIndex(const SkinTag& skinTag) const;
    bool Contains(const SkinTag& skinTag) const;
    bool Remove(const SkinTag& skinTag);
    void Clear() { skinTags.clear(); }

    std::vector<SkinTag> skinTags;
};

// Every tag of the game, once in general and once per kind; the per-kind order is the order
// of every skin's entries.
class SkinsTagManager {
public:
    const SkinsTagsContainer& AllSkinTagsContainer() const { return allSkinTagsContainer; }
    const SkinsTagsContainer& ColorSkinTagsContainer() const { return colorSkinTagsContainer; }
    const SkinsTagsContainer& GradientSkinTagsContainer() const {
        return gradientSkinTagsContainer;
    }
    const SkinsTagsContainer& SpriteSkinTagsContainer() const { return spriteSkinTagsContainer; }

    SkinsTagsContainer allSkinTagsContainer;
    SkinsTagsContainer colorSkinTagsContainer;
    SkinsTagsContainer gradientSkinTagsContainer;
    SkinsTagsContainer spriteSkinTagsContainer;
};

}  // namespace Devavuzavez::Core
