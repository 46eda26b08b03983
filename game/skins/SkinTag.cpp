/*
 * Builds skin tags, whose identity is a hash of their name, and keeps lists of them. A name is
 * turned from UTF-8 into UTF-16 units, hashed into the id, and from then on lookups compare ids
 * only. Changing the conversion or the hash would therefore cut tags off from ids already stored
 * in data.
 */
#include "game/skins/SkinTag.h"

#include <cctype>

namespace Devavuzavez::Core {

namespace {

// UTF-8 to UTF-16 code units; a malformed byte counts as one unit of its own value so the
// hash stays defined for any input.
std::vector<uint16_t> ToUtf16(const std::string& text) {
    std::vector<uint16_t> units;
    // The byte count is enough room, since no sequence yields more units than it has bytes.
    units.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        uint32_t codePoint = lead;
        size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07u;
        } else if (lead >= 0xE0) {
            length = 3;
            codePoint = lead & 0x0Fu;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            codePoint = lead & 0x1Fu;
        }
        // The length test comes first so the loop below cannot read past the end of the text. For
        // C3 A9 the lead gives 3, and the next byte makes it E9.
        bool valid = length > 1 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0u) == 0x80u;
            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }
        if (!valid) {
            units.push_back(lead);
            // Steps over one byte only, so the bytes after it get their own chance to start a
            // character.
            ++i;
            continue;
        }
        // Code points above FFFF need a surrogate pair: 1F600 less 10000 is F600, which splits
        // into D83D and DE00.
        if (codePoint >= 0x10000u) {
            codePoint -= 0x10000u;
            units.push_back(static_cast<uint16_t>(0xD800u + (codePoint >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00u + (codePoint & 0x3FFu)));
        } else {
            units.push_back(static_cast<uint16_t>(codePoint));
        }
        i += length;
    }
    return units;
}

}  // namespace

// The hash reads the member, not the moved-from parameter; this works because name is declared
// before id and so is initialised first.
SkinTag::SkinTag(std::string tagName, SkinTagType type)
    : name(std::move(tagName)), id(HashName(name)), skinTagType(type) {}

// Units at even positions feed h1 and those at odd positions h2, and a zero unit ends the hash.
// The arithmetic is unsigned so that overflow wraps. For "A", h1 becomes 177573 ^ 65 = 177636
// while h2 stays 5381.
int32_t SkinTag::HashName(const std::string& utf8Name) {
    uint32_t h1 = 5381u;
    uint32_t h2 = 5381u;
    const std::vector<uint16_t> units = ToUtf16(utf8Name);
    for (size_t i = 0; i < units.size(); i += 2) {
        if (units[i] == 0) {
            break;
        }
        h1 = (h1 * 33u) ^ units[i];
        if (i + 1 >= units.size() || units[i + 1] == 0) {
            break;
        }
        h2 = (h2 * 33u) ^ units[i + 1];
    }
    return static_cast<int32_t>(h1 + h2 * 1566083941u);
}

bool SkinTag::StrictEquals(const SkinTag& other) const {
    return id == other.id && skinTagType == other.skinTagType && name == other.name;
}

std::string SkinTag::ToString() const {
    std::string display;
    display.reserve(name.size() + 4);
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Each capital gets its own space, so "ButtonUI" reads "Button U I".
        if (i > 0 && std::isupper(c) && name[i - 1] != ' ') {
            display.push_back(' ');
        }
        display.push_back(name[i]);
    }
    return display;
}

const SkinTag SkinTag::Path{"Path", SkinTagType::Undefined};
const SkinTag SkinTag::Sky{"Sky", SkinTagType::Undefined};
// The four not-set tags share a name and hence an id, so == treats them as equal; StrictEquals
// tells their kinds apart.
const SkinTag SkinTag::NotSet{NOT_SET_SKIN_TAG_NAME, SkinTagType::Undefined};
const SkinTag SkinTag::NotSetColor{NOT_SET_SKIN_TAG_NAME, SkinTagType::Color};
const SkinTag SkinTag::NotSetGradient{NOT_SET_SKIN_TAG_NAME, SkinTagType::Gradient};
const SkinTag SkinTag::NotSetSprite{NOT_SET_SKIN_TAG_NAME, SkinTagType::Sprite};
const SkinTag SkinTag::Button{"Button", SkinTagType::Undefined};
const SkinTag SkinTag::ButtonText{"ButtonText", SkinTagType::Undefined};
const SkinTag SkinTag::SliderBackground{"SliderBackground", SkinTagType::Undefined};
const SkinTag SkinTag::SliderFill{"SliderFill", SkinTagType::Undefined};
const SkinTag SkinTag::Text{"Text", SkinTagType::Undefined};
const SkinTag SkinTag::SliderRace{"SliderRace", SkinTagType::Undefined};
const SkinTag SkinTag::GradientBackground{"GradientBackground", SkinTagType::Undefined};

void SkinsTagsContainer::Add(const SkinTag& skinTag, bool preventAdditionOfDuplicateTags) {
    // Equality is by id, so a tag of the same name but another kind also counts as a duplicate.
    if (preventAdditionOfDuplicateTags && Contains(skinTag)) {
        return;
    }
    skinTags.push_back(skinTag);
}

int SkinsTagsContainer::FindIndex(const SkinTag& skinTag) const {
    for (size_t i = 0; i < skinTags.size(); ++i) {
        if (skinTags[i] == skinTag) {
            return static_cast<int>(i);
        }
    }
    // A match at index 0 gives the same result; Contains tells the two cases apart.
    return 0;
}

bool SkinsTagsContainer::Contains(const SkinTag& skinTag) const {
    for (const SkinTag& tag : skinTags) {
        if (tag == skinTag) {
            return true;
        }
    }
    return false;
}

bool SkinsTagsContainer::Remove(const SkinTag& skinTag) {
    for (auto it = skinTags.begin(); it != skinTags.end(); ++it) {
        if (*it == skinTag) {
            skinTags.erase(it);
            // Erasing invalidates the iterator, so the loop ends here; later duplicates stay in
            // the list.
            return true;
        }
    }
    return false;
}

}  // namespace Devavuzavez::Core
