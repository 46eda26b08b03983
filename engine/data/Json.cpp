#include "engine/data/Json.h"

#include <spdlog/fmt/fmt.h>

namespace engine {

namespace {

// Follows a walk through JSON text character by character and tells which characters belong to
// a string (its quotes, its text and its escapes), so that brackets, commas and white space in
// strings are told apart from the document's own.
class StringFollower {
public:
    bool InString(char c) {
        if (m_inString) {
            if (m_escaped) {
                m_escaped = false;
            } else if (c == '\\') {
                m_escaped = true;
            } else if (c == '"') {
                m_inString = false;
            }
            return true;
        }
        m_inString = c == '"';
        return m_inString;
    }

private:
    bool m_inString = false;
    bool m_escaped = false;
};

// Lists and objects opened deeper than kMaxJsonDepth: the place of the first one too deep, as
// "line L, column C", or empty. Strings are skipped, so brackets inside them do not count.
std::string TooDeepAt(std::string_view text) {
    int depth = 0;
    int line = 1;
    int column = 0;
    StringFollower strings;
    for (const char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        if (strings.InString(c)) {
            continue;
        }
        if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return fmt::format("line {}, column {}", line, column);
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return {};
}

}  // namespace

const char* JsonKindName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

bool ParseJson(std::string_view text, Json& out, std::string& error) {
    // Everything that walks a document afterwards recurses: a depth limit keeps it off the
    // bottom of the stack.
    if (const std::string place = TooDeepAt(text); !place.empty()) {
        error = fmt::format("lists and objects nested deeper than {} levels at {}", kMaxJsonDepth,
                            place);
        return false;
    }
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const Json::exception& failure) {
        // Drop the "[json.exception.parse_error.101] " prefix: the reader wants the reason.
        error = failure.what();
        const size_t bracket = error.find("] ");
        if (error.rfind("[json.exception", 0) == 0 && bracket != std::string::npos) {
            error = error.substr(bracket + 2);
        }
        return false;
    }
}

std::string MinifyJson(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    StringFollower strings;
    for (const char c : text) {
        if (strings.InString(c) || !(c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            out.push_back(c);
        }
    }
    return out;
}

std::string JsonForMessage(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr size_t kLongest = 60;
    if (text.size() > kLongest) {
        text = text.substr(0, kLongest) + "...";
    }
    return text;
}

}  // namespace engine
