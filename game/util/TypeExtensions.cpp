#include "game/util/TypeExtensions.h"

namespace Devavuzavez::Assistance {

const std::vector<std::string> TypeExtensions::PATH_FIELD_NAMES_EXCEPTIONS_SUBSRTINGS{"Array",
                                                                                      "data["};

bool TypeExtensions::IsException(std::string_view fieldName) {
    for (const std::string& prefix : PATH_FIELD_NAMES_EXCEPTIONS_SUBSRTINGS) {
        if (fieldName.substr(0, prefix.size()) == prefix) {
            return true;
        }
    }
    return false;
}

}  // namespace Devavuzavez::Assistance
