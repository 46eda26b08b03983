/*
 * Teaches the engine's data layer to read, write and copy the skin types. Each ValueTypeOf
 * specialisation bundles the read, write and assign functions of one type, and RegisterSkinTypes
 * then describes the records, assets and components whose fields use them. Reading goes from a
 * JSON value through a Read function into the field, with faults reported to the LoadContext.
 * Writing goes back through the matching Write function, and the two must agree on the format.
 * Sprites are shared through a cache, while each skin read or assigned becomes an object of its
 * own.
 */
#include "game/skins/SkinsData.h"

#include "engine/core/Core.h"
#include "engine/math/Gradient.h"
#include "engine/render/Texture.h"
#include "game/skins/Skin.h"
#include "game/skins/SkinColorSetterFogBehaviour.h"
#include "game/skins/SkinDataAdapters.h"
#include "game/skins/SkinsManager.h"
#include "game/skins/SkinsSerializeBindings.h"
#include "game/skins/SkinsSerializeManager.h"

#include <filesystem>
#include <unordered_map>

namespace engine {

namespace {

using Devavuzavez::Core::Skin;
using Devavuzavez::Core::SkinTag;

// Accepts the type as a name or as a number from 0 to 3. On failure `out` is untouched and the
// error has already been reported.
bool ReadTagType(const Json& in, LoadContext& context, SkinTag::SkinTagType& out) {
    // A name's position is its enum value, so "Gradient" at index 2 becomes SkinTagType 2. The
    // order here must follow the enum and the names given to RegisterEnum below.
    static const char* const names[] = {"Undefined", "Color", "Gradient", "Sprite"};
    for (int i = 0; i < 4; ++i) {
        if (in.is_string() && in == names[i]) {
            out = static_cast<SkinTag::SkinTagType>(i);
            return true;
        }
    }
    int64_t number = 0;
    // An unknown string is turned away here, so that the error lists the accepted names instead of
    // coming from the number reader.
    if (in.is_string()) {
        context.Error("expected Undefined, Color, Gradient or Sprite (or 0 to 3)");
        return false;
    }
    if (!detail::ReadSigned(in, context, 0, 3, number)) {
        return false;
    }
    out = static_cast<SkinTag::SkinTagType>(number);
    return true;
}

// Builds the tag in a local and moves it into `value` only at the end, so any fault leaves the old
// tag whole. A bare string is shorthand for a tag with that name and the type Undefined.
void ReadTag(void* value, const Json& in, LoadContext& context) {
    SkinTag& tag = *static_cast<SkinTag*>(value);
    if (in.is_string()) {
        tag = SkinTag(in.get<std::string>(), SkinTag::SkinTagType::Undefined);
        return;
    }
    if (!in.is_object()) {
        context.Error("expected a skin tag: {\"name\", \"id\", \"skinTagType\"} or a name");
        return;
    }
    // Unknown members are refused rather than ignored, so a misspelt "skintagtype" is reported
    // instead of silently leaving the type Undefined.
    for (const auto& [key, member] : in.items()) {
        if (key != "name" && key != "id" && key != "skinTagType") {
            // The key is pushed so that the error points at the member. Every push needs its pop
            // before a return, or later errors would carry a wrong path.
            context.Path().PushKey(key);
            context.Error("unknown member of a skin tag");
            context.Path().Pop();
            return;
        }
    }
    std::string name;
    auto found = in.find("name");
    if (found == in.end()) {
        context.Error("a skin tag needs a \"name\"");
        return;
    }
    context.Path().PushKey("name");
    const bool named = detail::ReadString(*found, context, name);
    context.Path().Pop();
    if (!named) {
        return;
    }
    // The optional members below overwrite what this constructor sets, so a missing "id" keeps the
    // constructor's id and a missing "skinTagType" stays Undefined.
    SkinTag read(std::move(name), SkinTag::SkinTagType::Undefined);
    if (auto id = in.find("id"); id != in.end()) {
        int64_t number = 0;
        context.Path().PushKey("id");
        // The bounds are those of int32_t, so the narrowing cast below keeps the value.
        const bool ok = detail::ReadSigned(*id, context, INT32_MIN, INT32_MAX, number);
        context.Path().Pop();
        if (!ok) {
            return;
        }
        read.id = static_cast<int32_t>(number);
    }
    if (auto type = in.find("skinTagType"); type != in.end()) {
        context.Path().PushKey("skinTagType");
        const bool ok = ReadTagType(*type, context, read.skinTagType);
        context.Path().Pop();
        if (!ok) {
            return;
        }
    }
    tag = std::move(read);
}

// Always writes the full object with the type as a number, for instance {"name": "Sky", "id": 7,
// "skinTagType": 1}, even if the tag was read from a bare name. ReadTag takes this form back.
void WriteTag(const void* value, Json& out, SaveContext&) {
    const SkinTag& tag = *static_cast<const SkinTag*>(value);
    out = Json::object();
    out["name"] = tag.name;
    out["id"] = tag.id;
    out["skinTagType"] = static_cast<int>(tag.skinTagType);
}

// Sprites are shared by path under the assets folder they came from.
std::shared_ptr<Sprite> LoadSprite(const AssetDatabase& assets, const std::string& path) {
    // Weak pointers let a sprite die with its last user, and the next request then loads it again.
    // The key includes the assets root, so equal relative paths under two roots stay separate.
    static std::unordered_map<std::string, std::weak_ptr<Sprite>> loaded;
    const std::string file = (assets.Root() / path).string();
    // For a new file the lookup inserts an empty entry, whose lock() gives null and falls through
    // to loading. A failed load leaves that entry empty, so a later call tries again.
    if (std::shared_ptr<Sprite> sprite = loaded[file].lock()) {
        return sprite;
    }
    std::shared_ptr<Texture> texture = Texture::Load(file);
    if (!texture) {
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite = Sprite::Create(std::move(texture));
    // The name holds the path relative to the assets root, because WriteSprite saves it as the
    // reference. Changing the name changes what is saved.
    sprite->name = path;
    loaded[file] = sprite;
    return sprite;
}

void ReadSprite(void* value, const Json& in, LoadContext& context) {
    std::string path;
    if (!detail::ReadAssetPath(in, context, path)) {
        return;
    }
    auto& sprite = *static_cast<std::shared_ptr<Sprite>*>(value);
    // An empty path means no sprite and is not an error. WriteSprite produces it for a null
    // pointer.
    if (path.empty()) {
        sprite = nullptr;
        return;
    }
    sprite = LoadSprite(*context.Assets(), path);
    if (!sprite) {
        context.Error("'" + path + "' is not an image");
    }
}

void WriteSprite(const void* value, Json& out, SaveContext&) {
    const auto& sprite = *static_cast<const std::shared_ptr<Sprite>*>(value);
    detail::WritePath(sprite ? sprite->name : std::string(), out);
}

// Skins in the skins manager's list are its own copies of the skin assets, free to edit.
void ReadSkin(void* value, const Json& in, LoadContext& context) {
    std::string path;
    std::shared_ptr<const void> asset;
    if (!detail::ReadAssetReference(in, context, typeid(Skin), path, asset)) {
        return;
    }
    auto& skin = *static_cast<std::shared_ptr<Skin>*>(value);
    if (!asset) {
        skin = nullptr;
        return;
    }
    // A new object is made on every read, so two fields naming the same file get two skins, and
    // editing one leaves the other's colours alone.
    skin = std::make_shared<Skin>(*static_cast<const Skin*>(asset.get()));
    // The copy has no other tie to its asset, and WriteSkin needs this path to save the reference.
    // The name is the bare file name: "skins/dawn.json" gives "dawn".
    skin->assetPath = path;
    skin->name = std::filesystem::path(path).stem().string();
}

void WriteSkin(const void* value, Json& out, SaveContext&) {
    const auto& skin = *static_cast<const std::shared_ptr<Skin>*>(value);
    detail::WritePath(skin ? skin->assetPath : std::string(), out);
}

// Clones the skin instead of sharing the pointer, so that objects filled from the same source do
// not edit each other's skin. Null stays null.
void AssignSkin(void* destination, const void* source) {
    const auto& from = *static_cast<const std::shared_ptr<Skin>*>(source);
    *static_cast<std::shared_ptr<Skin>*>(destination) =
        from ? std::make_shared<Skin>(*from) : nullptr;
}

}  // namespace

template <>
const ValueType& ValueTypeOf<SkinTag>() {
    static const ValueType type = [] {
        ValueType t;
        t.kind = ValueKind::Record;
        t.name = "SkinTag";
        // The record is looked up when this is called, not while the type is being built, so this
        // value type can be created before RegisterSkinTypes has run.
        t.record = []() { return FindType<SkinTag>(); };
        t.read = &ReadTag;
        t.write = &WriteTag;
        t.assign = &detail::Assign<SkinTag>;
        return t;
    }();
    return type;
}

template <>
const ValueType& ValueTypeOf<std::shared_ptr<Sprite>>() {
    static const ValueType type = [] {
        ValueType t;
        t.kind = ValueKind::AssetPath;
        t.name = "sprite";
        t.read = &ReadSprite;
        t.write = &WriteSprite;
        // Sprites take the generic assignment, whereas skins below need AssignSkin to get a copy
        // each.
        t.assign = &detail::Assign<std::shared_ptr<Sprite>>;
        return t;
    }();
    return type;
}

template <>
const ValueType& ValueTypeOf<std::shared_ptr<Skin>>() {
    static const ValueType type = [] {
        ValueType t;
        t.kind = ValueKind::Asset;
        t.name = "Skin";
        t.read = &ReadSkin;
        t.write = &WriteSkin;
        t.assign = &AssignSkin;
        return t;
    }();
    return type;
}

}  // namespace engine

namespace Devavuzavez::Core {

void RegisterSkinTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set before the work starts, so a nested call returns at once instead of registering
    // everything twice.
    registered = true;
    engine::RegisterEnum<SkinTag::SkinTagType>("SkinTagType",
                                               {{"Undefined", SkinTag::SkinTagType::Undefined},
                                                {"Color", SkinTag::SkinTagType::Color},
                                                {"Gradient", SkinTag::SkinTagType::Gradient},
                                                {"Sprite", SkinTag::SkinTagType::Sprite}});
    engine::RegisterRecord<SkinTag>("SkinTag", [](engine::TypeBuilder<SkinTag>& type) {
        type.Field("name", &SkinTag::name);
        type.Field("id", &SkinTag::id);
        // Kept as a number to match what WriteTag puts out.
        type.Field("skinTagType", &SkinTag::skinTagType).AsNumber();
    });
    engine::RegisterRecord<SkinColor>("SkinColor", [](engine::TypeBuilder<SkinColor>& type) {
        type.Field("SkinTag", &SkinColor::SkinTag);
        type.Field("Color", &SkinColor::Color);
    });
    engine::RegisterRecord<SkinGradient>("SkinGradient",
                                         [](engine::TypeBuilder<SkinGradient>& type) {
                                             type.Field("SkinTag", &SkinGradient::SkinTag);
                                             type.Field("Gradient", &SkinGradient::Gradient);
                                         });
    engine::RegisterRecord<SkinSprite>("SkinSprite", [](engine::TypeBuilder<SkinSprite>& type) {
        type.Field("SkinTag", &SkinSprite::SkinTag);
        type.Field("Sprite", &SkinSprite::Sprite);
    });
    // The field names are also the keys of the JSON that SkinsSerializeManager stores, so renaming
    // one stops skins saved earlier from matching.
    engine::RegisterAsset<Skin>("Skin", [](engine::TypeBuilder<Skin>& type) {
        type.Field("Colors", &Skin::Colors);
        type.Field("Gradients", &Skin::Gradients);
        type.Field("Sprites", &Skin::Sprites);
    });
    engine::RegisterRecord<SkinsTagsContainer>(
        "SkinsTagsContainer", [](engine::TypeBuilder<SkinsTagsContainer>& type) {
            type.Field("skinTags", &SkinsTagsContainer::skinTags);
        });
    engine::RegisterAsset<SkinsTagManager>(
        "SkinsTagManager", [](engine::TypeBuilder<SkinsTagManager>& type) {
            type.Field("allSkinTagsContainer", &SkinsTagManager::allSkinTagsContainer);
            type.Field("colorSkinTagsContainer", &SkinsTagManager::colorSkinTagsContainer);
            type.Field("gradientSkinTagsContainer", &SkinsTagManager::gradientSkinTagsContainer);
            type.Field("spriteSkinTagsContainer", &SkinsTagManager::spriteSkinTagsContainer);
        });
    engine::RegisterComponent<SkinsManager>("SkinsManager", [](engine::TypeBuilder<SkinsManager>&
                                                                   type) {
        type.Field("activeSkin", &SkinsManager::activeSkin);
        type.Field("skins", &SkinsManager::skins);
        type.Field("lerpTime", &SkinsManager::lerpTime).Min(0.0f).Tooltip("seconds").Max(3600.0f);
        // At least 1, because the level number is divided by it to pick a skin. With 3 levels per
        // skin and 3 skins, level 4 gives (4 - 1) / 3 = 1, and level 10 gives 3, which wraps to 0.
        type.Field("levelsPerSkin", &SkinsManager::levelsPerSkin).Min(1).Max(10000);
        type.Field("skinsTagManager", &SkinsManager::skinsTagManager);
    });
    // Has no scene data, but must be registered for a template to name it.
    engine::RegisterComponent<SkinsSerializeManager>(
        "SkinsSerializeManager", [](engine::TypeBuilder<SkinsSerializeManager>&) {});
    engine::RegisterComponent<SkinsSerializeBindings>(
        "SkinsSerializeBindings", [](engine::TypeBuilder<SkinsSerializeBindings>& type) {
            type.Field("serializeDefaultSkinsOnAwake",
                       &SkinsSerializeBindings::serializeDefaultSkinsOnAwake);
            type.Field("loadCustomSkinsOnAwake", &SkinsSerializeBindings::loadCustomSkinsOnAwake);
            type.Field("saveCurrentSkinsOnQuit", &SkinsSerializeBindings::saveCurrentSkinsOnQuit);
        });
    engine::RegisterComponent<SkinColorSetterFogBehaviour>(
        "SkinColorSetterFogBehaviour", [](engine::TypeBuilder<SkinColorSetterFogBehaviour>& type) {
            type.Field("FogCT", &SkinColorSetterFogBehaviour::FogCT);
            type.Field("fogColorGradientRelativeHeight",
                       &SkinColorSetterFogBehaviour::fogColorGradientRelativeHeight)
                .Range(0.0f, 1.0f);
        });
    RegisterSkinSetterTypes();
}

}  // namespace Devavuzavez::Core
