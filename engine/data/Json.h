#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

// Objects keep their member order, so saved files read in the order the fields were declared
// (skins rely on "Colors", "Gradients", "Sprites" staying in that order).
using Json = nlohmann::ordered_json;

// "a number", "a string", ... for error messages.
const char* JsonKindName(const Json& value);

// Deepest nesting of lists and objects a document may have; real assets stay below 20.
constexpr int kMaxJsonDepth = 256;

// Parses a document; on failure gives nlohmann's reason ("parse error at line 2, column 5:
// ..."; also numbers too large for a double, and nesting deeper than kMaxJsonDepth, with its
// place). Never throws.
bool ParseJson(std::string_view text, Json& out, std::string& error);

// The document's text without the whitespace between its tokens; strings (and their escapes)
// stay exactly as written, so the data reads the same. Meant for text ParseJson accepts.
std::string MinifyJson(std::string_view text);

// Text of a value for messages; never throws, even on strings that are not valid UTF-8.
std::string JsonForMessage(const Json& value);

}  // namespace engine
