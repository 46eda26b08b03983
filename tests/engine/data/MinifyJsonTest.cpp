/*
 * Runs MinifyJson on short JSON texts and compares the result with the expected text, then parses
 * the input and the result and requires equal documents. The first check finds whitespace kept or
 * dropped in the wrong place, the second a change of meaning.
 */
#include "engine/data/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MinifyCase {
    const char* name;
    const char* text;
    const char* minified;
};

class MinifyJsonTest : public ::testing::TestWithParam<MinifyCase> {};

// Whitespace between tokens goes; what is inside a string stays, whatever escapes it holds.
TEST_P(MinifyJsonTest, DropsOnlyTheSpaceBetweenTokens) {
    const MinifyCase& c = GetParam();
    const std::string minified = engine::MinifyJson(c.text);
    // Comparing text is stricter than comparing values: 2.50 must keep its last zero.
    EXPECT_EQ(minified, c.minified);
    engine::Json before;
    engine::Json after;
    std::string error;
    ASSERT_TRUE(engine::ParseJson(c.text, before, error)) << error;
    ASSERT_TRUE(engine::ParseJson(minified, after, error)) << error;
    EXPECT_EQ(before, after);
}

// In BackslashBeforeClosingQuote the JSON string ends in two backslashes. The first escapes the
// second, so the quote after them closes the string and the space that follows may go.
INSTANTIATE_TEST_SUITE_P(
    Texts, MinifyJsonTest,
    ::testing::Values(
        MinifyCase{"Indented", "{\n  \"a\": [\n    1,\n    2.50\n  ],\r\n\t\"b\": true\n}\n",
                   "{\"a\":[1,2.50],\"b\":true}"},
        MinifyCase{"SpacesInStrings", "{ \"a name\" : \" two  words \" }",
                   "{\"a name\":\" two  words \"}"},
        MinifyCase{"EscapedQuote", "[ \"say \\\" hi \" , \" x \" ]", "[\"say \\\" hi \",\" x \"]"},
        MinifyCase{"BackslashBeforeClosingQuote", "[ \"dir\\\\\" , \" y \" ]",
                   "[\"dir\\\\\",\" y \"]"},
        MinifyCase{"UnicodeAndEscapes", "{ \"é\" : \"\\u00e9 \\n\" }", "{\"é\":\"\\u00e9 \\n\"}"},
        MinifyCase{"EmptyString", "[ \"\" , \"\" ]", "[\"\",\"\"]"}),
    [](const ::testing::TestParamInfo<MinifyCase>& info) { return info.param.name; });

}  // namespace
