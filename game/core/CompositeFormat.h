#pragma once
#include <spdlog/fmt/fmt.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace Devavuzavez::Core {

// Composite formatting of numbers as the settings' format texts are written:
// "{0:0}:{1:00}", "{0:0.0} s", "{1,5:#.##}". An item is {index[,width][:pattern]}; "{{" and
// "}}" give braces. A pattern uses '0' (a digit always shown), '#' (a digit when needed),
// '.', ',' (thousands), '%', quoted literals, or F<n>/N<n>/D<n>; rounding is half away from
// zero. A broken item is copied as it stands. Appends to out; allocates nothing for short
// texts, so a label can be refreshed every frame.
void AppendComposite(fmt::memory_buffer& out, std::string_view format,
                     std::initializer_list<float> args);

// A width of an item beyond maxWidth either way ("{0,9999}"), described; empty when there is
// none. Broken items are copied as they stand and are no fault.
std::string CompositeFormatFault(std::string_view format, int maxWidth);

}  // namespace Devavuzavez::Core
