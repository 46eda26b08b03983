// Skins as JSON text. Kept to this one file so that skins can move to the data layer's
// reflection without touching their callers.
#include "game/skins/SkinJson.h"

#include "engine/core/Core.h"
#include "engine/render/Texture.h"
#include "game/skins/Skin.h"

#include <spdlog/fmt/fmt.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace Devavuzavez::Core {

namespace {

using Json = nlohmann::ordered_json;

// Thrown inside this file only, with the JSON path of the fault.
struct Fault {
    // Holds "where: what", which the public loaders hand out as their `error` text. The type does
    // not derive from std::exception, so those loaders need a catch clause of its own for it.
    std::string message;
};

// The shortest text that reads back as the same float: 0.1f is written 0.1.
double JsonFloat(float value) {
    // Widening 0.1f directly would give 0.10000000149011612. Going through the shortest text "0.1"
    // gives the double nearest to 0.1, which the JSON writer prints as 0.1.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

// A bad red value in the second colour of a skin text reads "skin.Colors[1].Color.r: expected a
// number". Since this never returns, the readers can use a value right after the check that guards
// it.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw Fault{where + ": " + what};
}

// Returns a reference into `object`, so the result is valid only while the parsed document lives.
// The type is tested first so that a list or a number in the object's place is reported as such,
// not as a missing member.
const Json& Member(const Json& object, const char* name, const std::string& where) {
    if (!object.is_object()) {
        Fail(where, "expected an object");
    }
    auto found = object.find(name);
    if (found == object.end()) {
        Fail(where, std::string("missing \"") + name + "\"");
    }
    return *found;
}

float ReadFloat(const Json& value, const std::string& where) {
    if (!value.is_number()) {
        Fail(where, "expected a number");
    }
    const double number = value.get<double>();
    // The range is tested on the double, before narrowing: 1e39 fits a double but no float, and
    // converting it would be undefined. The limit lies a little below the largest float, about
    // 3.4e38.
    if (!std::isfinite(number) || std::fabs(number) > 3.0e38) {
        Fail(where, "number out of range");
    }
    return static_cast<float>(number);
}

// Hands the same node back so that the check can wrap a lookup. Without it an object would also
// get into the index loops of the callers, since a JSON object has a size too.
const Json& ReadArray(const Json& value, const std::string& where) {
    if (!value.is_array()) {
        Fail(where, "expected a list");
    }
    return value;
}

Json WriteTag(const SkinTag& tag) {
    Json json = Json::object();
    json["name"] = tag.name;
    json["id"] = tag.id;
    // Stored as the enum's number, so the enumerators' values are part of the file format, and
    // ReadTag accepts 0 to 3 only.
    json["skinTagType"] = static_cast<int>(tag.skinTagType);
    return json;
}

SkinTag ReadTag(const Json& json, const std::string& where) {
    const Json& name = Member(json, "name", where);
    if (!name.is_string()) {
        Fail(where + ".name", "expected a text");
    }
    // The name is the one required member. The tag starts with the id its constructor gives it and
    // the kind Undefined, and the optional members below replace these one by one.
    SkinTag tag(name.get<std::string>(), SkinTag::SkinTagType::Undefined);
    // Ids are data: a stored id wins over the hash of the name.
    if (auto id = json.find("id"); id != json.end()) {
        // The integer test comes first because get would otherwise convert a fraction such as 1.5
        // silently. The value is compared as 64 bits so that one beyond 32 bits is refused and not
        // cut down by the cast.
        if (!id->is_number_integer() || id->get<int64_t>() < INT32_MIN ||
            id->get<int64_t>() > INT32_MAX) {
            Fail(where + ".id", "expected a 32-bit integer");
        }
        tag.id = static_cast<int32_t>(id->get<int64_t>());
    }
    if (auto type = json.find("skinTagType"); type != json.end()) {
        // Checked before the cast, so that no number without an enumerator gets into the tag.
        if (!type->is_number_integer() || type->get<int64_t>() < 0 || type->get<int64_t>() > 3) {
            Fail(where + ".skinTagType",
                 "expected 0 (Undefined), 1 (Color), 2 (Gradient) or 3 "
                 "(Sprite)");
        }
        tag.skinTagType = static_cast<SkinTag::SkinTagType>(type->get<int>());
    }
    return tag;
}

Json WriteColor(const engine::Color& color, bool alpha = true) {
    Json json = Json::object();
    json["r"] = JsonFloat(color.r);
    json["g"] = JsonFloat(color.g);
    json["b"] = JsonFloat(color.b);
    // Gradient colour keys pass false, since a gradient keeps its alpha in a key list of its own.
    if (alpha) {
        json["a"] = JsonFloat(color.a);
    }
    return json;
}

engine::Color ReadColor(const Json& json, const std::string& where) {
    engine::Color color;
    color.r = ReadFloat(Member(json, "r", where), where + ".r");
    color.g = ReadFloat(Member(json, "g", where), where + ".g");
    color.b = ReadFloat(Member(json, "b", where), where + ".b");
    auto alpha = json.find("a");
    // A missing alpha means opaque. This is also the case for gradient colour keys, which
    // WriteGradient writes without one.
    color.a = alpha == json.end() ? 1.0f : ReadFloat(*alpha, where + ".a");
    return color;
}

Json WriteGradient(const engine::Gradient& gradient) {
    Json json = Json::object();
    // Written as a word, and ReadGradient knows just these two words; a new mode needs a change in
    // both places.
    json["mode"] = gradient.mode == engine::GradientMode::Fixed ? "Fixed" : "Blend";
    Json colors = Json::array();
    for (const engine::GradientColorKey& key : gradient.colorKeys) {
        Json k = Json::object();
        k["time"] = JsonFloat(key.time);
        k["color"] = WriteColor(key.color, false);
        colors.push_back(std::move(k));
    }
    Json alphas = Json::array();
    for (const engine::GradientAlphaKey& key : gradient.alphaKeys) {
        Json k = Json::object();
        k["time"] = JsonFloat(key.time);
        k["alpha"] = JsonFloat(key.alpha);
        alphas.push_back(std::move(k));
    }
    json["colorKeys"] = std::move(colors);
    json["alphaKeys"] = std::move(alphas);
    return json;
}

engine::Gradient ReadGradient(const Json& json, const std::string& where) {
    engine::Gradient gradient;
    // A gradient without "mode" keeps the default of a new engine::Gradient. On a value that is no
    // object, find gives end(), and the lookup of "colorKeys" below then reports the fault.
    if (auto mode = json.find("mode"); mode != json.end()) {
        // Comparing JSON values of different types gives false, so a number or null as the mode
        // ends in the Fail branch without a separate type check.
        if (*mode == "Blend") {
            gradient.mode = engine::GradientMode::Blend;
        } else if (*mode == "Fixed") {
            gradient.mode = engine::GradientMode::Fixed;
        } else {
            Fail(where + ".mode", "expected \"Blend\" or \"Fixed\"");
        }
    }
    std::vector<engine::GradientColorKey> colors;
    const Json& colorKeys = ReadArray(Member(json, "colorKeys", where), where + ".colorKeys");
    for (size_t i = 0; i < colorKeys.size(); ++i) {
        // The index goes into the path, so a fault in the third key names "colorKeys[2]".
        const std::string at = where + ".colorKeys[" + std::to_string(i) + "]";
        const engine::Color color = ReadColor(Member(colorKeys[i], "color", at), at + ".color");
        colors.push_back({color, ReadFloat(Member(colorKeys[i], "time", at), at + ".time")});
    }
    std::vector<engine::GradientAlphaKey> alphas;
    const Json& alphaKeys = ReadArray(Member(json, "alphaKeys", where), where + ".alphaKeys");
    for (size_t i = 0; i < alphaKeys.size(); ++i) {
        const std::string at = where + ".alphaKeys[" + std::to_string(i) + "]";
        alphas.push_back({ReadFloat(Member(alphaKeys[i], "alpha", at), at + ".alpha"),
                          ReadFloat(Member(alphaKeys[i], "time", at), at + ".time")});
    }
    // The mode is set again after SetKeys, so the one read from the text holds whatever SetKeys
    // does to it.
    const engine::GradientMode mode = gradient.mode;
    gradient.SetKeys(std::move(colors), std::move(alphas));
    gradient.mode = mode;
    return gradient;
}

Json WriteSkinFields(const Skin& skin) {
    // The ordered JSON type keeps members in the order they are added, so the same skin gives the
    // same text each time and asset files compare well line by line.
    Json json = Json::object();
    Json colors = Json::array();
    for (const SkinColor& entry : skin.Colors) {
        Json e = Json::object();
        e["SkinTag"] = WriteTag(entry.SkinTag);
        e["Color"] = WriteColor(entry.Color);
        colors.push_back(std::move(e));
    }
    Json gradients = Json::array();
    for (const SkinGradient& entry : skin.Gradients) {
        Json e = Json::object();
        e["SkinTag"] = WriteTag(entry.SkinTag);
        e["Gradient"] = WriteGradient(entry.Gradient);
        gradients.push_back(std::move(e));
    }
    Json sprites = Json::array();
    for (const SkinSprite& entry : skin.Sprites) {
        Json e = Json::object();
        e["SkinTag"] = WriteTag(entry.SkinTag);
        // The name is the path that LoadSprite gave the sprite, and that is what lets
        // ReadSkinFields load it again. Both branches are spelled as Json because a string and
        // nullptr have no common type for the conditional.
        e["Sprite"] = entry.Sprite ? Json(entry.Sprite->name) : Json(nullptr);
        sprites.push_back(std::move(e));
    }
    json["Colors"] = std::move(colors);
    json["Gradients"] = std::move(gradients);
    json["Sprites"] = std::move(sprites);
    return json;
}

// Reads into a scratch copy; the caller swaps it in only when everything read.
void ReadSkinFields(const Json& json, Skin& skin, const std::string& where) {
    if (!json.is_object()) {
        Fail(where, "expected an object with \"Colors\", \"Gradients\" and \"Sprites\"");
    }
    // A list that is present replaces the skin's whole list, so an empty one clears it; an absent
    // one leaves the skin's entries alone. Each list is built aside and moved in once all its
    // entries are read.
    if (auto colors = json.find("Colors"); colors != json.end()) {
        std::vector<SkinColor> read;
        const Json& list = ReadArray(*colors, where + ".Colors");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = where + ".Colors[" + std::to_string(i) + "]";
            read.emplace_back(ReadTag(Member(list[i], "SkinTag", at), at + ".SkinTag"),
                              ReadColor(Member(list[i], "Color", at), at + ".Color"));
        }
        skin.Colors = std::move(read);
    }
    if (auto gradients = json.find("Gradients"); gradients != json.end()) {
        std::vector<SkinGradient> read;
        const Json& list = ReadArray(*gradients, where + ".Gradients");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = where + ".Gradients[" + std::to_string(i) + "]";
            read.emplace_back(ReadTag(Member(list[i], "SkinTag", at), at + ".SkinTag"),
                              ReadGradient(Member(list[i], "Gradient", at), at + ".Gradient"));
        }
        skin.Gradients = std::move(read);
    }
    if (auto sprites = json.find("Sprites"); sprites != json.end()) {
        std::vector<SkinSprite> read;
        const Json& list = ReadArray(*sprites, where + ".Sprites");
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = where + ".Sprites[" + std::to_string(i) + "]";
            // This also establishes that the entry is an object, since Member fails on anything
            // else.
            const SkinTag tag = ReadTag(Member(list[i], "SkinTag", at), at + ".SkinTag");
            std::shared_ptr<engine::Sprite> sprite;
            // A missing member, null and an empty path all give an entry without a sprite. So does
            // a path LoadSprite cannot load: the tag stays in the list and reading goes on, while
            // a value of the wrong type is a fault.
            if (auto path = list[i].find("Sprite"); path != list[i].end() && !path->is_null()) {
                if (!path->is_string()) {
                    Fail(at + ".Sprite", "expected the path of an image under assets/ or null");
                }
                if (!path->get_ref<const std::string&>().empty()) {
                    sprite = SkinJson::LoadSprite(path->get<std::string>());
                }
            }
            read.emplace_back(tag, std::move(sprite));
        }
        skin.Sprites = std::move(read);
    }
}

Json WriteContainer(const SkinsTagsContainer& container) {
    Json tags = Json::array();
    for (const SkinTag& tag : container.skinTags) {
        tags.push_back(WriteTag(tag));
    }
    Json json = Json::object();
    json["skinTags"] = std::move(tags);
    return json;
}

SkinsTagsContainer ReadContainer(const Json& json, const std::string& where) {
    SkinsTagsContainer container;
    const Json& tags = ReadArray(Member(json, "skinTags", where), where + ".skinTags");
    for (size_t i = 0; i < tags.size(); ++i) {
        container.skinTags.push_back(
            ReadTag(tags[i], where + ".skinTags[" + std::to_string(i) + "]"));
    }
    return container;
}

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    // Paths stay inside the assets folder.
    const std::filesystem::path relative(path);
    // The second test is on the text, so a name such as "a..b.json" is refused too. An absolute
    // path has to be refused because joining it to the root with / would drop the root.
    if (relative.is_absolute() || path.find("..") != std::string::npos) {
        error = path + ": the path leaves the assets folder";
        return false;
    }
    std::ifstream file(std::filesystem::path(SkinJson::AssetsRoot()) / relative, std::ios::binary);
    if (!file) {
        error = SkinJson::AssetsRoot() + "/" + path + ": cannot be read";
        return false;
    }
    std::ostringstream buffer;
    // An empty file gives an empty text and still counts as read; Parse then rejects it as not
    // valid JSON.
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

// Returns a reference into `document`, which must outlive its use. The type is compared first, so
// a tag manager file given to the skin loader fails on ".type" and not on some missing member.
const Json& AssetFields(const Json& document, const char* type, const std::string& where) {
    const Json& declared = Member(document, "type", where);
    if (declared != type) {
        Fail(where + ".type", std::string("expected \"") + type + "\"");
    }
    return Member(document, "fields", where);
}

Json Parse(std::string_view text, const std::string& where) {
    // The false turns parse exceptions off: bad text comes back as a discarded value, which
    // becomes a Fault like the other errors.
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Fail(where, "not valid JSON");
    }
    return json;
}

// Gives out the one stored string by reference: SetAssetsRoot writes through it and the readers
// see the change at once. It is created on first use, so static objects of other files may call it
// during start-up.
std::string& Root() {
    static std::string root = "assets";
    return root;
}

// Keyed by the path as the caller spelled it, relative to the root. The cache shares ownership, so
// a sprite stays loaded until SetAssetsRoot clears the map, even when no skin uses it.
std::unordered_map<std::string, std::shared_ptr<engine::Sprite>>& SpriteCache() {
    static std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> cache;
    return cache;
}

}  // namespace

std::string SkinJson::ToJsonText(const Skin& skin) {
    // The -1 puts everything on one line. With the replace handler, bytes in a name that are not
    // valid UTF-8 become the replacement character; the default handler would throw.
    return WriteSkinFields(skin).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool SkinJson::FromJsonText(Skin& skin, std::string_view text, std::string& error) {
    try {
        // Starts from a copy of the skin, not an empty one, because lists the text does not name
        // must keep their entries. The move below is reached only when nothing threw.
        Skin read = skin;
        ReadSkinFields(Parse(text, "skin"), read, "skin");
        skin = std::move(read);
        return true;
    } catch (const Fault& fault) {
        error = fault.message;
    } catch (const std::exception& exception) {
        error = std::string("skin: ") + exception.what();
    }
    return false;
}

std::shared_ptr<Skin> SkinJson::LoadSkinAsset(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) {
        return nullptr;
    }
    try {
        auto skin = std::make_shared<Skin>();
        // The temporary document from Parse lives until the end of this full expression, so the
        // reference from AssetFields is good for the whole read. Splitting the line would need a
        // named document, as in LoadTagManagerAsset.
        ReadSkinFields(AssetFields(Parse(text, path), "Skin", path), *skin, path + ".fields");
        // "skins/dawn.json" gives the name "dawn".
        skin->name = std::filesystem::path(path).stem().string();
        // Called last, so that it finds the lists and the name in place.
        skin->OnCreated();
        return skin;
    } catch (const Fault& fault) {
        error = fault.message;
    } catch (const std::exception& exception) {
        error = path + ": " + exception.what();
    }
    return nullptr;
}

std::shared_ptr<SkinsTagManager> SkinJson::LoadTagManagerAsset(const std::string& path,
                                                               std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) {
        return nullptr;
    }
    try {
        // Kept in a variable because `fields` refers into it across the reads below.
        const Json document = Parse(text, path);
        const Json& fields = AssetFields(document, "SkinsTagManager", path);
        const std::string at = path + ".fields";
        auto manager = std::make_shared<SkinsTagManager>();
        // All four containers are required here, unlike a skin's lists: a file that lacks one
        // gives no manager at all.
        manager->allSkinTagsContainer =
            ReadContainer(Member(fields, "allSkinTagsContainer", at), at + ".allSkinTagsContainer");
        manager->colorSkinTagsContainer = ReadContainer(
            Member(fields, "colorSkinTagsContainer", at), at + ".colorSkinTagsContainer");
        manager->gradientSkinTagsContainer = ReadContainer(
            Member(fields, "gradientSkinTagsContainer", at), at + ".gradientSkinTagsContainer");
        manager->spriteSkinTagsContainer = ReadContainer(
            Member(fields, "spriteSkinTagsContainer", at), at + ".spriteSkinTagsContainer");
        return manager;
    } catch (const Fault& fault) {
        error = fault.message;
    } catch (const std::exception& exception) {
        error = path + ": " + exception.what();
    }
    return nullptr;
}

std::string SkinJson::ToAssetText(const Skin& skin) {
    Json document = Json::object();
    document["type"] = "Skin";
    document["fields"] = WriteSkinFields(skin);
    // Indented by two spaces for files, where ToJsonText writes one line. LoadSkinAsset reads this
    // form back, checking "type" before it takes "fields".
    return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::string SkinJson::ToAssetText(const SkinsTagManager& skinsTagManager) {
    Json fields = Json::object();
    fields["allSkinTagsContainer"] = WriteContainer(skinsTagManager.allSkinTagsContainer);
    fields["colorSkinTagsContainer"] = WriteContainer(skinsTagManager.colorSkinTagsContainer);
    fields["gradientSkinTagsContainer"] = WriteContainer(skinsTagManager.gradientSkinTagsContainer);
    fields["spriteSkinTagsContainer"] = WriteContainer(skinsTagManager.spriteSkinTagsContainer);
    Json document = Json::object();
    // Must match the type name LoadTagManagerAsset asks for.
    document["type"] = "SkinsTagManager";
    document["fields"] = std::move(fields);
    return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

void SkinJson::SetAssetsRoot(std::string root) {
    Root() = std::move(root);
    // The cache's keys do not contain the root, so without clearing, "sprites/a.png" would still
    // give the image from the former folder. Sprites already handed out live on with their
    // holders.
    SpriteCache().clear();
}

const std::string& SkinJson::AssetsRoot() {
    return Root();
}

std::shared_ptr<engine::Sprite> SkinJson::LoadSprite(const std::string& path) {
    auto& cache = SpriteCache();
    // Only loaded sprites get into the cache, so a hit needs no path check, and a path that failed
    // is tried again at the next call.
    if (auto found = cache.find(path); found != cache.end()) {
        return found->second;
    }
    const std::filesystem::path relative(path);
    const std::filesystem::path file = std::filesystem::path(Root()) / relative;
    // With an error code is_regular_file returns false on a failure and does not throw, so an
    // unreadable location ends in the same warning as a missing file.
    std::error_code ignored;
    if (relative.is_absolute() || path.find("..") != std::string::npos ||
        !std::filesystem::is_regular_file(file, ignored)) {
        engine::Log::Warning("Skin sprite '{}' is not an image under {}", path, Root());
        return nullptr;
    }
    std::shared_ptr<engine::Texture> texture = engine::Texture::Load(file.string());
    if (!texture) {
        return nullptr;
    }
    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(std::move(texture));
    // WriteSkinFields writes this name as the sprite's path, so it must stay the path relative to
    // the root.
    sprite->name = path;
    cache.emplace(path, sprite);
    return sprite;
}

}  // namespace Devavuzavez::Core
