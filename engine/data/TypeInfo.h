#pragma once
#include "engine/data/Context.h"
#include "engine/data/FieldMeta.h"
#include "engine/data/Json.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Component;
class SceneObject;
class TypeInfo;

namespace detail {
struct TypeInfoEditor;
}

enum class ValueKind {
    Bool,
    Int,
    Float,
    Double,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,  // written as Euler angles in degrees
    Color,
    Gradient,
    Curve,
    List,
    Record,
    Reference,  // a scene object, transform or component of the same template
    Asset,      // another asset file, loaded and shared
    AssetPath,  // any file under assets/, by path
};

// The names of an enumeration's values.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int64_t>> values;

    const std::string* NameOf(int64_t value) const;
    const int64_t* ValueOf(std::string_view name) const;
    std::string List() const;  // "Light, Medium, Heavy"
};

// How values of one C++ type are read, written and copied. One instance per type, made by
// the codecs in ValueCodecs.h.
struct ValueType {
    ValueKind kind = ValueKind::Bool;
    std::string name;  // "float", "list<vec3>", "JumpSettings", ...

    void (*read)(void* value, const Json& in, LoadContext& context) = nullptr;
    void (*write)(const void* value, Json& out, SaveContext& context) = nullptr;
    void (*assign)(void* destination, const void* source) = nullptr;

    // Lists.
    const ValueType* element = nullptr;
    size_t (*size)(const void* list) = nullptr;
    void* (*at)(void* list, size_t index) = nullptr;  // null for lists of bools

    // Enumerations: the same field written as a number instead (FieldBuilder::AsNumber).
    const ValueType* numberForm = nullptr;

    // Records, resolved when first used: a record may hold a list of itself.
    const TypeInfo* (*record)() = nullptr;

    // References.
    RefTarget refTarget = RefTarget::Object;
    void (*remap)(void* handle, const CloneContext& context) = nullptr;
    void (*bind)(void* handle, SceneObject& object, Component* component) = nullptr;

    // Whether a value may hold references to scene objects (these need remapping on copy).
    bool HoldsReferences() const;
};

// Reaches a field inside an object of its owner type.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual void* Address(void* owner) const = 0;
};

struct FieldInfo {
    std::string name;
    const ValueType* type = nullptr;
    FieldMeta meta;
    std::shared_ptr<const FieldAccess> access;

    void* Address(void* owner) const { return access->Address(owner); }
    const void* Address(const void* owner) const {
        return access->Address(const_cast<void*>(owner));
    }
};

// Annotations of a reflected method, as data for tools (nothing at run time reads them).
struct MethodMeta {
    // A button that runs the method; a method may carry several.
    struct Button {
        std::string label;  // empty: the method's own name is shown
        float height = 20.0f;
    };
    std::vector<Button> buttons;
    Json extra = Json::object();  // any other annotation, by name
};

// A method that scenes can call by name, for instance from an event wired in scene data. It
// returns nothing and takes the event's values, or nothing at all.
struct MethodInfo {
    std::string name;
    // typeid(void(Args...)) of the method's parameters, references and const removed.
    std::type_index signature = typeid(void());
    size_t parameterCount = 0;
    // Runs the method on `object`, a value of the declaring type, with the values packed in a
    // std::tuple of const references to the parameter types (ignored without parameters).
    std::function<void(void* object, const void* arguments)> invoke;
    // The component as the declaring type, or null; unset for types that are no components.
    void* (*fromComponent)(Component& component) = nullptr;
    MethodMeta meta;
};

enum class TypeKind {
    Record,     // plain values nested in other types (and bases of other types)
    Asset,      // a JSON asset file of its own
    Component,  // attached to scene objects by templates
};

// The reflected description of one component, asset or record type: its fields in order,
// how to make one, and its declared base.
class TypeInfo {
public:
    TypeInfo(std::type_index cppType, std::string name)
        : m_cppType(cppType), m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    TypeKind Kind() const { return m_kind; }
    std::type_index CppType() const { return m_cppType; }
    const std::vector<FieldInfo>& Fields() const { return m_fields; }
    const FieldInfo* FindField(std::string_view name) const;
    int FieldIndex(std::string_view name) const;
    const TypeInfo* Base() const { return m_base; }
    // Methods declared by this type; FindMethod also looks at the declared bases, nearest first.
    const std::vector<MethodInfo>& Methods() const { return m_methods; }
    const MethodInfo* FindMethod(std::string_view name) const;
    // Of that name, taking the given parameters (typeid(void(Args...))) or none.
    const MethodInfo* FindMethod(std::string_view name, std::type_index signature) const;
    // The component as a value of this type; null when it is not one or this is no component type.
    void* CastComponent(Component& component) const {
        return m_castComponent ? m_castComponent(component) : nullptr;
    }
    bool CanCreate() const { return static_cast<bool>(m_make); }
    // Components of which one file (a scene, a template with what it nests) holds at most one:
    // managers that a second copy would only fight (T::kOnePerFile).
    bool OnePerFile() const { return m_onePerFile; }

    // Walks the declared bases; null when the object is not a `target`.
    void* Upcast(void* object, std::type_index target) const;
    bool IsA(std::type_index target) const;

    // A new value of this type with its construction defaults.
    std::shared_ptr<void> Create() const { return m_make ? m_make() : nullptr; }
    // Components only.
    std::unique_ptr<Component> CreateComponent() const;

    // The fields of a freshly made value, as JSON.
    Json Defaults() const;
    bool HoldsReferences() const;

    // Fields present in `in` overwrite the object's; missing ones stay as they are.
    void ReadFields(void* object, const Json& in, LoadContext& context) const;
    void WriteFields(const void* object, Json& out, SaveContext& context) const;
    void CopyFields(void* destination, const void* source) const;
    void RemapFields(void* object, const CloneContext& context) const;

private:
    friend class TypeRegistry;
    friend struct detail::TypeInfoEditor;

    std::type_index m_cppType;
    std::string m_name;
    TypeKind m_kind = TypeKind::Record;
    bool m_registered = false;  // given a name and kind by a Register call
    bool m_described = false;
    bool m_onePerFile = false;
    std::vector<FieldInfo> m_fields;
    std::vector<MethodInfo> m_methods;
    void* (*m_castComponent)(Component&) = nullptr;
    std::function<void(const void*, LoadContext&)> m_readCheck;  // run after the fields are read
    const TypeInfo* m_base = nullptr;
    void* (*m_upcast)(void*) = nullptr;
    std::function<std::shared_ptr<void>()> m_make;
    std::function<std::unique_ptr<Component>()> m_makeComponent;
    mutable int m_holdsReferences = -1;  // -1 unknown, -2 being computed
};

// Every reflected type and enumeration of the process, by C++ type and by name.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    const EnumInfo* FindEnum(std::string_view name) const;
    std::vector<const TypeInfo*> Types() const;

    // Used by TypeBuilder and the Register functions.
    TypeInfo& Slot(std::type_index type, std::string_view fallbackName);
    void Name(TypeInfo& info, std::string name, TypeKind kind);
    void AddEnum(std::type_index type, EnumInfo info);

private:
    std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> m_types;
    std::unordered_map<std::string, TypeInfo*> m_byName;
    std::unordered_map<std::type_index, EnumInfo> m_enums;
};

}  // namespace engine
