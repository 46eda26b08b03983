#pragma once
#include "engine/data/Json.h"
#include "engine/ui/Text.h"

#include <spdlog/fmt/fmt.h>

#include <iterator>
#include <string>
#include <string_view>

namespace Devavuzavez::Core {

// Limits of the format texts that data gives labels and clocks: the whole text, and each width
// or precision in it, so that no file can make a label of gigabytes.
constexpr size_t kMaxFormatLength = 256;
constexpr int kMaxFormatWidth = 64;

// What is wrong with a label's format ("LEVEL {0}", "{0:>3}"), empty when nothing: too long, a
// width or precision above kMaxFormatWidth, or one taken from the value ("{0:{0}}"). A format
// that fmt cannot read at all is no fault here: the label shows it as typed.
std::string CheckLabelFormat(std::string_view format);
// The same for a clock's composite format ("{0:0}:{1:00}", "{0,5:0.0}").
std::string CheckClockFormat(std::string_view format);
// Field rules for the two (a value that is no text is the field reader's to report).
std::string LabelFormatRule(const engine::Json& value);
std::string ClockFormatRule(const engine::Json& value);

// Shows a composite format ("Level {0}", "{0}%") filled with one value in a label. The text is
// built in a stack buffer, so a label counting every frame allocates nothing. A format that
// does not parse is shown as typed.
template <class T>
void SetFormattedText(engine::ui::Text* label, std::string_view format, const T& value) {
    if (!label) {
        return;
    }
    fmt::memory_buffer buffer;
    if (!CheckLabelFormat(format).empty()) {
        label->SetText(format);  // beyond the limits: as typed, like a format fmt cannot read
        return;
    }
    try {
        fmt::format_to(std::back_inserter(buffer), fmt::runtime(format), value);
    } catch (const fmt::format_error&) {
        buffer.clear();
        buffer.append(format.data(), format.data() + format.size());
    }
    label->SetText(std::string_view(buffer.data(), buffer.size()));
}

}  // namespace Devavuzavez::Core
