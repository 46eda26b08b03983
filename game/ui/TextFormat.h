#pragma once
#include "engine/ui/Text.h"

#include <spdlog/fmt/fmt.h>

#include <iterator>
#include <string_view>

namespace Devavuzavez::Core {

// Shows a composite format ("Level {0}", "{0}%") filled with one value in a label. The text is
// built in a stack buffer, so a label counting every frame allocates nothing. A format that
// does not parse is shown as typed.
template <class T>
void SetFormattedText(engine::ui::Text* label, std::string_view format, const T& value) {
    if (!label) {
        return;
    }
    fmt::memory_buffer buffer;
    try {
        fmt::format_to(std::back_inserter(buffer), fmt::runtime(format), value);
    } catch (const fmt::format_error&) {
        buffer.clear();
        buffer.append(format.data(), format.data() + format.size());
    }
    label->SetText(std::string_view(buffer.data(), buffer.size()));
}

}  // namespace Devavuzavez::Core
