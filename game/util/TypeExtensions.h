#pragma once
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
};

}  // namespace Devavuzavez::Assistance
