#pragma once
// Two kinds of fields that a plain member pointer cannot describe:
//
// - Property fields, read and written through the object itself, for state a class keeps
//   behind accessors (a renderer's shared material):
//
//     struct MaterialProperty {
//         static constexpr const char* kName = "material";
//         static void Read(Renderer& owner, const Json& in, LoadContext& context);
//         static void Write(const Renderer& owner, Json& out);
//         static void Assign(Renderer& destination, const Renderer& source);
//     };
//     engine::AddPropertyField<MeshRenderer, MaterialProperty>(type, "material");
//
// - Shared asset fields: a std::shared_ptr<A> (or shared_ptr<const A>) member that names an
//   asset file, for classes that hold their assets as plain shared pointers:
//
//     engine::AddSharedAssetField(type, "JumpSettings", &VadivurarUrarerSettings::JumpSettings);
//
//   The file's asset is shared, never copied; saving writes the path it was loaded from.
#include "engine/data/TypeBuilder.h"
#include "engine/data/ValueCodecs.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace engine {

namespace detail {

class SelfAccess final : public FieldAccess {
public:
    void* Address(void* owner) const override { return owner; }
};

// The path an asset was loaded from, for saving; empty when unknown.
void RememberAssetPath(const std::shared_ptr<const void>& asset, const std::string& path);
std::string AssetPathOf(const void* asset);

}  // namespace detail

template <class T, class Property>
FieldBuilder AddPropertyField(TypeBuilder<T>& type, std::string name) {
    static const ValueType valueType = [] {
        ValueType t;
        t.kind = ValueKind::String;
        t.name = Property::kName;
        t.read = [](void* owner, const Json& in, LoadContext& context) {
            Property::Read(*static_cast<T*>(owner), in, context);
        };
        t.write = [](const void* owner, Json& out, SaveContext&) {
            Property::Write(*static_cast<const T*>(owner), out);
        };
        t.assign = [](void* destination, const void* source) {
            Property::Assign(*static_cast<T*>(destination), *static_cast<const T*>(source));
        };
        return t;
    }();
    const size_t index = detail::AddField(type.Info(), std::move(name), valueType,
                                          std::make_shared<detail::SelfAccess>());
    return FieldBuilder(type.Info(), index);
}

template <class P>
const ValueType& SharedAssetType() {
    using A = std::remove_const_t<typename P::element_type>;
    static const ValueType valueType = [] {
        ValueType t;
        t.kind = ValueKind::Asset;
        t.name = "asset";
        t.read = [](void* value, const Json& in, LoadContext& context) {
            std::string path;
            std::shared_ptr<const void> asset;
            if (!detail::ReadAssetReference(in, context, typeid(A), path, asset)) {
                return;
            }
            detail::RememberAssetPath(asset, path);
            *static_cast<P*>(value) =
                std::const_pointer_cast<A>(std::static_pointer_cast<const A>(std::move(asset)));
        };
        t.write = [](const void* value, Json& out, SaveContext&) {
            const P& pointer = *static_cast<const P*>(value);
            detail::WritePath(pointer ? detail::AssetPathOf(pointer.get()) : std::string(), out);
        };
        t.assign = &detail::Assign<P>;
        return t;
    }();
    return valueType;
}

template <class T, class C, class A>
FieldBuilder AddSharedAssetField(TypeBuilder<T>& type, std::string name,
                                 std::shared_ptr<A> C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
    using P = std::shared_ptr<A>;
    std::shared_ptr<const FieldAccess> access;
    if constexpr (std::is_same_v<C, T>) {
        access = std::make_shared<detail::MemberAccess<C, P>>(member);
    } else {
        access = std::make_shared<detail::DerivedMemberAccess<T, C, P>>(member);
    }
    const size_t index =
        detail::AddField(type.Info(), std::move(name), SharedAssetType<P>(), std::move(access));
    return FieldBuilder(type.Info(), index);
}

}  // namespace engine
