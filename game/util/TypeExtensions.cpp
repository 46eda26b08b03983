/*
 * Walks a dotted serialised-field path through reflected types to find the field that owns the
 * path's end. The string form splits the path and hands the names to the vector form, which does
 * the walk. The walk stands either on a record, where the next name is looked up, or on a list,
 * whose two extra names are skipped.
 */
#include "game/util/TypeExtensions.h"

namespace Devavuzavez::Assistance {

const std::vector<std::string> TypeExtensions::PATH_FIELD_NAMES_EXCEPTIONS_SUBSRTINGS{"Array",
                                                                                      "data["};

bool TypeExtensions::IsException(std::string_view fieldName) {
    for (const std::string& prefix : PATH_FIELD_NAMES_EXCEPTIONS_SUBSRTINGS) {
        // substr stops at the end of a shorter name, so "Arr" compares unequal to "Array" without
        // throwing; "data[12]" matches "data[".
        if (fieldName.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

const engine::FieldInfo* TypeExtensions::GetParentObjectFieldInfoViaPath(
    const engine::TypeInfo& type, std::string_view path) {
    std::vector<std::string> names;
    size_t begin = 0;
    while (true) {
        const size_t dot = path.find('.', begin);
        names.emplace_back(path.substr(begin, dot == std::string_view::npos ? dot : dot - begin));
        if (dot == std::string_view::npos) {
            break;
        }
        begin = dot + 1;
    }
    return GetParentObjectFieldInfoViaPath(type, names);
}

const engine::FieldInfo* TypeExtensions::GetParentObjectFieldInfoViaPath(
    const engine::TypeInfo& type, const std::vector<std::string>& names) {
    const engine::TypeInfo* record = &type;   // the type whose fields the next name names
    const engine::ValueType* list = nullptr;  // set instead when the walk stands on a list
    const engine::FieldInfo* found = nullptr;
    // Stops before the last name, which is not looked up; a list of one name, or none, gives null.
    for (size_t i = 0; i + 1 < names.size(); ++i) {
        if (list) {
            // "Array" and "data[n]" lead to the element; the name after them is looked up next.
            const engine::ValueType* element = list->element;
            list = nullptr;
            record = element && element->record ? element->record() : nullptr;
            if (element && element->kind == engine::ValueKind::List) {
                list = element;
            }
            // For items.Array.data[2].speed, i goes from 1 to 3, the last name, so the walk ends
            // with "items" still in found.
            i += 2;
            if (i + 1 >= names.size()) {
                break;
            }
        }
        if (!record) {
            return nullptr;
        }
        const engine::FieldInfo* field = record->FindField(names[i]);
        if (!field) {
            return nullptr;
        }
        found = field;
        if (field->type->kind == engine::ValueKind::List) {
            if (i + 3 >= names.size()) {
                return field;  // one of the path's last three names: the list holds the end
            }
            list = field->type;
            record = nullptr;
            continue;
        }
        // A field without a record type leaves null here; if another name has to be looked up, the
        // walk then gives null.
        record = field->type->record ? field->type->record() : nullptr;
    }
    return found;
}

}  // namespace Devavuzavez::Assistance
