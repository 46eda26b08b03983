// A field's declared limits are rules of the files: a number outside them, in a vector, a
// list or a record nested anywhere, is a fault at its own place, and nothing is clamped.
#include "engine/data/Data.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace {

struct LimitedPart {
    float weight = 1.0f;

    // The limit belongs to the nested type, so it holds wherever a LimitedPart is read: in the
    // single field "main" as well as in each element of "parts".
    static void Describe(engine::TypeBuilder<LimitedPart>& type) {
        type.Field("weight", &LimitedPart::weight).Range(0.0f, 5.0f);
    }
};

// Returns the text of the fault, or an empty string when the value passes. The rule gets the raw
// JSON value, so the is_string() test has to come before the string is taken from it.
std::string NoSevens(const engine::Json& value) {
    return value.is_string() && value.get_ref<const std::string&>().find('7') != std::string::npos
               ? "a seven"
               : std::string();
}

struct Limited {
    int count = 0;
    float speed = 0.0f;
    double exact = 0.0;
    glm::vec3 offset{0.0f};
    std::vector<int> laps;
    std::vector<glm::vec3> points;
    std::vector<LimitedPart> parts;
    LimitedPart main;
    std::string word;

    static void Describe(engine::TypeBuilder<Limited>& type) {
        // Limits include their ends: -10 is accepted for count and 2.5 for exact. On a vector or a
        // list they apply to each number inside, not to its length, so [1, 99] passes for laps.
        type.Field("count", &Limited::count).Range(-10, 10);
        type.Field("speed", &Limited::speed).Min(0.0f);
        type.Field("exact", &Limited::exact).Max(2.5);
        type.Field("offset", &Limited::offset).Range(-100.0f, 100.0f);
        type.Field("laps", &Limited::laps).Range(1, 99);
        type.Field("points", &Limited::points).Range(-1e5f, 1e5f);
        type.Field("parts", &Limited::parts);
        type.Field("main", &Limited::main);
        type.Field("word", &Limited::word).Rule(&NoSevens);
    }
};

struct LimitCase {
    const char* json;
    const char* fault;  // empty: the file is sound
};

TEST(FieldLimitsTest, ValuesOutsideTheirLimitsAreRefusedAtTheirPlace) {
    // A fault is matched as a part of the report, so a case may give only a beginning: "/count: "
    // for 10.5 checks the place without fixing the wording.
    const LimitCase cases[] = {
        {R"({"count": -10, "speed": 0, "exact": 2.5, "laps": [1, 99]})", ""},
        {R"({"count": 11})", "json: /count: 11 is outside the range -10 to 10"},
        {R"({"count": -2147483648})", "json: /count: -2147483648 is outside the range"},
        {R"({"count": 10.5})", "/count: "},
        {R"({"speed": -0.5})", "json: /speed: -0.5 is below the minimum 0"},
        {R"({"exact": 1e300})", "json: /exact: 1e+300 is above the maximum 2.5"},
        {R"({"offset": [0, 100.5, 0]})", "json: /offset/1: 100.5 is outside the range -100 to 100"},
        {R"({"laps": [3, 0, 4]})", "json: /laps/1: 0 is outside the range 1 to 99"},
        {R"({"points": [[0, 0, 0], [0, 0, 1e20]]})",
         "json: /points/1/2: 1e+20 is outside the range -100000 to 100000"},
        {R"({"parts": [{"weight": 1}, {"weight": 1e9}]})",
         "json: /parts/1/weight: 1000000000 is outside the range 0 to 5"},
        {R"({"main": {"weight": -1}})", "json: /main/weight: -1 is outside the range 0 to 5"},
        {R"({"word": "a7b"})", "json: /word: a seven"},
    };
    for (const LimitCase& c : cases) {
        Limited value;
        // No case writes 3, so the -10 checked below can only have come from the file.
        value.count = 3;
        engine::DataReport report;
        const bool read = engine::FromJsonText(value, c.json, report);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(read) << c.json << ": " << report.ToString();
            // The table has a single sound case and it sets count to -10; another sound case with
            // a different count would need its own expected value.
            EXPECT_EQ(value.count, -10) << c.json;
        } else {
            EXPECT_FALSE(read) << c.json;
            EXPECT_TRUE(report.Contains(c.fault)) << c.json << " gave " << report.ToString();
        }
    }
}

TEST(FieldLimitsTest, AListLongerThanTheLimitIsRefusedBeforeItIsMade) {
    std::string json = R"({"laps": [)";
    // The loop runs one past the limit: indices 0 to 10000 make 10001 values. Each is 1, a valid
    // lap, so the length is the only thing wrong.
    for (size_t i = 0; i <= engine::detail::kMaxListLength; ++i) {
        json += i == 0 ? "1" : ",1";
    }
    json += "]}";
    Limited value;
    engine::DataReport report;
    EXPECT_FALSE(engine::FromJsonText(value, json, report));
    // The numbers are written out here, so a change to kMaxListLength has to be made in this text
    // too.
    EXPECT_TRUE(report.Contains("json: /laps: a list of 10001 values (at most 10000)"))
        << report.ToString();
    EXPECT_TRUE(value.laps.empty());
}

}  // namespace
