/*
 * Formats floats into text by composite format strings such as "{0,8:N0}", appending to a caller's
 * buffer. AppendComposite copies literal text and hands each item to ParseItem, which splits it
 * into argument index, width and pattern. AppendNumber then turns the pattern into a Pattern,
 * trying the standard forms before the custom ones, and writes the digits; the padding to the
 * width comes last. CompositeFormatFault walks a format string the same way without arguments, to
 * find widths that are too large.
 */
#include "game/core/CompositeFormat.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Devavuzavez::Core {

namespace {

// Patterns asking for more are cut to these limits. The limit on decimals also keeps the fraction
// within the 32-character buffer in AppendNumber.
constexpr int kMaxDigits = 40;
constexpr int kMaxDecimals = 15;

// Decimals up to minDecimals are always shown, and those from there to maxDecimals only as far as
// they don't end in zeros. Prefix and suffix are views into the pattern text, which must outlive
// this struct.
struct Pattern {
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
    bool percent = false;
    std::string_view prefix;
    std::string_view suffix;
};

bool IsPlaceholder(char c) {
    return c == '0' || c == '#';
}

// Standard patterns: F2, N0, D3, and an empty pattern (general form).
bool ParseStandard(std::string_view text, Pattern& pattern, bool& general) {
    // On false the pattern is still untouched, so the caller can pass it on to ParseCustom.
    general = text.empty();
    if (general) {
        return true;
    }
    const char kind = text[0];
    if (kind != 'F' && kind != 'f' && kind != 'N' && kind != 'n' && kind != 'D' && kind != 'd') {
        return false;
    }
    int digits = -1;
    if (text.size() > 1) {
        digits = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            // Checking digits before it grows bounds it to 15 × 10 + 9 = 159, so a long run of
            // digits can't overflow.
            if (text[i] < '0' || text[i] > '9' || digits > kMaxDecimals) {
                return false;
            }
            digits = digits * 10 + (text[i] - '0');
        }
    }
    // D sets a minimum of whole digits and no decimals: D3 shows 7 as 007. F and N default to two
    // decimals, and N adds commas, so N0 shows 1234567 as 1,234,567.
    if (kind == 'D' || kind == 'd') {
        pattern.minIntegerDigits = digits < 0 ? 1 : digits > kMaxDigits ? kMaxDigits : digits;
    } else {
        pattern.minIntegerDigits = 1;
        pattern.minDecimals = pattern.maxDecimals = digits < 0              ? 2
                                                    : digits > kMaxDecimals ? kMaxDecimals
                                                                            : digits;
        pattern.grouping = kind == 'N' || kind == 'n';
    }
    return true;
}

// Everything from the first placeholder or point to the last one describes the number; the text
// around it is literal. "#,##0.0#" means grouping, at least one whole digit and one to two
// decimals.
void ParseCustom(std::string_view text, Pattern& pattern) {
    size_t first = text.size();
    size_t last = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsPlaceholder(text[i]) || text[i] == '.') {
            first = first == text.size() ? i : first;
            last = i + 1;
        }
    }
    if (first == text.size()) {
        pattern.prefix = text;
        return;
    }
    pattern.prefix = text.substr(0, first);
    pattern.suffix = text.substr(last);
    bool afterPoint = false;
    int integerDigits = 0;
    bool zeroSeen = false;
    for (size_t i = first; i < last; ++i) {
        const char c = text[i];
        if (c == '.') {
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            pattern.grouping = true;
        } else if (IsPlaceholder(c) && !afterPoint) {
            // After the first 0 each further placeholder counts, even a #, so "0##" asks for three
            // digits and shows 7 as 007.
            zeroSeen = zeroSeen || c == '0';
            integerDigits += zeroSeen ? 1 : 0;
        } else if (IsPlaceholder(c)) {
            ++pattern.maxDecimals;
            if (c == '0') {
                // A 0 also makes the decimals before it required: "0.0#0" always shows three.
                pattern.minDecimals = pattern.maxDecimals;
            }
        }
    }
    pattern.minIntegerDigits = integerDigits < kMaxDigits ? integerDigits : kMaxDigits;
    pattern.maxDecimals = pattern.maxDecimals < kMaxDecimals ? pattern.maxDecimals : kMaxDecimals;
    pattern.minDecimals = pattern.minDecimals < kMaxDecimals ? pattern.minDecimals : kMaxDecimals;
    // The sign itself is printed as part of the literal text; here it only switches on the factor
    // of 100, so "0%" shows 0.25 as 25%.
    pattern.percent = text.find('%') != std::string_view::npos;
}

// Literal text of a pattern: quotes and backslashes escape, the rest is copied.
void AppendLiteral(fmt::memory_buffer& out, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The character after a backslash is copied whatever it is, which is how a quote or comma
        // gets printed. Unescaped quotes and commas are dropped, and a backslash at the very end
        // prints itself.
        if (c == '\\' && i + 1 < text.size()) {
            out.push_back(text[++i]);
        } else if (c != '\'' && c != '"' && c != ',') {
            out.push_back(c);
        }
    }
}

// Works on one rounded whole number, so a carry from the decimals reaches the whole part. With
// "#,##0.00", 1234.5 is scaled by 100 to 123450 and splits into 1234 and 50, giving 1,234.50.
void AppendNumber(fmt::memory_buffer& out, float number, std::string_view patternText) {
    Pattern pattern;
    bool general = false;
    if (!ParseStandard(patternText, pattern, general)) {
        ParseCustom(patternText, pattern);
    }
    if (general || std::isnan(number) || std::isinf(number)) {
        fmt::format_to(std::back_inserter(out), "{}", number);
        return;
    }
    double value = number;
    if (pattern.percent) {
        value *= 100.0;
    }
    const double scale = std::pow(10.0, pattern.maxDecimals);
    const double rounded = std::round(std::fabs(value) * scale);  // half away from zero
    // Below this limit the value fits in uint64_t, so the conversions that follow are defined.
    if (rounded >= 1e18) {
        fmt::format_to(std::back_inserter(out), "{}", number);  // beyond whole-digit patterns
        return;
    }
    const auto whole = static_cast<uint64_t>(std::floor(rounded / scale));
    const auto fraction = static_cast<uint64_t>(rounded - static_cast<double>(whole) * scale);

    AppendLiteral(out, pattern.prefix);
    // A negative number that rounds to zero gets no sign: -0.004 with F2 shows 0.00.
    if (value < 0.0 && rounded > 0.0) {
        out.push_back('-');
    }
    // Whole digits, padded with zeros to the pattern's minimum.
    char whole10[24];
    const auto* end = fmt::format_to(whole10, "{}", whole);
    int count = static_cast<int>(end - whole10);
    // Without a 0 before the point, a zero whole part disappears: "#.##" shows 0.5 as .5.
    if (whole == 0 && pattern.minIntegerDigits == 0) {
        count = 0;
    }
    const int total = count > pattern.minIntegerDigits ? count : pattern.minIntegerDigits;
    for (int i = 0; i < total; ++i) {
        out.push_back(i < total - count ? '0' : whole10[i - (total - count)]);
        // A comma follows when the digits still to come are a multiple of three. Padding zeros
        // count as digits here.
        if (pattern.grouping && (total - i - 1) % 3 == 0 && i + 1 < total) {
            out.push_back(',');
        }
    }
    if (pattern.maxDecimals > 0) {
        char decimals[32];
        // Leading zeros matter: with two decimals a fraction of 5 stands for .05. The buffer gets
        // no terminator, so it is read by length only.
        fmt::format_to(decimals, "{:0{}}", fraction, pattern.maxDecimals);
        int shown = pattern.maxDecimals;
        while (shown > pattern.minDecimals && decimals[shown - 1] == '0') {
            --shown;
        }
        if (shown > 0) {
            out.push_back('.');
            out.append(decimals, decimals + shown);
        }
    }
    AppendLiteral(out, pattern.suffix);
}

// Parses "index[,width][:pattern]" of one item; false when it is not a valid item.
bool ParseItem(std::string_view item, size_t& index, int& width, std::string_view& pattern) {
    // The first colon ends the head, so later colons and commas belong to the pattern.
    const size_t colon = item.find(':');
    pattern = colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    std::string_view head = item.substr(0, colon);
    const size_t comma = head.find(',');
    std::string_view indexText = head.substr(0, comma);
    width = 0;
    if (comma != std::string_view::npos) {
        std::string_view widthText = head.substr(comma + 1);
        bool negative = !widthText.empty() && widthText[0] == '-';
        widthText.remove_prefix(negative ? 1 : 0);
        // Four digits at most, here and for the index, keep the sums far from overflow.
        if (widthText.empty() || widthText.size() > 4) {
            return false;
        }
        for (char c : widthText) {
            if (c < '0' || c > '9') {
                return false;
            }
            width = width * 10 + (c - '0');
        }
        width = negative ? -width : width;
    }
    if (indexText.empty() || indexText.size() > 4) {
        return false;
    }
    index = 0;
    for (char c : indexText) {
        if (c < '0' || c > '9') {
            return false;
        }
        index = index * 10 + static_cast<size_t>(c - '0');
    }
    return true;
}

}  // namespace

void AppendComposite(fmt::memory_buffer& out, std::string_view format,
                     std::initializer_list<float> args) {
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out.push_back(c);
            i += 2;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        size_t index = 0;
        int width = 0;
        std::string_view pattern;
        // An item that isn't closed, isn't valid or names an absent argument is not an error: its
        // brace is copied and the scan goes on behind it, so the item appears as written.
        if (close == std::string_view::npos ||
            !ParseItem(format.substr(i + 1, close - i - 1), index, width, pattern) ||
            index >= args.size()) {
            out.push_back(c);
            ++i;
            continue;
        }
        const size_t start = out.size();
        AppendNumber(out, *(args.begin() + index), pattern);
        const auto length = static_cast<int>(out.size() - start);
        // The width is a minimum, so a longer number is not cut. "{0,6:F1}" puts three spaces
        // before 2.5, and a width of -6 puts them after it.
        const int padding = std::abs(width) - length;
        if (padding > 0) {
            if (width > 0) {
                // Right-aligned: move the number behind the spaces.
                out.resize(out.size() + static_cast<size_t>(padding));
                // Runs from the last character back, because source and target overlap when the
                // padding is shorter than the number, and going forward would overwrite characters
                // not yet moved.
                for (int k = length - 1; k >= 0; --k) {
                    out[start + static_cast<size_t>(padding + k)] =
                        out[start + static_cast<size_t>(k)];
                }
                for (int k = 0; k < padding; ++k) {
                    out[start + static_cast<size_t>(k)] = ' ';
                }
            } else {
                for (int k = 0; k < padding; ++k) {
                    out.push_back(' ');
                }
            }
        }
        i = close + 1;
    }
}

// Returns an empty string when there is no fault, otherwise a message about the first width beyond
// maxWidth in either direction. Malformed items pass, since AppendComposite prints them as text.
std::string CompositeFormatFault(std::string_view format, int maxWidth) {
    size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            i += 2;
            continue;
        }
        const size_t close = c == '{' ? format.find('}', i + 1) : std::string_view::npos;
        size_t index = 0;
        int width = 0;
        std::string_view pattern;
        if (close != std::string_view::npos &&
            ParseItem(format.substr(i + 1, close - i - 1), index, width, pattern)) {
            if (std::abs(width) > maxWidth) {
                return fmt::format("a width of {} (at most {})", width, maxWidth);
            }
            i = close + 1;
            continue;
        }
        ++i;
    }
    return {};
}

}  // namespace Devavuzavez::Core
