/*
 * Converts single field values between JSON and memory and reports bad input through the load or
 * save context. The codecs built in ValueCodecs.h wrap these functions in type-erased callbacks
 * and do the final cast to the field's own type. Readers of compound values such as curves and
 * gradients fill a local first and hand it over once the whole value has been accepted. They push
 * a path segment before going into a member and pop it on success and failure alike, so an error
 * names its place and the next one starts from the right level. JSON null stands for an empty
 * reference or path in both directions.
 */
#include "engine/data/ValueCodecs.h"

#include "engine/data/AssetDatabase.h"
#include "engine/math/Color.h"
#include "engine/math/Euler.h"

#include <spdlog/fmt/fmt.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

const char* const kColorForms =
    "expected a colour: \"#RRGGBB\", \"#RRGGBBAA\", [r, g, b], [r, g, b, a] or "
    "{\"r\", \"g\", \"b\", \"a\"}";

// Reports nothing itself, so that a caller can give one message that describes the whole value it
// expected. On failure the output keeps its earlier content.
bool FloatFromJson(const Json& in, float& out) {
    if (!in.is_number()) {
        return false;
    }
    const double value = in.get<double>();
    // The test is made on the double, before narrowing: 1e39 does not fit a float, and converting
    // it would be undefined. NaN needs the separate finite test because it compares false with the
    // limit.
    if (!std::isfinite(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Files write colours with their number sign: "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(std::string_view text, glm::vec4& out) {
    // A bare "FF0000" is refused here, before Color::FromHex gets to see it.
    if (text.empty() || text.front() != '#') {
        return false;
    }
    const std::optional<Color> color = Color::FromHex(text);
    if (!color) {
        return false;
    }
    out = color->ToVec4();
    return true;
}

// Reads a member of a small fixed-shape object (curve keys, gradient keys), reporting at its
// place in the document.
bool ReadMemberFloat(const Json& object, const char* name, bool required, float& out,
                     LoadContext& context) {
    // An absent member is an error at the enclosing object, since there is no place of its own to
    // name. An absent optional member counts as success and leaves the output untouched, so the
    // caller's initial value stands.
    auto found = object.find(name);
    if (found == object.end()) {
        if (required) {
            context.Error(fmt::format("missing \"{}\"", name));
        }
        return !required;
    }
    // From here to the Pop there is no early return; one would leave the path a level too deep for
    // later messages.
    context.Path().PushKey(name);
    const bool ok = FloatFromJson(*found, out);
    if (!ok) {
        context.Error("expected a number");
    }
    context.Path().Pop();
    return ok;
}

// Reports every unknown member and not just the first, each at its own place, so a misspelt
// optional name is not silently ignored.
bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> allowed,
              LoadContext& context) {
    bool ok = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (std::string_view name : allowed) {
            known = known || it.key() == name;
        }
        if (!known) {
            context.Path().PushKey(it.key());
            context.Error(fmt::format("unknown member '{}'", it.key()));
            context.Path().Pop();
            ok = false;
        }
    }
    return ok;
}

// Falls back to the implementation's own type name, which may be mangled, when the type is not
// registered.
std::string TypeName(std::type_index type) {
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    return info ? info->Name() : std::string(type.name());
}

}  // namespace

namespace detail {

// Formatting as a float gives the short decimal text, and parsing that text as a double gives the
// double nearest to it. The JSON writer then prints the short form again, which a direct float to
// double conversion would not achieve.
double JsonFloat(float value) {
    const std::string text = fmt::format("{}", value);
    return std::strtod(text.c_str(), nullptr);
}

bool ReadBool(const Json& in, LoadContext& context, bool& out) {
    if (!in.is_boolean()) {
        context.Error("expected true or false");
        return false;
    }
    out = in.get<bool>();
    return true;
}

// A number with a fraction part, even 1.0, is stored as floating point and refused as not whole.
// The output may be written even when the value is out of range, so callers must test the result
// before using it.
bool ReadSigned(const Json& in, LoadContext& context, int64_t min, int64_t max, int64_t& out) {
    if (!in.is_number_integer()) {
        context.Error(in.is_number() ? "expected a whole number" : "expected an integer");
        return false;
    }
    bool inRange;
    // The JSON library parses non-negative integers as unsigned. They are compared as unsigned
    // because a value above the int64_t range would turn negative in a cast and pass the test
    // against max. For an int8_t field, 200 comes this way and fails against 127, while -5 takes
    // the other branch.
    if (in.is_number_unsigned()) {
        const uint64_t value = in.get<uint64_t>();
        inRange = value <= static_cast<uint64_t>(max);
        out = inRange ? static_cast<int64_t>(value) : 0;
    } else {
        const int64_t value = in.get<int64_t>();
        inRange = value >= min && value <= max;
        out = value;
    }
    if (!inRange) {
        context.Error(fmt::format("{} is out of range ({} to {})", JsonForMessage(in), min, max));
    }
    return inRange;
}

// Leaves the output alone on failure, and the lower bound is always 0.
bool ReadUnsigned(const Json& in, LoadContext& context, uint64_t max, uint64_t& out) {
    if (!in.is_number_integer()) {
        context.Error(in.is_number() ? "expected a whole number" : "expected an integer");
        return false;
    }
    // A parsed negative number is an integer but not an unsigned one, so -1 is caught by the first
    // half and reported as out of range instead of wrapping to a huge value.
    if (!in.is_number_unsigned() || in.get<uint64_t>() > max) {
        context.Error(fmt::format("{} is out of range (0 to {})", JsonForMessage(in), max));
        return false;
    }
    out = in.get<uint64_t>();
    return true;
}

// The limit is the largest magnitude the destination can hold. For a float field 1e39 is refused,
// while a double field takes it.
bool ReadNumber(const Json& in, LoadContext& context, double limit, double& out) {
    if (!in.is_number()) {
        context.Error("expected a number");
        return false;
    }
    const double value = in.get<double>();
    if (!std::isfinite(value) || std::abs(value) > limit) {
        context.Error(fmt::format("{} is out of range", JsonForMessage(in)));
        return false;
    }
    out = value;
    return true;
}

bool ReadString(const Json& in, LoadContext& context, std::string& out) {
    if (!in.is_string()) {
        context.Error("expected a string");
        return false;
    }
    out = in.get<std::string>();
    return true;
}

// Wrong shape and wrong element give the same single message. Elements are written as they are
// read, so [1, 2, "x"] leaves the first two in the output; callers pass a scratch buffer and copy
// from it on success.
bool ReadFloats(const Json& in, LoadContext& context, int count, float* out) {
    const bool shaped = in.is_array() && in.size() == static_cast<size_t>(count);
    bool ok = shaped;
    for (int i = 0; ok && i < count; ++i) {
        ok = FloatFromJson(in[static_cast<size_t>(i)], out[i]);
    }
    if (!ok) {
        context.Error(fmt::format("expected an array of {} numbers", count));
    }
    return ok;
}

void WriteFloats(const float* values, int count, Json& out) {
    out = Json::array();
    for (int i = 0; i < count; ++i) {
        out.push_back(JsonFloat(values[i]));
    }
}

bool ReadEuler(const Json& in, LoadContext& context, glm::quat& out) {
    float degrees[3];
    // The size is tested before any element is touched, as indexing a const JSON array past its
    // end is undefined. The rotation is replaced only after all three angles have been read.
    if (!in.is_array() || in.size() != 3 || !FloatFromJson(in[0], degrees[0]) ||
        !FloatFromJson(in[1], degrees[1]) || !FloatFromJson(in[2], degrees[2])) {
        context.Error("expected Euler angles in degrees: an array of 3 numbers");
        return false;
    }
    out = EulerToQuat(glm::vec3(degrees[0], degrees[1], degrees[2]));
    return true;
}

// Angles are rounded to four decimals, so a rotation that is loaded and saved again can differ
// slightly from the exact quaternion but gives tidy text.
void WriteEuler(const glm::quat& rotation, Json& out) {
    const glm::vec3 euler = QuatToEuler(rotation);
    float degrees[3];
    for (int i = 0; i < 3; ++i) {
        // Trims float noise from the conversion (29.999998 is written as 30).
        float rounded = std::round(euler[i] * 1e4f) / 1e4f;
        // An angle such as 359.99997 rounds up to 360 and is written as 0, so that a full turn and
        // no turn look the same in the file.
        rounded = rounded >= 360.0f ? rounded - 360.0f : rounded;
        degrees[i] = rounded == 0.0f ? 0.0f : rounded;  // no "-0.0" in files
    }
    WriteFloats(degrees, 3, out);
}

// Takes any of the forms named in kColorForms. Components are not limited to 0..1, so a value such
// as 2.5 is accepted in the array and object forms. The output changes only on success.
bool ReadColor(const Json& in, LoadContext& context, glm::vec4& out) {
    // Starts as opaque white so that a form without alpha, such as [1, 0, 0], ends up with alpha
    // 1.
    glm::vec4 color(1.0f);
    bool ok = false;
    if (in.is_string()) {
        ok = ParseHexColor(in.get_ref<const std::string&>(), color);
    } else if (in.is_array() && (in.size() == 3 || in.size() == 4)) {
        ok = true;
        for (size_t i = 0; ok && i < in.size(); ++i) {
            ok = FloatFromJson(in[i], color[static_cast<int>(i)]);
        }
    } else if (in.is_object()) {
        // Unknown members have already been reported one by one, so this returns without adding
        // the general message.
        if (!OnlyKeys(in, {"r", "g", "b", "a"}, context)) {
            return false;
        }
        ok = true;
        const char* names[] = {"r", "g", "b", "a"};
        for (int i = 0; ok && i < 4; ++i) {
            auto found = in.find(names[i]);
            if (found == in.end()) {
                ok = i == 3;  // alpha may be left out
            } else {
                ok = FloatFromJson(*found, color[i]);
            }
        }
    }
    if (!ok) {
        context.Error(kColorForms);
        return false;
    }
    out = color;
    return true;
}

// Colours are saved in the object form whatever form they were read from: [1, 0, 0] comes back as
// r 1, g 0, b 0, a 1.
void WriteColor(const glm::vec4& color, Json& out) {
    out = Json::object();
    out["r"] = JsonFloat(color.r);
    out["g"] = JsonFloat(color.g);
    out["b"] = JsonFloat(color.b);
    out["a"] = JsonFloat(color.a);
}

// Accepts each key as an object or as a short array. The first bad key ends the reading, and the
// caller's curve is then left as it was.
bool ReadCurve(const Json& in, LoadContext& context, CurveData& out) {
    if (!in.is_object() || !in.contains("keys")) {
        context.Error(
            "expected a curve: {\"keys\": [{\"time\", \"value\", \"inTangent\", \"outTangent\"}, "
            "...]}");
        return false;
    }
    if (!OnlyKeys(in, {"keys"}, context)) {
        return false;
    }
    const Json& keys = in["keys"];
    context.Path().PushKey("keys");
    bool ok = keys.is_array();
    if (!ok) {
        context.Error("expected a list of keys");
    }
    CurveData curve;
    for (size_t i = 0; ok && i < keys.size(); ++i) {
        const Json& key = keys[i];
        CurveData::Key k;
        context.Path().PushIndex(i);
        if (key.is_array() && (key.size() == 2 || key.size() == 4)) {
            // Two numbers leave both tangents at 0: [0.5, 2] becomes time 0.5, value 2 and
            // tangents 0, 0. The initialiser below is positional, so the order of the array has to
            // agree with the order of the members of Key.
            float v[4] = {0, 0, 0, 0};
            for (size_t j = 0; ok && j < key.size(); ++j) {
                ok = FloatFromJson(key[j], v[j]);
            }
            k = CurveData::Key{v[0], v[1], v[2], v[3]};
            if (!ok) {
                context.Error("expected [time, value] or [time, value, inTangent, outTangent]");
            }
        } else if (key.is_object()) {
            // The chain stops at the first failure, so a key with an unknown member is not checked
            // further. Tangents may be left out and then keep what Key starts with.
            ok = OnlyKeys(key, {"time", "value", "inTangent", "outTangent"}, context) &&
                 ReadMemberFloat(key, "time", true, k.time, context) &&
                 ReadMemberFloat(key, "value", true, k.value, context) &&
                 ReadMemberFloat(key, "inTangent", false, k.inTangent, context) &&
                 ReadMemberFloat(key, "outTangent", false, k.outTangent, context);
        } else {
            context.Error("expected a key: {\"time\", \"value\"} or [time, value]");
            ok = false;
        }
        context.Path().Pop();
        // A key that failed is added too, which does no harm because the whole local curve is
        // dropped when ok is false.
        curve.keys.push_back(k);
    }
    context.Path().Pop();
    if (ok) {
        out = std::move(curve);
    }
    return ok;
}

// Writes both tangents for every key, even when they are zero, and always uses the object form of
// a key.
void WriteCurve(const CurveData& curve, Json& out) {
    Json keys = Json::array();
    for (const CurveData::Key& key : curve.keys) {
        Json k = Json::object();
        k["time"] = JsonFloat(key.time);
        k["value"] = JsonFloat(key.value);
        k["inTangent"] = JsonFloat(key.inTangent);
        k["outTangent"] = JsonFloat(key.outTangent);
        keys.push_back(std::move(k));
    }
    out = Json::object();
    out["keys"] = std::move(keys);
}

// The mode and both key lists may be left out, in which case the defaults of GradientData stay.
// Keys are kept in the order of the file.
bool ReadGradient(const Json& in, LoadContext& context, GradientData& out) {
    if (!in.is_object()) {
        context.Error(
            "expected a gradient: {\"mode\", \"colorKeys\": [{\"time\", \"color\"}], "
            "\"alphaKeys\": [{\"time\", \"alpha\"}]}");
        return false;
    }
    if (!OnlyKeys(in, {"mode", "colorKeys", "alphaKeys"}, context)) {
        return false;
    }
    GradientData gradient;
    bool ok = true;
    if (auto mode = in.find("mode"); mode != in.end()) {
        context.Path().PushKey("mode");
        if (mode->is_string() && (*mode == "Blend" || *mode == "Fixed")) {
            gradient.fixed = *mode == "Fixed";
        } else {
            context.Error("expected \"Blend\" or \"Fixed\"");
            ok = false;
        }
        context.Path().Pop();
    }
    // A failure in the mode or in the first list clears ok, which skips the keys of later lists.
    // Whether a later list is an array at all is still checked and reported.
    for (const char* list : {"colorKeys", "alphaKeys"}) {
        auto keys = in.find(list);
        if (keys == in.end()) {
            continue;
        }
        // The first letter tells the two list names apart, so renaming either list in the loop
        // above means changing this test as well.
        const bool colors = list[0] == 'c';
        context.Path().PushKey(list);
        if (!keys->is_array()) {
            context.Error("expected a list of keys");
            ok = false;
        }
        for (size_t i = 0; ok && i < keys->size(); ++i) {
            const Json& key = (*keys)[i];
            context.Path().PushIndex(i);
            if (!key.is_object()) {
                context.Error(colors ? "expected {\"time\", \"color\"}"
                                     : "expected {\"time\", \"alpha\"}");
                ok = false;
            } else if (colors) {
                GradientData::ColorKey k;
                glm::vec4 color(1.0f);
                ok = OnlyKeys(key, {"time", "color"}, context) &&
                     ReadMemberFloat(key, "time", true, k.time, context);
                // ReadMemberFloat handles numbers only, so presence and path are dealt with by
                // hand for the colour. Without the presence test, indexing a const object by a
                // missing name would be undefined.
                if (ok && !key.contains("color")) {
                    context.Error("missing \"color\"");
                    ok = false;
                } else if (ok) {
                    context.Path().PushKey("color");
                    ok = ReadColor(key["color"], context, color);
                    context.Path().Pop();
                }
                // ReadColor also accepts a form with alpha, but a colour key has no room for it;
                // transparency comes from the alpha keys.
                k.color = glm::vec3(color);
                gradient.colorKeys.push_back(k);
            } else {
                GradientData::AlphaKey k;
                ok = OnlyKeys(key, {"time", "alpha"}, context) &&
                     ReadMemberFloat(key, "time", true, k.time, context) &&
                     ReadMemberFloat(key, "alpha", true, k.alpha, context);
                gradient.alphaKeys.push_back(k);
            }
            context.Path().Pop();
        }
        context.Path().Pop();
    }
    if (ok) {
        out = std::move(gradient);
    }
    return ok;
}

// Writes both lists even when they are empty.
void WriteGradient(const GradientData& gradient, Json& out) {
    out = Json::object();
    out["mode"] = gradient.fixed ? "Fixed" : "Blend";
    Json colors = Json::array();
    for (const GradientData::ColorKey& key : gradient.colorKeys) {
        Json k = Json::object();
        k["time"] = JsonFloat(key.time);
        // Borrows WriteColor with a dummy alpha and then removes that member, so the file does not
        // suggest that colour keys carry transparency.
        WriteColor(glm::vec4(key.color, 1.0f), k["color"]);
        k["color"].erase("a");
        colors.push_back(std::move(k));
    }
    Json alphas = Json::array();
    for (const GradientData::AlphaKey& key : gradient.alphaKeys) {
        Json k = Json::object();
        k["time"] = JsonFloat(key.time);
        k["alpha"] = JsonFloat(key.alpha);
        alphas.push_back(std::move(k));
    }
    out["colorKeys"] = std::move(colors);
    out["alphaKeys"] = std::move(alphas);
}

// Accepts names only, never numbers; the names come from the registry, so the enumeration has to
// be registered before a field of its type is read.
bool ReadEnum(const Json& in, LoadContext& context, std::type_index type, int64_t& out) {
    const EnumInfo* info = TypeRegistry::Global().FindEnum(type);
    if (!info) {
        context.Error(fmt::format("enumeration {} is not registered", type.name()));
        return false;
    }
    if (!in.is_string()) {
        context.Error(
            fmt::format("expected the name of a {} value ({})", info->name, info->List()));
        return false;
    }
    const int64_t* value = info->ValueOf(in.get_ref<const std::string&>());
    if (!value) {
        context.Error(fmt::format("unknown {} value {} (expected one of {})", info->name,
                                  JsonForMessage(in), info->List()));
        return false;
    }
    out = *value;
    return true;
}

void WriteEnum(int64_t value, std::type_index type, Json& out, SaveContext& context) {
    const EnumInfo* info = TypeRegistry::Global().FindEnum(type);
    const std::string* name = info ? info->NameOf(value) : nullptr;
    if (!name) {
        // A value with no name, or an enumeration that is not registered, is reported and its raw
        // number is put in the output. ReadEnum would not accept that number.
        context.Error(
            fmt::format("value {} has no name in {}", value, info ? info->name : type.name()));
        out = value;
        return;
    }
    out = *name;
}

// A true result means that the context was entered, and the caller must then call Leave exactly
// once. After a false result it must not.
bool BeginList(const Json& in, LoadContext& context) {
    if (!in.is_array()) {
        context.Error("expected a list");
        return false;
    }
    // Checked before the caller resizes anything, so a huge array in a file does not cause a huge
    // allocation. 10000 elements pass and 10001 do not.
    if (in.size() > kMaxListLength) {
        context.Error(fmt::format("a list of {} values (at most {})", in.size(), kMaxListLength));
        return false;
    }
    return context.Enter();
}

// The type index serves only the error message; the fields are read by the description itself.
void ReadRecord(const TypeInfo* info, std::type_index type, void* value, const Json& in,
                LoadContext& context) {
    if (!info) {
        context.Error(fmt::format("type {} has no description of its fields", type.name()));
        return;
    }
    info->ReadFields(value, in, context);
}

// Unlike ReadRecord this does not report a missing description, but writes null.
void WriteRecord(const TypeInfo* info, const void* value, Json& out, SaveContext& context) {
    if (!info) {
        out = nullptr;
        return;
    }
    info->WriteFields(value, out, context);
}

// Does not receive the handle and so cannot fill it. It checks the form of the value and passes
// the path to Bind together with what the target has to be. For null it does nothing, which relies
// on the caller having emptied the handle beforehand.
void ReadReference(const Json& in, LoadContext& context, RefTarget target,
                   bool (*accepts)(const Component&), std::type_index type) {
    if (in.is_null()) {
        return;
    }
    if (!in.is_string()) {
        context.Error("expected the path of an object in this template, or null");
        return;
    }
    if (!context.Objects()) {
        context.Error("references to scene objects can only be made inside a template or scene");
        return;
    }
    // Objects and transforms are identified by the target kind alone, so they go without a type
    // name.
    const std::string name = target == RefTarget::Component ? TypeName(type) : std::string();
    context.Objects()->Bind(in.get_ref<const std::string&>(), target, accepts, name, context);
}

// The object must not be null, as it is dereferenced for the path lookup; callers write null for
// an empty handle themselves.
void WriteReference(const SceneObject* object, bool reachable, Json& out, SaveContext& context) {
    // Set first so that each error return below leaves a null reference and not a half-made value.
    out = nullptr;
    if (!context.Objects()) {
        context.Error("a reference to a scene object cannot be saved outside a template");
        return;
    }
    std::string path;
    std::string why;
    if (!context.Objects()->PathOf(*object, path, why)) {
        context.Error(why);
        return;
    }
    // Tested after the lookup because the message quotes the path.
    if (!reachable) {
        context.Error(fmt::format(
            "the component is not the first of its type on '{}'; a path cannot name it", path));
        return;
    }
    out = path;
}

// Null is a valid value: it clears the path and the asset and succeeds. A false result tells the
// caller to keep the reference it already has.
bool ReadAssetReference(const Json& in, LoadContext& context, std::type_index type,
                        std::string& path, std::shared_ptr<const void>& asset,
                        std::shared_ptr<DeferredAsset>* deferred) {
    if (in.is_null()) {
        path.clear();
        asset.reset();
        return true;
    }
    if (!in.is_string()) {
        context.Error("expected a file path relative to assets/, or null");
        return false;
    }
    if (!context.Assets()) {
        context.Error("asset references cannot be loaded here");
        return false;
    }
    if (deferred) {
        return context.Assets()->LoadForReference(in.get_ref<const std::string&>(), type, context,
                                                  path, asset, *deferred);
    }
    return context.Assets()->LoadForReference(in.get_ref<const std::string&>(), type, context, path,
                                              asset);
}

// Checks that the database can resolve the file but loads nothing. What is stored is the
// normalised path, which may be spelt differently from the text in the JSON.
bool ReadAssetPath(const Json& in, LoadContext& context, std::string& out) {
    if (in.is_null()) {
        out.clear();
        return true;
    }
    if (!in.is_string()) {
        context.Error("expected a file path relative to assets/, or null");
        return false;
    }
    if (!context.Assets()) {
        context.Error("file references cannot be checked here");
        return false;
    }
    // Resolved into a local so that a failed lookup leaves the old path in place.
    std::string normalized;
    std::string error;
    if (!context.Assets()->ResolveFile(in.get_ref<const std::string&>(), normalized, error)) {
        context.Error(error);
        return false;
    }
    out = std::move(normalized);
    return true;
}

// Mirrors the readers above, where null is read as an empty path.
void WritePath(const std::string& path, Json& out) {
    if (path.empty()) {
        out = nullptr;
    } else {
        out = path;
    }
}

// Codec for a glm::vec4 that holds a colour. The static is built on the first call and shared
// afterwards, so its address can be kept. A failed read leaves the vector as it was.
const ValueType& ColorVec4Type() {
    static const ValueType type = [] {
        ValueType t;
        t.kind = ValueKind::Color;
        t.name = "color";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            ReadColor(in, c, *static_cast<glm::vec4*>(v));
        };
        t.write = [](const void* v, Json& out, SaveContext&) {
            WriteColor(*static_cast<const glm::vec4*>(v), out);
        };
        t.assign = &Assign<glm::vec4>;
        return t;
    }();
    return type;
}

// Starts from the ordinary list codec, which supplies the kind, name, size, element access and
// assignment, and replaces the parts that would treat an element as a plain vector.
const ValueType& ColorVec4ListType() {
    static const ValueType type = [] {
        using List = std::vector<glm::vec4>;
        ValueType t = ValueTypeOf<List>();
        t.element = &ColorVec4Type();
        t.read = [](void* l, const Json& in, LoadContext& c) {
            if (!BeginList(in, c)) {
                return;
            }
            List& list = *static_cast<List*>(l);
            // Each element starts as opaque white, so one that cannot be read stays white while
            // the rest of the list is still loaded.
            list.assign(in.size(), glm::vec4(1.0f));
            for (size_t i = 0; i < in.size(); ++i) {
                c.Path().PushElement(i);
                ReadColor(in[i], c, list[i]);
                c.Path().Pop();
            }
            c.Leave();
        };
        // No path is pushed for the elements because writing a colour cannot report an error.
        t.write = [](const void* l, Json& out, SaveContext&) {
            out = Json::array();
            for (const glm::vec4& color : *static_cast<const List*>(l)) {
                Json item;
                WriteColor(color, item);
                out.push_back(std::move(item));
            }
        };
        return t;
    }();
    return type;
}

}  // namespace detail

}  // namespace engine
