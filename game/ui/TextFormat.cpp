/*
 * Checks format texts from data before they are used, so that a short text cannot ask for huge
 * padding. Label formats are scanned here field by field, while clock formats get the same length
 * check and then go to the composite format checker. Both report a fault as a message and success
 * as an empty string. The two rule functions wrap these checks for JSON values and pass anything
 * that is not a string.
 */
#include "game/ui/TextFormat.h"

#include "game/core/CompositeFormat.h"

#include <cctype>

namespace Devavuzavez::Core {

namespace {

// Every run of digits in a field's options (fill, width, precision) is at most the widest a
// label shows; a field whose width or precision comes from the value ("{0:{0}}") is refused.
std::string CheckFieldOptions(std::string_view options) {
    size_t i = 0;
    while (i < options.size()) {
        if (options[i] == '{' || options[i] == '}') {
            return "a width or precision taken from the value is not allowed";
        }
        if (!std::isdigit(static_cast<unsigned char>(options[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        long long number = 0;
        while (end < options.size() && std::isdigit(static_cast<unsigned char>(options[end]))) {
            // Stops growing once past the limit, so a long run of digits cannot overflow: "99999"
            // goes 9, 99 and stays at 99. The message therefore quotes the digits from the text,
            // not this number.
            number = number > kMaxFormatWidth ? number : number * 10 + (options[end] - '0');
            ++end;
        }
        if (number > kMaxFormatWidth) {
            return fmt::format("a width or precision of {} (at most {})",
                               std::string(options.substr(i, end - i)), kMaxFormatWidth);
        }
        i = end;
    }
    return {};
}

}  // namespace

std::string CheckLabelFormat(std::string_view format) {
    if (format.size() > kMaxFormatLength) {
        return fmt::format("a format of {} characters (at most {})", format.size(),
                           kMaxFormatLength);
    }
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '{') {
            continue;
        }
        // A doubled brace is an escaped literal, so both characters are skipped and no field is
        // opened.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            ++i;
            continue;
        }
        // The first closing brace ends the field even when fields are nested. For "{0:{0}}" the
        // field is "0:{0" and its options are "{0", where the inner brace is enough for
        // CheckFieldOptions to refuse it.
        const size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            return {};  // shown as typed
        }
        const std::string_view field = format.substr(i + 1, close - i - 1);
        const size_t colon = field.find(':');
        if (colon != std::string_view::npos) {
            const std::string fault = CheckFieldOptions(field.substr(colon + 1));
            if (!fault.empty()) {
                return fault;
            }
        }
        i = close;
    }
    return {};
}

std::string LabelFormatRule(const engine::Json& value) {
    return value.is_string() ? CheckLabelFormat(value.get_ref<const std::string&>())
                             : std::string();
}

std::string CheckClockFormat(std::string_view format) {
    if (format.size() > kMaxFormatLength) {
        return fmt::format("a format of {} characters (at most {})", format.size(),
                           kMaxFormatLength);
    }
    return CompositeFormatFault(format, kMaxFormatWidth);
}

std::string ClockFormatRule(const engine::Json& value) {
    return value.is_string() ? CheckClockFormat(value.get_ref<const std::string&>())
                             : std::string();
}

}  // namespace Devavuzavez::Core
