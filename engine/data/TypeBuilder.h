#pragma once
#include "engine/core/Component.h"
#include "engine/data/TypeInfo.h"
#include "engine/data/ValueCodecs.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace engine {

template <class T>
class TypeBuilder;

// A type describes itself with a static member, next to its fields:
//   static void Describe(engine::TypeBuilder<JumpSettings>& type);
template <class T>
concept Describable = requires(TypeBuilder<T>& builder) {
    T::Describe(builder);
};

// Annotates the field just added (see FieldMeta); every call returns the builder again.
class FieldBuilder {
public:
    FieldBuilder(TypeInfo& info, size_t index) : m_info(&info), m_index(index) {}

    FieldBuilder& Min(float value) { return SetMin(value, false); }
    FieldBuilder& Min(double value) { return SetMin(value, false); }
    FieldBuilder& Min(int value) { return SetMin(value, true); }
    FieldBuilder& Max(float value) { return SetMax(value, false); }
    FieldBuilder& Max(double value) { return SetMax(value, false); }
    FieldBuilder& Max(int value) { return SetMax(value, true); }
    FieldBuilder& Range(float min, float max);
    FieldBuilder& Range(int min, int max);
    // A rule the value read from a file must keep (see FieldMeta::rule).
    FieldBuilder& Rule(std::string (*rule)(const Json& value));
    FieldBuilder& Header(std::string text);
    FieldBuilder& Tooltip(std::string text);
    FieldBuilder& HideInInspector();
    FieldBuilder& HideInDerivedInspector();
    FieldBuilder& HideInInspectorEditorMode();
    FieldBuilder& HideInInspectorPlayMode();
    FieldBuilder& HideInInspectorIf(std::string conditionFieldName);
    FieldBuilder& Immutable();
    FieldBuilder& ReorderableList();
    FieldBuilder& HelpBox(std::string message, FieldMeta::HelpBoxType type, bool wide = false);
    FieldBuilder& Debug(FieldMeta::DebugType type, int depth);
    FieldBuilder& DebugCollection(FieldMeta::DebugType type);
    FieldBuilder& Expose(FieldMeta::ExposeMode mode, bool drawMain = true);
    // Whether the field's main control is drawn as well as what its annotations draw. The
    // hiding and debug annotations and Expose turn it on; limits, help boxes, read-only and
    // reorderable lists leave it off unless it is given.
    FieldBuilder& DrawMain(bool drawMain = true);
    FieldBuilder& Attribute(const std::string& name, Json value = true);
    // Reads and writes a glm::vec4 (or a list of them) as an RGBA colour.
    FieldBuilder& AsColor();
    // Reads and writes an enumeration as its number rather than its value's name.
    FieldBuilder& AsNumber();

    FieldMeta& Meta();

private:
    FieldBuilder& SetMin(double value, bool isInteger);
    FieldBuilder& SetMax(double value, bool isInteger);
    FieldInfo& Field();

    TypeInfo* m_info;
    size_t m_index;
};

// Annotates the method just added; every call returns the builder again.
class MethodBuilder {
public:
    MethodBuilder(TypeInfo& info, size_t index) : m_info(&info), m_index(index) {}

    // A button that runs the method, 20 units high unless given.
    MethodBuilder& Button() { return Button(20.0f); }
    MethodBuilder& Button(float height);
    MethodBuilder& Button(std::string labelText);
    MethodBuilder& Button(const char* labelText) { return Button(std::string(labelText)); }
    MethodBuilder& Attribute(const std::string& name, Json value = true);

    MethodInfo& Method();

private:
    TypeInfo* m_info;
    size_t m_index;
};

namespace detail {

template <class C, class M>
class MemberAccess final : public FieldAccess {
public:
    explicit MemberAccess(M C::*member) : m_member(member) {}
    void* Address(void* owner) const override { return &(static_cast<C*>(owner)->*m_member); }

private:
    M C::*m_member;
};

template <class T, class C, class M>
class DerivedMemberAccess final : public FieldAccess {
public:
    explicit DerivedMemberAccess(M C::*member) : m_member(member) {}
    void* Address(void* owner) const override {
        C& base = *static_cast<T*>(owner);
        return &(base.*m_member);
    }

private:
    M C::*m_member;
};

// A base's field reached from a derived object.
class InheritedAccess final : public FieldAccess {
public:
    InheritedAccess(void* (*upcast)(void*), std::shared_ptr<const FieldAccess> inner)
        : m_upcast(upcast), m_inner(std::move(inner)) {}
    void* Address(void* owner) const override { return m_inner->Address(m_upcast(owner)); }

private:
    void* (*m_upcast)(void*);
    std::shared_ptr<const FieldAccess> m_inner;
};

size_t AddField(TypeInfo& info, std::string name, const ValueType& type,
                std::shared_ptr<const FieldAccess> access);
size_t AddMethod(TypeInfo& info, MethodInfo method);
void SetComponentCast(TypeInfo& info, void* (*cast)(Component&));
void SetReadCheck(TypeInfo& info, std::function<void(const void*, LoadContext&)> check);
void InheritFields(TypeInfo& info, const TypeInfo& base, void* (*upcast)(void*));
bool BeginDescribe(TypeInfo& info);  // false when already described
void EndDescribe(TypeInfo& info);
void SetFactories(TypeInfo& info, std::function<std::shared_ptr<void>()> make,
                  std::function<std::unique_ptr<Component>()> makeComponent);
void SetOnePerFile(TypeInfo& info);

template <class T>
void PrepareFactories(TypeInfo& info) {
    std::function<std::shared_ptr<void>()> make;
    std::function<std::unique_ptr<Component>()> makeComponent;
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        make = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        if constexpr (std::is_base_of_v<Component, T>) {
            makeComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        }
    }
    SetFactories(info, std::move(make), std::move(makeComponent));
    if constexpr (std::is_base_of_v<Component, T>) {
        SetComponentCast(
            info, [](Component& component) -> void* { return dynamic_cast<T*>(&component); });
    }
    if constexpr (requires { T::kOnePerFile; }) {
        if (T::kOnePerFile) {
            SetOnePerFile(info);
        }
    }
}

template <class T, class F>
TypeInfo& Describe(F&& describe) {
    TypeInfo& info = TypeRegistry::Global().Slot(typeid(T), typeid(T).name());
    if (BeginDescribe(info)) {
        PrepareFactories<T>(info);
        TypeBuilder<T> builder(info);
        describe(builder);
        EndDescribe(info);
    }
    return info;
}

template <class T>
TypeInfo& DescribeWithMember() {
    return Describe<T>([](TypeBuilder<T>& builder) { T::Describe(builder); });
}

}  // namespace detail

// Declares the fields of T, in the order they are read and written.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(&info) {}

    // A field of T (or of one of its bases). Its default is what a new T holds.
    template <class C, class M>
    FieldBuilder Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
        std::shared_ptr<const FieldAccess> access;
        if constexpr (std::is_same_v<C, T>) {
            access = std::make_shared<detail::MemberAccess<C, M>>(member);
        } else {
            access = std::make_shared<detail::DerivedMemberAccess<T, C, M>>(member);
        }
        const size_t index =
            detail::AddField(*m_info, std::move(name), ValueTypeOf<M>(), std::move(access));
        return FieldBuilder(*m_info, index);
    }

    // A method that scenes can call by name (an event wired in scene data, a tool's button).
    template <class C, class... A>
    MethodBuilder Method(std::string name, void (C::*method)(A...)) {
        static_assert(std::is_base_of_v<C, T>, "the method belongs to another type");
        using Packed = std::tuple<const std::remove_cvref_t<A>&...>;
        MethodInfo info;
        info.name = std::move(name);
        info.signature = typeid(void(std::remove_cvref_t<A>...));
        info.parameterCount = sizeof...(A);
        info.invoke = [method](void* object, [[maybe_unused]] const void* arguments) {
            C& self = *static_cast<T*>(object);
            if constexpr (sizeof...(A) == 0) {
                (self.*method)();
            } else {
                std::apply([&](const auto&... values) { (self.*method)(values...); },
                           *static_cast<const Packed*>(arguments));
            }
        };
        if constexpr (std::is_base_of_v<Component, T>) {
            info.fromComponent = [](Component& component) -> void* {
                return dynamic_cast<T*>(&component);
            };
        }
        const size_t index = detail::AddMethod(*m_info, std::move(info));
        return MethodBuilder(*m_info, index);
    }

    // Runs once the fields of a value were read from a file, to report what no single field
    // can tell (context.Error names the file and the value's place).
    TypeBuilder& CheckAfterRead(void (*check)(const T& value, LoadContext& context)) {
        detail::SetReadCheck(*m_info, [check](const void* value, LoadContext& context) {
            check(*static_cast<const T*>(value), context);
        });
        return *this;
    }

    // Takes over the fields of a base class (when it is described: describe or register bases
    // first), and lets references to the base accept T: an AssetRef<B> field takes a T asset.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base of this type");
        const TypeInfo* described = FindType<B>();
        const TypeInfo& base =
            described ? *described : TypeRegistry::Global().Slot(typeid(B), typeid(B).name());
        detail::InheritFields(*m_info, base, [](void* object) -> void* {
            return static_cast<B*>(static_cast<T*>(object));
        });
        return *this;
    }

    TypeInfo& Info() { return *m_info; }

private:
    TypeInfo* m_info;
};

template <class T>
const TypeInfo* FindType() {
    if constexpr (Describable<T>) {
        static const TypeInfo* const info = &detail::DescribeWithMember<T>();
        return info;
    } else {
        // Registered with a describe function, perhaps later than this first use.
        static const TypeInfo* cached = nullptr;
        if (!cached) {
            cached = TypeRegistry::Global().Find(std::type_index(typeid(T)));
        }
        return cached;
    }
}

namespace detail {
template <class T, class F>
const TypeInfo& Register(std::string name, TypeKind kind, F&& describe) {
    TypeInfo& info = Describe<T>(std::forward<F>(describe));
    TypeRegistry::Global().Name(info, std::move(name), kind);
    return info;
}
template <class T>
auto MemberDescribe() {
    static_assert(
        Describable<T>,
        "give the type a static Describe(engine::TypeBuilder<T>&) or pass a describe function");
    return [](TypeBuilder<T>& builder) { T::Describe(builder); };
}
}  // namespace detail

// Registration under the name that files use in "type". Call once at start-up (registering
// the same type again under the same name is harmless); a describe function may stand in for
// a static Describe member.
template <class T>
const TypeInfo& RegisterAsset(std::string name) {
    return detail::Register<T>(std::move(name), TypeKind::Asset, detail::MemberDescribe<T>());
}
template <class T, class F>
const TypeInfo& RegisterAsset(std::string name, F&& describe) {
    return detail::Register<T>(std::move(name), TypeKind::Asset, std::forward<F>(describe));
}
template <class T>
const TypeInfo& RegisterComponent(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return detail::Register<T>(std::move(name), TypeKind::Component, detail::MemberDescribe<T>());
}
template <class T, class F>
const TypeInfo& RegisterComponent(std::string name, F&& describe) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    return detail::Register<T>(std::move(name), TypeKind::Component, std::forward<F>(describe));
}
template <class T>
const TypeInfo& RegisterRecord(std::string name) {
    return detail::Register<T>(std::move(name), TypeKind::Record, detail::MemberDescribe<T>());
}
template <class T, class F>
const TypeInfo& RegisterRecord(std::string name, F&& describe) {
    return detail::Register<T>(std::move(name), TypeKind::Record, std::forward<F>(describe));
}

// Enumerations are written by value name.
template <class E>
void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E>);
    EnumInfo info;
    info.name = std::move(name);
    for (const auto& [valueName, value] : values) {
        info.values.emplace_back(valueName, static_cast<int64_t>(value));
    }
    TypeRegistry::Global().AddEnum(typeid(E), std::move(info));
}

}  // namespace engine
