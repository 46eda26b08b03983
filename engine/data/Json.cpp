#include "engine/data/Json.h"

namespace engine {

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

std::string JsonForMessage(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    constexpr size_t kLongest = 60;
    if (text.size() > kLongest) {
        text = text.substr(0, kLongest) + "...";
    }
    return text;
}

}  // namespace engine
