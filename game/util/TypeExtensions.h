#pragma once
#include "engine/data/TypeInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace Devavuzavez::Assistance {

class TypeExtensions {
public:
    // The names that serialised-field paths put between a list field and its element.
    static const std::vector<std::string> PATH_FIELD_NAMES_EXCEPTIONS_SUBSRTINGS;

    // fieldName begins with one of those names.
    static bool IsException(std::string_view fieldName);

    // The field that holds the object a serialised-field path ends in, walking the reflected
    // fields of `type`: "rider.wheel.radius" gives the field "wheel" (of rider's type). Lists
    // are crossed with their two extra names ("items.Array.data[2].speed" gives "items"), and
    // a path that ends at a list's element gives the list's field. None for a path of one
    // name or a name that is no field.
    static const engine::FieldInfo* GetParentObjectFieldInfoViaPath(const engine::TypeInfo& type,
                                                                    std::string_view path);
    static const engine::FieldInfo* GetParentObjectFieldInfoViaPath(
        const engine::TypeInfo& type, const std::vector<std::string>& names);
};

}  // namespace Devavuzavez::Assistance
