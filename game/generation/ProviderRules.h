#pragma once
#include "engine/data/Json.h"

#include <string>

namespace Devavuzavez::Core {

// A provider's list of templates has at least one: with none, the first level (or piece) that
// no special covers has nothing to choose from. What is no list is the field reader's to report.
inline std::string AtLeastOneTemplate(const engine::Json& value) {
    return value.is_array() && value.empty() ? "a provider needs at least one template in its list"
                                             : std::string();
}

}  // namespace Devavuzavez::Core
