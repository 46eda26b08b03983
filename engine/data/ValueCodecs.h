/*
 * Builds one ValueType for each C++ field type: a table of type-erased callbacks that read, write
 * and copy a value and, where it applies, walk a list or remap and bind a reference. ValueTypeOf
 * caches what MakeValueType makes, and MakeValueType picks a branch at compile time from the
 * traits and concepts. The callbacks get void pointers, so a caller must pass the address of a
 * live object of exactly the type the codec was built for. JSON checks and messages are left to
 * the functions in ValueCodecs.cpp, while range limits, temporaries and casts are handled here.
 * Lists look up their element type through ValueTypeOf again, which is how nested types work.
 */
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Adapters.h"
#include "engine/data/AssetRef.h"
#include "engine/data/TypeInfo.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

// The value type of a C++ field type; one instance per type, made on first use.
template <class V>
const ValueType& ValueTypeOf();

// The reflected description of T: registered, or built from T::Describe on first use.
// Null when T is neither.
template <class T>
const TypeInfo* FindType();

namespace detail {

// The parts that do not depend on the C++ type live in ValueCodecs.cpp.
// The shortest text that reads back as the same float, so 0.1f is saved as 0.1 and not as
// 0.10000000149011612.
double JsonFloat(float value);
// The readers from here to ReadEnum report the problem to the context before they return false.
// Callers have to test the result before using the output, since ReadSigned and ReadFloats may
// already have written to it.
bool ReadBool(const Json& in, LoadContext& context, bool& out);
bool ReadSigned(const Json& in, LoadContext& context, int64_t min, int64_t max, int64_t& out);
bool ReadUnsigned(const Json& in, LoadContext& context, uint64_t max, uint64_t& out);
bool ReadNumber(const Json& in, LoadContext& context, double limit, double& out);
bool ReadString(const Json& in, LoadContext& context, std::string& out);
bool ReadFloats(const Json& in, LoadContext& context, int count, float* out);
void WriteFloats(const float* values, int count, Json& out);
bool ReadEuler(const Json& in, LoadContext& context, glm::quat& out);
void WriteEuler(const glm::quat& rotation, Json& out);
bool ReadColor(const Json& in, LoadContext& context, glm::vec4& out);
void WriteColor(const glm::vec4& color, Json& out);
bool ReadCurve(const Json& in, LoadContext& context, CurveData& out);
void WriteCurve(const CurveData& curve, Json& out);
bool ReadGradient(const Json& in, LoadContext& context, GradientData& out);
void WriteGradient(const GradientData& gradient, Json& out);
bool ReadEnum(const Json& in, LoadContext& context, std::type_index type, int64_t& out);
void WriteEnum(int64_t value, std::type_index type, Json& out, SaveContext& context);
// Longest list a field may hold: a longer one is refused before anything is made of it.
constexpr size_t kMaxListLength = 10000;
bool BeginList(const Json& in, LoadContext& context);
void ReadRecord(const TypeInfo* info, std::type_index type, void* value, const Json& in,
                LoadContext& context);
void WriteRecord(const TypeInfo* info, const void* value, Json& out, SaveContext& context);
void ReadReference(const Json& in, LoadContext& context, RefTarget target,
                   bool (*accepts)(const Component&), std::type_index type);
void WriteReference(const SceneObject* object, bool reachable, Json& out, SaveContext& context);
// With `deferred`, a reference into a deferred folder fills it instead of `asset`.
bool ReadAssetReference(const Json& in, LoadContext& context, std::type_index type,
                        std::string& path, std::shared_ptr<const void>& asset,
                        std::shared_ptr<DeferredAsset>* deferred = nullptr);
bool ReadAssetPath(const Json& in, LoadContext& context, std::string& out);
void WritePath(const std::string& path, Json& out);
const ValueType& ColorVec4Type();
const ValueType& ColorVec4ListType();

// The three traits below follow one pattern: the primary template says no, and the specialisation
// says yes and names the inner type. Element or Target therefore exists only after a match, and
// must be used behind a test of value.
template <class T>
struct IsVector : std::false_type {};
// Matches a vector with any allocator, not just the default one.
template <class X, class A>
struct IsVector<std::vector<X, A>> : std::true_type {
    using Element = X;
};
template <class T>
struct IsHandle : std::false_type {};
template <class X>
struct IsHandle<Handle<X>> : std::true_type {
    using Target = X;
};
template <class T>
struct IsAssetRef : std::false_type {};
template <class X>
struct IsAssetRef<AssetRef<X>> : std::true_type {
    using Target = X;
};
// Depends on a template parameter so that the static_assert in MakeValueType fires when an
// unsupported type is used, and not as soon as the template is parsed.
template <class>
inline constexpr bool kUnsupported = false;
// Usable as an array size because length() of a glm vector is a static constexpr function.
template <class V>
inline constexpr int kLength = static_cast<int>(V::length());

// Copies through the assignment operator of V, so the destination must already be a constructed V
// and not raw memory.
template <class V>
void Assign(void* destination, const void* source) {
    *static_cast<V*>(destination) = *static_cast<const V*>(source);
}

// Codec for bool, integers and floating point numbers. Like the other Make functions it leaves
// assign unset; MakeValueType or EnumNumberType fills that in.
template <class V>
ValueType MakeScalar() {
    ValueType t;
    // Has to come before the integer test, because bool is an integral type too and would
    // otherwise be read as a number.
    if constexpr (std::is_same_v<V, bool>) {
        t.kind = ValueKind::Bool;
        t.name = "bool";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            ReadBool(in, c, *static_cast<bool*>(v));
        };
    } else if constexpr (std::is_integral_v<V>) {
        t.kind = ValueKind::Int;
        t.name = "int";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            if constexpr (std::is_signed_v<V>) {
                // Read at full width and narrowed only after the check against the limits of V, so
                // the cast cannot lose anything: an int16_t field accepts 32767 and refuses 32768
                // with its old value kept.
                int64_t x = 0;
                if (ReadSigned(in, c, std::numeric_limits<V>::min(), std::numeric_limits<V>::max(),
                               x)) {
                    *static_cast<V*>(v) = static_cast<V>(x);
                }
            } else {
                uint64_t x = 0;
                if (ReadUnsigned(in, c, std::numeric_limits<V>::max(), x)) {
                    *static_cast<V*>(v) = static_cast<V>(x);
                }
            }
        };
    } else {
        t.kind = std::is_same_v<V, float> ? ValueKind::Float : ValueKind::Double;
        t.name = std::is_same_v<V, float> ? "float" : "double";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            double x = 0.0;
            // The limit is the largest V, so a double that is too big for a float field is
            // reported instead of overflowing in the cast.
            if (ReadNumber(in, c, std::numeric_limits<V>::max(), x)) {
                *static_cast<V*>(v) = static_cast<V>(x);
            }
        };
    }
    // Floats go through JsonFloat to get short text. The other types are handed to the JSON
    // library directly.
    if constexpr (std::is_same_v<V, float>) {
        t.write = [](const void* v, Json& out, SaveContext&) {
            out = JsonFloat(*static_cast<const float*>(v));
        };
    } else {
        t.write = [](const void* v, Json& out, SaveContext&) { out = *static_cast<const V*>(v); };
    }
    return t;
}

// Codec for a vector of any supported element type. Looking up the element here also builds the
// element's codec, before the list's own is finished.
template <class V>
ValueType MakeList() {
    using X = typename IsVector<V>::Element;
    ValueType t;
    t.kind = ValueKind::List;
    t.element = &ValueTypeOf<X>();
    t.name = "list";
    t.size = [](const void* list) { return static_cast<const V*>(list)->size(); };
    // A vector of bool packs its elements into bits, so there is no bool to point at. The at
    // callback stays unset for it, and code that walks lists has to allow for that.
    if constexpr (!std::is_same_v<X, bool>) {
        t.at = [](void* list, size_t i) -> void* { return &(*static_cast<V*>(list))[i]; };
    }
    t.read = [](void* l, const Json& in, LoadContext& c) {
        if (!BeginList(in, c)) {
            return;
        }
        V& list = *static_cast<V*>(l);
        const ValueType& element = ValueTypeOf<X>();
        // Clearing before resizing makes every element a fresh one. Resizing alone would keep old
        // elements, and a record that leaves out a field would then show the value from the
        // previous content.
        list.clear();
        list.resize(in.size());
        for (size_t i = 0; i < in.size(); ++i) {
            c.Path().PushElement(i);
            if constexpr (std::is_same_v<X, bool>) {
                // Goes through a real bool because a packed element has no address. A failed read
                // leaves false, just as other elements stay at their default.
                bool value = false;
                element.read(&value, in[i], c);
                list[i] = value;
            } else {
                element.read(&list[i], in[i], c);
            }
            c.Path().Pop();
        }
        // Balances the Enter made inside BeginList. Any new return between the two must also call
        // Leave.
        c.Leave();
    };
    t.write = [](const void* l, Json& out, SaveContext& c) {
        const V& list = *static_cast<const V*>(l);
        const ValueType& element = ValueTypeOf<X>();
        out = Json::array();
        for (size_t i = 0; i < list.size(); ++i) {
            Json item;
            // The path is kept up while writing as well, so that an error from an element, such as
            // an enum value without a name, points at its index.
            c.Path().PushElement(i);
            if constexpr (std::is_same_v<X, bool>) {
                const bool value = list[i];
                element.write(&value, item, c);
            } else {
                element.write(&list[i], item, c);
            }
            c.Path().Pop();
            out.push_back(std::move(item));
        }
    };
    return t;
}

// Codec for a handle to a scene object, a transform or a component. In files the target is named
// by the path of its object, and the type of the field decides which part of that object is meant.
// X must be a complete type wherever this is instantiated.
template <class V>
ValueType MakeReference() {
    using X = typename IsHandle<V>::Target;
    static_assert(std::is_base_of_v<EngineObject, X>, "references point at engine objects");
    ValueType t;
    t.kind = ValueKind::Reference;
    if constexpr (std::is_same_v<X, SceneObject>) {
        t.refTarget = RefTarget::Object;
        t.name = "object";
    } else if constexpr (std::is_same_v<X, Transform>) {
        t.refTarget = RefTarget::Transform;
        t.name = "transform";
    } else {
        static_assert(std::is_base_of_v<Component, X>,
                      "a reference names an object, a transform or a component");
        t.refTarget = RefTarget::Component;
        t.name = "component";
    }
    t.read = [](void* h, const Json& in, LoadContext& c) {
        // Emptied before anything is checked, so null or a bad value leaves no handle to the
        // previous target.
        static_cast<V*>(h)->Reset();
        bool (*accepts)(const Component&) = nullptr;
        RefTarget target = RefTarget::Object;
        if constexpr (std::is_same_v<X, Transform>) {
            target = RefTarget::Transform;
        } else if constexpr (!std::is_same_v<X, SceneObject>) {
            target = RefTarget::Component;
            // The cast also accepts classes derived from X, so a handle to a base component can
            // point at any of its subclasses. The lambda captures nothing, which lets it convert
            // to the plain function pointer that ReadReference takes.
            accepts = [](const Component& component) {
                return dynamic_cast<const X*>(&component) != nullptr;
            };
        }
        ReadReference(in, c, target, accepts, typeid(X));
    };
    t.write = [](const void* h, Json& out, SaveContext& c) {
        X* target = static_cast<const V*>(h)->Get();
        // A handle that yields no target is saved as null without an error.
        if (!target) {
            out = nullptr;
            return;
        }
        if constexpr (std::is_same_v<X, SceneObject>) {
            WriteReference(target, true, out, c);
        } else if constexpr (std::is_same_v<X, Transform>) {
            WriteReference(&target->GetSceneObject(), true, out, c);
        } else {
            // A path names the object; the field's type picks the first such component on it.
            const SceneObject& object = target->GetSceneObject();
            // If an object has two components of type X and the handle points at the second,
            // GetComponent returns the first. The comparison fails, and WriteReference reports it
            // and writes null rather than a path that would load as the wrong component.
            WriteReference(&object, object.template GetComponent<X>() == target, out, c);
        }
    };
    // Used after cloning. If the target has a copy in the clone context the handle moves to that
    // copy; otherwise it keeps pointing at the original target. The static cast relies on the copy
    // having the same type as its original.
    t.remap = [](void* h, const CloneContext& c) {
        V& handle = *static_cast<V*>(h);
        if (EngineObject* copy = c.CopyOf(handle.Get())) {
            handle = V(static_cast<X*>(copy));
        }
    };
    // Points the handle at a target that has already been found. The component argument matters
    // only for component handles, and a null or one of another type gives an empty handle through
    // the dynamic cast.
    t.bind = [](void* h, SceneObject& object, Component* component) {
        V& handle = *static_cast<V*>(h);
        if constexpr (std::is_same_v<X, SceneObject>) {
            handle = V(&object);
        } else if constexpr (std::is_same_v<X, Transform>) {
            handle = V(&object.GetTransform());
        } else {
            handle = V(dynamic_cast<X*>(component));
        }
    };
    return t;
}

// Codec for a reference to an asset, saved as its path alone and never as the content of the
// asset.
template <class V>
ValueType MakeAssetReference() {
    using X = typename IsAssetRef<V>::Target;
    ValueType t;
    t.kind = ValueKind::Asset;
    t.name = "asset";
    t.read = [](void* r, const Json& in, LoadContext& c) {
        V& ref = *static_cast<V*>(r);
        // Collected in locals so that the field is replaced in one step on success and keeps its
        // old reference on failure. JSON null counts as success and gives a reference with an
        // empty path and no asset.
        std::string path;
        std::shared_ptr<const void> asset;
        std::shared_ptr<DeferredAsset> deferred;
        if (ReadAssetReference(in, c, typeid(X), path, asset, &deferred)) {
            // A deferred result takes precedence over a loaded one. The cast restores the type
            // erased by the database and is valid as long as the asset really is the X requested
            // through typeid.
            ref = deferred
                      ? V(std::move(path), std::move(deferred))
                      : V(std::move(path), std::static_pointer_cast<const X>(std::move(asset)));
        }
    };
    t.write = [](const void* r, Json& out, SaveContext&) {
        WritePath(static_cast<const V*>(r)->Path(), out);
    };
    return t;
}

// Codec for a class that describes its own fields; reading and writing are passed on to that
// description.
template <class V>
ValueType MakeRecord() {
    ValueType t;
    t.kind = ValueKind::Record;
    t.name = "record";
    // The description is looked up when it is needed and not while the codec is built. That lets a
    // struct contain a vector of its own type, as building its codec does not have to go through
    // its fields again.
    t.record = []() { return FindType<V>(); };
    t.read = [](void* v, const Json& in, LoadContext& c) {
        ReadRecord(FindType<V>(), typeid(V), v, in, c);
    };
    t.write = [](const void* v, Json& out, SaveContext& c) {
        WriteRecord(FindType<V>(), v, out, c);
    };
    return t;
}

// An enumeration written as its underlying number (formats that other tools read).
template <class V>
const ValueType& EnumNumberType() {
    static const ValueType type = [] {
        using U = std::underlying_type_t<V>;
        // Borrows the scalar codec of the underlying type and then replaces the callbacks, because
        // V and U are different types and the scalar ones would access the enum through a pointer
        // to U.
        ValueType t = MakeScalar<U>();
        t.kind = ValueKind::Enum;
        t.name = "enum number";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            U number{};
            // The limits are those of U and not of the enumerators: with uint8_t underneath, 200
            // is accepted whether or not an enumerator has that value.
            ValueTypeOf<U>().read(&number, in, c);
            *static_cast<V*>(v) = static_cast<V>(number);
        };
        t.write = [](const void* v, Json& out, SaveContext&) {
            out = static_cast<U>(*static_cast<const V*>(v));
        };
        t.assign = &Assign<V>;
        return t;
    }();
    return type;
}

// The first matching branch wins, so order matters. Strings, adapted types, vectors, handles and
// asset types are classes too and must be tested before the general class branch, which would
// treat them as records.
template <class V>
ValueType MakeValueType() {
    ValueType t;
    if constexpr (std::is_arithmetic_v<V>) {
        t = MakeScalar<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        t.kind = ValueKind::String;
        t.name = "string";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            ReadString(in, c, *static_cast<std::string*>(v));
        };
        t.write = [](const void* v, Json& out, SaveContext&) {
            out = *static_cast<const std::string*>(v);
        };
    } else if constexpr (std::is_enum_v<V>) {
        t.kind = ValueKind::Enum;
        t.name = "enum";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            // Enum values pass to and from the registry as int64_t whatever their underlying type
            // is.
            int64_t x = 0;
            if (ReadEnum(in, c, typeid(V), x)) {
                *static_cast<V*>(v) = static_cast<V>(x);
            }
        };
        t.write = [](const void* v, Json& out, SaveContext& c) {
            WriteEnum(static_cast<int64_t>(*static_cast<const V*>(v)), typeid(V), out, c);
        };
        // Gives code that holds the codec by name a way to the one that uses numbers for the same
        // enum.
        t.numberForm = &EnumNumberType<V>();
    } else if constexpr (ColorType<V>) {
        t.kind = ValueKind::Color;
        t.name = "color";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            // The adapter works with RGBA floats, so any adapted colour class gets the same file
            // forms as glm::vec4. The field is not touched unless the read succeeds.
            glm::vec4 rgba(1.0f);
            if (ReadColor(in, c, rgba)) {
                *static_cast<V*>(v) = ColorAdapter<V>::FromRgba(rgba);
            }
        };
        t.write = [](const void* v, Json& out, SaveContext&) {
            WriteColor(ColorAdapter<V>::ToRgba(*static_cast<const V*>(v)), out);
        };
    } else if constexpr (GradientType<V>) {
        t.kind = ValueKind::Gradient;
        t.name = "gradient";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            // The adapter sees the data only after the whole gradient has been accepted, so a
            // faulty file cannot leave a half-filled object.
            GradientData data;
            if (ReadGradient(in, c, data)) {
                GradientAdapter<V>::FromData(data, *static_cast<V*>(v));
            }
        };
        t.write = [](const void* v, Json& out, SaveContext&) {
            GradientData data;
            GradientAdapter<V>::ToData(*static_cast<const V*>(v), data);
            WriteGradient(data, out);
        };
    } else if constexpr (CurveType<V>) {
        t.kind = ValueKind::Curve;
        t.name = "curve";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            // Staged in the same way as the gradient above.
            CurveData data;
            if (ReadCurve(in, c, data)) {
                CurveAdapter<V>::FromData(data, *static_cast<V*>(v));
            }
        };
        t.write = [](const void* v, Json& out, SaveContext&) {
            CurveData data;
            CurveAdapter<V>::ToData(*static_cast<const V*>(v), data);
            WriteCurve(data, out);
        };
    } else if constexpr (std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
                         std::is_same_v<V, glm::vec4>) {
        constexpr int n = kLength<V>;
        t.kind = n == 2 ? ValueKind::Vec2 : n == 3 ? ValueKind::Vec3 : ValueKind::Vec4;
        t.name = n == 2 ? "vec2" : n == 3 ? "vec3" : "vec4";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            // A scratch buffer is needed because ReadFloats may fill some elements before it
            // fails, which would leave the field with a mix of old and new numbers.
            float values[kLength<V>];
            if (ReadFloats(in, c, kLength<V>, values)) {
                for (int i = 0; i < kLength<V>; ++i) {
                    (*static_cast<V*>(v))[i] = values[i];
                }
            }
        };
        t.write = [](const void* v, Json& out, SaveContext&) {
            float values[kLength<V>];
            for (int i = 0; i < kLength<V>; ++i) {
                values[i] = (*static_cast<const V*>(v))[i];
            }
            WriteFloats(values, kLength<V>, out);
        };
    } else if constexpr (std::is_same_v<V, glm::quat>) {
        t.kind = ValueKind::Quat;
        t.name = "rotation";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            // Rotations appear in files as three Euler angles in degrees and not as the four
            // quaternion components.
            ReadEuler(in, c, *static_cast<glm::quat*>(v));
        };
        t.write = [](const void* v, Json& out, SaveContext&) {
            WriteEuler(*static_cast<const glm::quat*>(v), out);
        };
    } else if constexpr (IsVector<V>::value) {
        t = MakeList<V>();
    } else if constexpr (IsHandle<V>::value) {
        t = MakeReference<V>();
    } else if constexpr (IsAssetRef<V>::value) {
        t = MakeAssetReference<V>();
    } else if constexpr (std::is_same_v<V, AssetPath>) {
        t.kind = ValueKind::AssetPath;
        t.name = "file";
        t.read = [](void* v, const Json& in, LoadContext& c) {
            ReadAssetPath(in, c, static_cast<AssetPath*>(v)->path);
        };
        t.write = [](const void* v, Json& out, SaveContext&) {
            WritePath(static_cast<const AssetPath*>(v)->path, out);
        };
    } else if constexpr (std::is_class_v<V>) {
        t = MakeRecord<V>();
    } else {
        static_assert(kUnsupported<V>, "this type cannot be a reflected field");
    }
    // Set here once for all the branches above, after any of them has replaced t as a whole.
    t.assign = &Assign<V>;
    return t;
}

}  // namespace detail

template <class V>
const ValueType& ValueTypeOf() {
    // Built on the first call, and C++ makes that safe when several threads arrive together.
    // Building must not come back to the same V, since entering a static's initialisation again is
    // undefined; MakeRecord avoids this by looking up its fields late.
    static const ValueType type = detail::MakeValueType<V>();
    return type;
}

}  // namespace engine
