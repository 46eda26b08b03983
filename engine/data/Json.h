#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// Objects keep their member order, so saved files read in the order the fields were declared
// (skins rely on "Colors", "Gradients", "Sprites" staying in that order).
using Json = nlohmann::ordered_json;

// "a number", "a string", ... for error messages.
const char* JsonKindName(const Json& value);

// Text of a value for messages; never throws, even on strings that are not valid UTF-8.
std::string JsonForMessage(const Json& value);

}  // namespace engine
