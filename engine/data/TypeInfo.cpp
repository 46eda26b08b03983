/*
 * Keeps the process-wide descriptions of reflected C++ types and uses them to read, write, copy
 * and remap their values field by field. A description starts as a bare slot in the registry, is
 * filled through the detail functions and the chained builders, and gets its public name and kind
 * from TypeRegistry::Name. After that the field loops drive everything: each FieldInfo supplies an
 * address inside the object, and its ValueType supplies the function that handles the value there.
 * Records and lists nest, so these walks recurse through ValueType and TypeInfo in turn. Factories
 * must be set before a component type is named, and a base must have all its fields before another
 * type inherits them.
 */
#include "engine/data/TypeInfo.h"

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/data/TypeBuilder.h"
#include "engine/data/ValueCodecs.h"

#include <spdlog/fmt/fmt.h>

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

// Turns a mangled type name into a readable one, and falls back to the name as given when the ABI
// call reports failure.
std::string Demangle(const char* name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : name;
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // the string. On failure the pointer is null, which free accepts.
    std::free(demangled);
    return result;
}

// A number outside a field's declared limits, described for the report; empty when it is
// inside them (or no number: the field's reader reports what is not one).
std::string OutsideLimits(const FieldMeta& meta, const Json& number) {
    if (!number.is_number() || (!meta.min && !meta.max)) {
        return {};
    }
    const double value = number.get<double>();
    // A limit is held as a double, so one declared as an integer is cast back to print as a whole
    // number.
    const auto show = [](const FieldMeta::Limit& limit) {
        return limit.isInteger ? fmt::format("{}", static_cast<long long>(limit.value))
                               : fmt::format("{}", limit.value);
    };
    // Written as a negated comparison so that NaN, for which each comparison is false, counts as
    // outside. Both limits are inclusive: a value equal to one passes.
    const bool below = meta.min && !(value >= meta.min->value);
    const bool above = meta.max && !(value <= meta.max->value);
    if (!below && !above) {
        return {};
    }
    // An integer is printed from the JSON itself, because a double cannot hold each 64-bit
    // integer: 9007199254740993 would come out as 9007199254740992.
    const std::string given = number.is_number_float() ? fmt::format("{}", value) : number.dump();
    // With both limits set the text names the whole range, whichever side was crossed: 12 against
    // 0 to 10 gives "12 is outside the range 0 to 10". With a minimum of 0 alone, -1 gives "-1 is
    // below the minimum 0".
    if (meta.min && meta.max) {
        return fmt::format("{} is outside the range {} to {}", given, show(*meta.min),
                           show(*meta.max));
    }
    return below ? fmt::format("{} is below the minimum {}", given, show(*meta.min))
                 : fmt::format("{} is above the maximum {}", given, show(*meta.max));
}

// The limits of a field hold for its number, for each component of a vector and for each
// element of a list of these; each value outside them is a fault at its own place.
void CheckLimits(const FieldMeta& meta, const ValueType& type, const Json& in,
                 LoadContext& context) {
    switch (type.kind) {
        case ValueKind::Int:
        case ValueKind::Float:
        case ValueKind::Double:
        case ValueKind::Enum: {
            if (type.kind == ValueKind::Enum && !in.is_number()) {
                return;
            }
            const std::string fault = OutsideLimits(meta, in);
            if (!fault.empty()) {
                context.Error(fault);
            }
            return;
        }
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Vec4:
            if (in.is_array()) {
                for (size_t i = 0; i < in.size(); ++i) {
                    const std::string fault = OutsideLimits(meta, in[i]);
                    if (!fault.empty()) {
                        // The path is extended only for a component that has a fault, so the
                        // report points at that component and not at the whole vector.
                        context.Path().PushElement(i);
                        context.Error(fault);
                        context.Path().Pop();
                    }
                }
            }
            return;
        case ValueKind::List:
            if (in.is_array() && type.element) {
                for (size_t i = 0; i < in.size(); ++i) {
                    // The index goes on the path before the recursion, since the nested call
                    // reports at whatever place the path then shows. In a list of vec3, a bad y in
                    // the third element is reported under index 2, then index 1.
                    context.Path().PushElement(i);
                    CheckLimits(meta, *type.element, in[i], context);
                    context.Path().Pop();
                }
            }
            return;
        default:
            return;
    }
}

}  // namespace

// Returns the first name declared with that value, so when two names share a number the earlier
// one is used. The pointer leads into the values list and holds only as long as that list is
// unchanged; null means no name has the value.
const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& [name, number] : values) {
        if (number == value) {
            return &name;
        }
    }
    return nullptr;
}

const int64_t* EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& [valueName, number] : values) {
        if (valueName == name) {
            return &number;
        }
    }
    return nullptr;
}

std::string EnumInfo::List() const {
    std::string list;
    for (size_t i = 0; i < values.size(); ++i) {
        list += (i == 0 ? "" : ", ") + values[i].first;
    }
    return list;
}

// Recurses through list elements and into records, where TypeInfo::HoldsReferences asks the fields
// in turn. The record is looked up through a function at the time of the call, so a type may
// mention itself.
bool ValueType::HoldsReferences() const {
    switch (kind) {
        case ValueKind::Reference:
            return true;
        case ValueKind::List:
            return element && element->HoldsReferences();
        case ValueKind::Record: {
            const TypeInfo* info = record ? record() : nullptr;
            return info && info->HoldsReferences();
        }
        default:
            return false;
    }
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    const int index = FieldIndex(name);
    return index < 0 ? nullptr : &m_fields[static_cast<size_t>(index)];
}

// A linear search in declaration order, giving -1 for an unknown name. The same index identifies
// the field on the context path in ReadFields and WriteFields. Inherited fields are found too,
// because InheritFields copies them into this list.
int TypeInfo::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Climbs from this type to its bases, so a method declared nearer hides a base method of the same
// name. The invoke function of the result expects an object of the type that declared it, which
// may be a base of this one.
const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* info = this; info; info = info->m_base) {
        for (const MethodInfo& method : info->m_methods) {
            if (method.name == name) {
                return &method;
            }
        }
    }
    return nullptr;
}

// Takes the first method of that name that has either the exact signature or no parameters, and
// does not prefer one over the other. Asked for an int parameter, it returns a parameterless
// method of the derived type even if the base declares one taking an int.
const MethodInfo* TypeInfo::FindMethod(std::string_view name, std::type_index signature) const {
    for (const TypeInfo* info = this; info; info = info->m_base) {
        for (const MethodInfo& method : info->m_methods) {
            if (method.name == name &&
                (method.signature == signature || method.parameterCount == 0)) {
                return &method;
            }
        }
    }
    return nullptr;
}

// Converts the pointer one base at a time with the stored cast functions, because a base part need
// not start at the same address as the whole object. The object must really be of this type; IsA
// answers the same question without one.
void* TypeInfo::Upcast(void* object, std::type_index target) const {
    if (m_cppType == target) {
        return object;
    }
    if (m_base && m_upcast) {
        return m_base->Upcast(m_upcast(object), target);
    }
    return nullptr;
}

bool TypeInfo::IsA(std::type_index target) const {
    for (const TypeInfo* info = this; info; info = info->m_base) {
        if (info->m_cppType == target) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    return m_makeComponent ? m_makeComponent() : nullptr;
}

// Makes a temporary value and writes its fields, so the defaults are those the constructor sets. A
// type without a factory gives an empty object.
Json TypeInfo::Defaults() const {
    Json out = Json::object();
    std::shared_ptr<void> object = Create();
    if (object) {
        DataReport report;
        SaveContext context(m_name, report);
        WriteFields(object.get(), out, context);
    }
    return out;
}

// Computed once and cached: -1 is unknown, 0 and 1 are final answers. Since the answer is not
// recomputed, ask only when all fields of the type have been added.
bool TypeInfo::HoldsReferences() const {
    if (m_holdsReferences >= 0) {
        return m_holdsReferences == 1;
    }
    if (m_holdsReferences == -2) {
        return false;  // a type nested in itself adds nothing new
    }
    // Set before the loop, so that a record holding a list of itself ends the recursion instead of
    // looping forever.
    m_holdsReferences = -2;
    bool holds = false;
    for (const FieldInfo& field : m_fields) {
        if (field.type->HoldsReferences()) {
            holds = true;
            break;
        }
    }
    m_holdsReferences = holds ? 1 : 0;
    return holds;
}

// Driven by the keys of the JSON and not by the field list, which is why absent fields keep their
// values and unknown keys can be reported. A fault in one field does not stop the others.
void TypeInfo::ReadFields(void* object, const Json& in, LoadContext& context) const {
    if (!in.is_object()) {
        context.Error(fmt::format("expected an object with the fields of {}", m_name));
        return;
    }
    // Leave is called only after an Enter that returned true, so a refused Enter returns at once.
    // Any return added further down must call Leave first.
    if (!context.Enter()) {
        return;
    }
    for (auto it = in.begin(); it != in.end(); ++it) {
        const std::string& key = it.key();
        const int index = FieldIndex(key);
        if (index < 0) {
            // An unknown key has no field index, so it goes on the path as a plain key. The loop
            // then carries on, so a single load reports each unknown key.
            context.Path().PushKey(key);
            context.Error(fmt::format("unknown field '{}' of {}", key, m_name));
            context.Path().Pop();
            continue;
        }
        const FieldInfo& field = m_fields[static_cast<size_t>(index)];
        context.Path().PushField(key, static_cast<size_t>(index));
        // Limits and rule look at the raw JSON before the reader converts it. A fault from either
        // is reported but the value is still read, so one field can yield several reports, all at
        // the same place.
        if (field.meta.min || field.meta.max) {
            CheckLimits(field.meta, *field.type, it.value(), context);
        }
        if (field.meta.rule) {
            const std::string fault = field.meta.rule(it.value());
            if (!fault.empty()) {
                context.Error(fault);
            }
        }
        field.type->read(field.Address(object), it.value(), context);
        context.Path().Pop();
    }
    // Runs once all given keys have been handled, so it can compare fields with each other. It
    // also runs when some of them had faults, so it must cope with values that were not read; the
    // path is back at the object by then.
    if (m_readCheck) {
        m_readCheck(object, context);
    }
    context.Leave();
}

// Replaces whatever `out` held and writes each field, including those that still have their
// default value.
void TypeInfo::WriteFields(const void* object, Json& out, SaveContext& context) const {
    out = Json::object();
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const FieldInfo& field = m_fields[i];
        Json value;
        context.Path().PushField(field.name, i);
        field.type->write(field.Address(object), value, context);
        context.Path().Pop();
        out[field.name] = std::move(value);
    }
}

// Both pointers must be to objects of exactly this described type, as the same field access is
// applied to each. References are not redirected here; that is the work of RemapFields.
void TypeInfo::CopyFields(void* destination, const void* source) const {
    for (const FieldInfo& field : m_fields) {
        field.type->assign(field.Address(destination), field.Address(source));
    }
}

namespace {

// Reaches the references inside one value and remaps them in place: directly, element by element
// for a list, or through RemapFields for a record.
void RemapValue(const ValueType& type, void* value, const CloneContext& context) {
    switch (type.kind) {
        case ValueKind::Reference:
            type.remap(value, context);
            break;
        case ValueKind::List:
            // `at` is null for lists of bools, whose elements have no address of their own. Asking
            // the element type first saves walking long lists of plain values.
            if (type.at && type.element->HoldsReferences()) {
                const size_t count = type.size(value);
                for (size_t i = 0; i < count; ++i) {
                    RemapValue(*type.element, type.at(value, i), context);
                }
            }
            break;
        case ValueKind::Record:
            if (const TypeInfo* info = type.record()) {
                info->RemapFields(value, context);
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Goes only into fields whose type can hold references, so a type without them costs a single
// cached check.
void TypeInfo::RemapFields(void* object, const CloneContext& context) const {
    if (!HoldsReferences()) {
        return;
    }
    for (const FieldInfo& field : m_fields) {
        if (field.type->HoldsReferences()) {
            RemapValue(*field.type, field.Address(object), context);
        }
    }
}

// A local static is built on first use, so types can register from static initializers in any
// file, whatever order those run in.
TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = m_byName.find(std::string(name));
    return found == m_byName.end() ? nullptr : found->second;
}

// A slot may exist merely because something asked for it. It counts as found only once it has been
// described or registered, so callers don't get an empty TypeInfo.
const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto found = m_types.find(type);
    if (found == m_types.end() || !(found->second->m_described || found->second->m_registered)) {
        return nullptr;
    }
    return found->second.get();
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
    auto found = m_enums.find(type);
    return found == m_enums.end() ? nullptr : &found->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
    for (const auto& [type, info] : m_enums) {
        if (info.name == name) {
            return &info;
        }
    }
    return nullptr;
}

// Lists registered types only, as the name map is filled by Name alone. They are sorted because
// the order of a hash map is not stable.
std::vector<const TypeInfo*> TypeRegistry::Types() const {
    std::vector<const TypeInfo*> types;
    for (const auto& [name, info] : m_byName) {
        types.push_back(info);
    }
    std::sort(types.begin(), types.end(),
              [](const TypeInfo* a, const TypeInfo* b) { return a->Name() < b->Name(); });
    return types;
}

// Returns the one TypeInfo of a C++ type, made on first request. Each is held by its own heap
// allocation, so base links and name entries that point to it stay valid as the map grows. The
// demangled name serves until Name sets the public one.
TypeInfo& TypeRegistry::Slot(std::type_index type, std::string_view fallbackName) {
    auto found = m_types.find(type);
    if (found != m_types.end()) {
        return *found->second;
    }
    auto info = std::make_unique<TypeInfo>(type, Demangle(std::string(fallbackName).c_str()));
    TypeInfo& ref = *info;
    m_types.emplace(type, std::move(info));
    return ref;
}

// Checks everything before changing anything, so a call that throws leaves the type as it was.
void TypeRegistry::Name(TypeInfo& info, std::string name, TypeKind kind) {
    if (name.empty()) {
        throw Argument("a registered type needs a name");
    }
    if (name == "Template" || name == "Scene") {
        throw Argument("'" + name + "' names template and scene files; pick another type name");
    }
    // Registering again with the same name and kind does nothing; a different name or kind throws.
    if (info.m_registered) {
        if (info.m_name != name || info.m_kind != kind) {
            throw Argument("type '" + info.m_name + "' is already registered");
        }
        return;
    }
    auto taken = m_byName.find(name);
    if (taken != m_byName.end() && taken->second != &info) {
        throw Argument("another type is already registered as '" + name + "'");
    }
    // The component factory is tested here, so SetFactories has to come before Name for a
    // component type.
    if (kind == TypeKind::Component && !info.m_makeComponent) {
        throw Argument("component type '" + name +
                       "' cannot be created (abstract, or no default constructor)");
    }
    info.m_name = std::move(name);
    info.m_kind = kind;
    info.m_registered = true;
    m_byName[info.m_name] = &info;
}

void TypeRegistry::AddEnum(std::type_index type, EnumInfo info) {
    m_enums[type] = std::move(info);
}

namespace detail {

// The friend through which the functions below reach the private parts of TypeInfo, which keeps
// setters out of its public interface.
struct TypeInfoEditor {
    static std::vector<FieldInfo>& Fields(TypeInfo& info) { return info.m_fields; }
    static std::vector<MethodInfo>& Methods(TypeInfo& info) { return info.m_methods; }
    static void SetCastComponent(TypeInfo& info, void* (*cast)(Component&)) {
        info.m_castComponent = cast;
    }
    static void SetReadCheck(TypeInfo& info, std::function<void(const void*, LoadContext&)> check) {
        info.m_readCheck = std::move(check);
    }
    static void SetBase(TypeInfo& info, const TypeInfo& base, void* (*upcast)(void*)) {
        info.m_base = &base;
        info.m_upcast = upcast;
    }
    static bool& Described(TypeInfo& info) { return info.m_described; }
    static void SetOnePerFile(TypeInfo& info) { info.m_onePerFile = true; }
    static void SetFactories(TypeInfo& info, std::function<std::shared_ptr<void>()> make,
                             std::function<std::unique_ptr<Component>()> makeComponent) {
        info.m_make = std::move(make);
        info.m_makeComponent = std::move(makeComponent);
    }
};

// Returns the index and not a reference, because adding further fields may move the vector's
// contents. The address of `type` is kept, so it must outlive the description. The duplicate check
// covers inherited fields already copied in.
size_t AddField(TypeInfo& info, std::string name, const ValueType& type,
                std::shared_ptr<const FieldAccess> access) {
    if (name.empty()) {
        throw Argument("a field needs a name");
    }
    if (info.FindField(name)) {
        throw Argument("field '" + name + "' of " + info.Name() + " is declared twice");
    }
    FieldInfo field;
    field.name = std::move(name);
    field.type = &type;
    field.access = std::move(access);
    auto& fields = TypeInfoEditor::Fields(info);
    fields.push_back(std::move(field));
    return fields.size() - 1;
}

size_t AddMethod(TypeInfo& info, MethodInfo method) {
    if (method.name.empty()) {
        throw Argument("a method needs a name");
    }
    auto& methods = TypeInfoEditor::Methods(info);
    for (const MethodInfo& other : methods) {
        // Overloads are allowed: only the same name with the same signature is a duplicate. A
        // method of a base with that name is not looked at, so a derived type may redeclare it.
        if (other.name == method.name && other.signature == method.signature) {
            throw Argument("method '" + method.name + "' of " + info.Name() + " is declared twice");
        }
    }
    methods.push_back(std::move(method));
    return methods.size() - 1;
}

void SetReadCheck(TypeInfo& info, std::function<void(const void*, LoadContext&)> check) {
    TypeInfoEditor::SetReadCheck(info, std::move(check));
}

void SetOnePerFile(TypeInfo& info) {
    TypeInfoEditor::SetOnePerFile(info);
}

void SetComponentCast(TypeInfo& info, void* (*cast)(Component&)) {
    TypeInfoEditor::SetCastComponent(info, cast);
}

// Copies the base's fields, annotations included, into this type, so the field loops need not know
// about bases. It is a snapshot: fields or annotations added to the base later do not appear here.
// Methods are not copied; FindMethod reaches them through the base link set at the end.
void InheritFields(TypeInfo& info, const TypeInfo& base, void* (*upcast)(void*)) {
    auto& fields = TypeInfoEditor::Fields(info);
    for (const FieldInfo& inherited : base.Fields()) {
        if (info.FindField(inherited.name)) {
            throw Argument("field '" + inherited.name + "' of " + info.Name() +
                           " is declared twice");
        }
        FieldInfo field = inherited;
        // The base's own access expects a pointer to the base, so it is wrapped with the cast that
        // turns a derived pointer into one.
        field.access = std::make_shared<InheritedAccess>(upcast, inherited.access);
        fields.push_back(std::move(field));
    }
    TypeInfoEditor::SetBase(info, base, upcast);
}

// Returns true to the first caller only, which is then the one to fill in the fields; later
// callers get false and leave the description alone.
bool BeginDescribe(TypeInfo& info) {
    bool& described = TypeInfoEditor::Described(info);
    if (described) {
        return false;
    }
    // Marked first: a type whose fields refer back to it must not describe itself twice.
    described = true;
    return true;
}

void EndDescribe(TypeInfo& /*info*/) {}

void SetFactories(TypeInfo& info, std::function<std::shared_ptr<void>()> make,
                  std::function<std::unique_ptr<Component>()> makeComponent) {
    TypeInfoEditor::SetFactories(info, std::move(make), std::move(makeComponent));
}

}  // namespace detail

// Looked up by index on each call, since a reference kept across calls would dangle once another
// method is added and the vector grows.
MethodInfo& MethodBuilder::Method() {
    return detail::TypeInfoEditor::Methods(*m_info)[m_index];
}

// Each call adds one more button. The empty label makes tools show the method's own name.
MethodBuilder& MethodBuilder::Button(float height) {
    Method().meta.buttons.push_back(MethodMeta::Button{"", height});
    return *this;
}

MethodBuilder& MethodBuilder::Button(std::string labelText) {
    Method().meta.buttons.push_back(MethodMeta::Button{std::move(labelText), 20.0f});
    return *this;
}

MethodBuilder& MethodBuilder::Attribute(const std::string& name, Json value) {
    Method().meta.extra[name] = std::move(value);
    return *this;
}

FieldInfo& FieldBuilder::Field() {
    return detail::TypeInfoEditor::Fields(*m_info)[m_index];
}

FieldMeta& FieldBuilder::Meta() {
    return Field().meta;
}

FieldBuilder& FieldBuilder::SetMin(double value, bool isInteger) {
    Meta().min = FieldMeta::Limit{value, isInteger};
    return *this;
}

FieldBuilder& FieldBuilder::SetMax(double value, bool isInteger) {
    Meta().max = FieldMeta::Limit{value, isInteger};
    return *this;
}

// The rule gets the field's whole JSON value before its type is checked, so it must accept any
// kind of JSON. It returns the text of the fault, or an empty string when the value is fine.
FieldBuilder& FieldBuilder::Rule(std::string (*rule)(const Json& value)) {
    Meta().rule = rule;
    return *this;
}

FieldBuilder& FieldBuilder::Range(float min, float max) {
    SetMin(min, false);
    SetMax(max, false);
    Meta().range = true;
    return *this;
}

// Marks the limits as integers, so reports print them whole: with Range(1, 5), a 7 gives "7 is
// outside the range 1 to 5".
FieldBuilder& FieldBuilder::Range(int min, int max) {
    SetMin(min, true);
    SetMax(max, true);
    Meta().range = true;
    return *this;
}

FieldBuilder& FieldBuilder::Header(std::string text) {
    Meta().header = std::move(text);
    return *this;
}

FieldBuilder& FieldBuilder::Tooltip(std::string text) {
    Meta().tooltip = std::move(text);
    return *this;
}

// Also switches drawMain on, as the other hiding calls do. The last call wins: DrawMain(false) has
// an effect only after this one, since the reverse order turns it on again.
FieldBuilder& FieldBuilder::HideInInspector() {
    Meta().hideInInspector = true;
    Meta().drawMain = true;
    return *this;
}

FieldBuilder& FieldBuilder::HideInDerivedInspector() {
    Meta().hideInDerivedInspector = true;
    Meta().drawMain = true;
    return *this;
}

FieldBuilder& FieldBuilder::HideInInspectorEditorMode() {
    Meta().hideInEditMode = true;
    Meta().drawMain = true;
    return *this;
}

FieldBuilder& FieldBuilder::HideInInspectorPlayMode() {
    Meta().hideInPlayMode = true;
    Meta().drawMain = true;
    return *this;
}

// Stores the name only. It is not checked against the fields of the type, so a misspelt one raises
// no error here.
FieldBuilder& FieldBuilder::HideInInspectorIf(std::string conditionFieldName) {
    Meta().hideIf = std::move(conditionFieldName);
    Meta().drawMain = true;
    return *this;
}

FieldBuilder& FieldBuilder::Immutable() {
    Meta().immutable = true;
    return *this;
}

FieldBuilder& FieldBuilder::ReorderableList() {
    Meta().reorderableList = true;
    return *this;
}

FieldBuilder& FieldBuilder::HelpBox(std::string message, FieldMeta::HelpBoxType type, bool wide) {
    Meta().helpBox = FieldMeta::HelpBox{std::move(message), type, wide};
    return *this;
}

FieldBuilder& FieldBuilder::Debug(FieldMeta::DebugType type, int depth) {
    Meta().debug = FieldMeta::Debug{type, depth};
    Meta().drawMain = true;
    return *this;
}

FieldBuilder& FieldBuilder::DebugCollection(FieldMeta::DebugType type) {
    Meta().debugCollection = type;
    return *this;
}

FieldBuilder& FieldBuilder::Expose(FieldMeta::ExposeMode mode, bool drawMain) {
    Meta().expose = mode;
    Meta().drawMain = drawMain;
    return *this;
}

FieldBuilder& FieldBuilder::DrawMain(bool drawMain) {
    Meta().drawMain = drawMain;
    return *this;
}

FieldBuilder& FieldBuilder::Attribute(const std::string& name, Json value) {
    Meta().extra[name] = std::move(value);
    return *this;
}

// Changes how this one field is read and written by pointing it at another ValueType; the C++
// member stays a glm::vec4 or a list of them. Addresses can be compared because there is one
// ValueType instance per type. A field that is already a colour is accepted unchanged.
FieldBuilder& FieldBuilder::AsColor() {
    FieldInfo& field = Field();
    if (field.type == &ValueTypeOf<glm::vec4>()) {
        field.type = &detail::ColorVec4Type();
    } else if (field.type == &ValueTypeOf<std::vector<glm::vec4>>()) {
        field.type = &detail::ColorVec4ListType();
    } else if (field.type->kind != ValueKind::Color) {
        throw Argument("field '" + field.name + "' is not a glm::vec4 and cannot be a colour");
    }
    return *this;
}

// Swaps in the number form of the enumeration for this field alone; other fields of the same
// enumeration keep theirs. A type without a number form is refused.
FieldBuilder& FieldBuilder::AsNumber() {
    FieldInfo& field = Field();
    if (!field.type->numberForm) {
        throw Argument("field '" + field.name + "' is not an enumeration");
    }
    field.type = field.type->numberForm;
    return *this;
}

}  // namespace engine
