/*
 * Turns strings into coloured markup, valid names and readable labels. The functions take views
 * and return new strings, leaving their input alone. Replace splits the text and rejoins the
 * pieces through Join, the two name functions filter characters through Without, and the tagged
 * labels build on ToDisplayValue. Letters are classified and converted byte by byte.
 */
#include "game/util/StringExtensions.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cctype>

namespace Devavuzavez::Assistance {

namespace {

// The cast, here and in the helpers below, is needed because the C character functions are
// undefined for negative values, which a plain char can hold.
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool IsUpper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool IsLower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}
bool IsAlpha(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}
bool IsAlnum(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0;
}
char Upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}
char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Join(const std::vector<std::string_view>& pieces, std::string_view glue) {
    std::string result;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            result += glue;
        }
        result += pieces[i];
    }
    return result;
}

std::string Without(std::string_view text, std::string_view removed) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (removed.find(c) == std::string_view::npos) {
            result += c;
        }
    }
    return result;
}

}  // namespace

// Linux (and the phones' and browsers' file systems) refuse only these two in a name.
const std::vector<char> StringExtensions::INVALID_FILE_NAME_CHARACTERS{'\0', '/'};

std::string StringExtensions::SetColor(std::string_view value, const engine::Color& color) {
    return fmt::format("<color={}>{}</color>", color.ToHexRGBA(), value);
}

std::string StringExtensions::SetColor(std::string_view value, std::string_view color) {
    return fmt::format("<color={}>{}</color>", color, value);
}

// Splits at the separators, drops empty pieces and joins the rest with newValue. Runs of
// separators thus collapse and those at the ends vanish: ",a,,b," with "," and "-" becomes "a-b".
std::string StringExtensions::Replace(std::string_view text,
                                      const std::vector<std::string>& separators,
                                      std::string_view newValue) {
    std::vector<std::string_view> live;
    for (const std::string& separator : separators) {
        // An empty separator would match at every position with length zero and hide the ones
        // after it, so it is left out. If none remain, the text is split at whitespace instead.
        if (!separator.empty()) {
            live.push_back(separator);
        }
    }
    std::vector<std::string_view> pieces;
    size_t pieceStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        size_t matched = 0;
        if (live.empty()) {
            matched = IsSpace(text[i]) ? 1 : 0;
        }
        // The first match in list order wins, not the longest: with "a" before "ab", "xaby" splits
        // into "x" and "by".
        for (std::string_view separator : live) {
            if (text.substr(i, separator.size()) == separator) {
                matched = separator.size();
                break;
            }
        }
        if (matched == 0) {
            ++i;
            continue;
        }
        if (i > pieceStart) {
            pieces.push_back(text.substr(pieceStart, i - pieceStart));
        }
        i += matched;
        pieceStart = i;
    }
    if (pieceStart < text.size()) {
        pieces.push_back(text.substr(pieceStart));
    }
    return Join(pieces, newValue);
}

std::string StringExtensions::Replace(std::string_view text, const std::vector<char>& separators,
                                      std::string_view newValue) {
    std::vector<std::string> asStrings;
    for (char c : separators) {
        asStrings.emplace_back(1, c);
    }
    return Replace(text, asStrings, newValue);
}

std::string StringExtensions::ToValidFileName(std::string_view text) {
    // The length is passed explicitly because the list begins with a null character, which would
    // end a C string at once.
    return Without(text, std::string_view(INVALID_FILE_NAME_CHARACTERS.data(),
                                          INVALID_FILE_NAME_CHARACTERS.size()));
}

// Removes spaces and brackets on top of the file name characters, so "Enemy (1)" becomes "Enemy1".
std::string StringExtensions::ToValidClassName(std::string_view text) {
    return Without(ToValidFileName(text), "[] {}()");
}

std::string StringExtensions::ToTitleCase(std::string_view text) {
    std::string result(text);
    size_t i = 0;
    while (i < result.size()) {
        if (!IsAlpha(result[i])) {
            ++i;
            continue;
        }
        // A word: letters, digits and apostrophes.
        size_t end = i;
        bool hasLower = false;
        while (end < result.size() && (IsAlnum(result[end]) || result[end] == '\'')) {
            hasLower = hasLower || IsLower(result[end]);
            ++end;
        }
        // A word without a lowercase letter is left as it is, which preserves acronyms: "hELLO
        // NASA" becomes "Hello NASA".
        if (hasLower) {
            result[i] = Upper(result[i]);
            for (size_t k = i + 1; k < end; ++k) {
                result[k] = Lower(result[k]);
            }
        }
        i = end;
    }
    return result;
}

// Raises the first character after whitespace and leaves the rest: "big rED-dog" becomes "Big
// RED-dog".
std::string StringExtensions::ToTitleCaseUnmodified(std::string_view text) {
    std::string result(text);
    for (size_t i = 0; i < result.size(); ++i) {
        if (!IsSpace(result[i]) && (i == 0 || IsSpace(result[i - 1]))) {
            result[i] = Upper(result[i]);
        }
    }
    return result;
}

std::string StringExtensions::ToDisplayValue(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        // Capitals are split one by one, so "MaxHP" becomes "Max H P". The check for a space
        // avoids doubling an existing one.
        if (i > 0 && IsUpper(text[i]) && text[i - 1] != ' ') {
            result += ' ';
        }
        result += text[i];
    }
    return result;
}

std::string StringExtensions::ToTaggedDisplayValue(std::string_view value, std::string_view tag,
                                                   int stripLengthEnd) {
    // Strips the end only when the value ends with the tag, but by stripLengthEnd, which may
    // differ from the tag's length. "JumpSkill" with "Skill" and 5 gives "[Skill] Jump"; with 0 it
    // gives "[Skill] Jump Skill". Negative lengths count as 0 and excessive ones empty the value.
    if (value.size() >= tag.size() && value.substr(value.size() - tag.size()) == tag) {
        const size_t strip =
            std::min(value.size(), static_cast<size_t>(std::max(stripLengthEnd, 0)));
        value.remove_suffix(strip);
    }
    return fmt::format("[{}] {}", tag, ToDisplayValue(value));
}

std::string StringExtensions::ToTaggedDisplayValue(std::string_view value, std::string_view tag) {
    return ToTaggedDisplayValue(value, tag, static_cast<int>(tag.size()));
}

}  // namespace Devavuzavez::Assistance
