#pragma once
#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace Devavuzavez::Assistance {

// Text helpers for labels, rich text and names derived from code identifiers. Letters are
// classified as ASCII; other bytes (UTF-8 sequences) pass through unchanged.
class StringExtensions {
public:
    // The characters this platform does not allow in a file name.
    static const std::vector<char> INVALID_FILE_NAME_CHARACTERS;

    // "<color=RRGGBBAA>value</color>".
    static std::string SetColor(std::string_view value, const engine::Color& color);
    // "<color=colour>value</color>" with the caller's colour text as given ("red", "#FF0000").
    static std::string SetColor(std::string_view value, std::string_view color);
    // The text split at every separator (the first that matches at a place wins), empty
    // pieces dropped, joined with newValue. Empty separators are ignored; with none left the
    // text splits at white space.
    static std::string Replace(std::string_view text, const std::vector<std::string>& separators,
                               std::string_view newValue);
    static std::string Replace(std::string_view text, const std::vector<char>& separators,
                               std::string_view newValue);
    static std::string ToValidFileName(std::string_view text);
    // Also without "[", "]", " ", "{", "}", "(" and ")".
    static std::string ToValidClassName(std::string_view text);
    // First letter of each word upper case, the rest lower case; words written all in
    // capitals (acronyms) stay as they are.
    static std::string ToTitleCase(std::string_view text);
    // Upper-cases the first character and every one after white space; nothing else changes.
    static std::string ToTitleCaseUnmodified(std::string_view text);
    // "SliderFill" -> "Slider Fill": a blank before every capital after the first character
    // that does not already follow a blank.
    static std::string ToDisplayValue(std::string_view text);
    // "[tag] " + the display value of value, without a trailing tag (its last stripLengthEnd
    // characters, at most all of them) when value ends with tag.
    static std::string ToTaggedDisplayValue(std::string_view value, std::string_view tag,
                                            int stripLengthEnd);
    static std::string ToTaggedDisplayValue(std::string_view value, std::string_view tag);
};

}  // namespace Devavuzavez::Assistance
