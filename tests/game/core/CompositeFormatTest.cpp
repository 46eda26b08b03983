/*
 * Runs a table of composite format strings through the formatter, each with two float arguments,
 * and compares the whole text. Each call gets a fresh buffer because the formatter appends to what
 * is there.
 */
#include "game/core/CompositeFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Format(std::string_view format, std::initializer_list<float> args) {
    fmt::memory_buffer out;
    Devavuzavez::Core::AppendComposite(out, format, args);
    return fmt::to_string(out);
}

TEST(CompositeFormatTest, FormatsNumbersAsTheirPatternsSay) {
    struct Case {
        const char* format;
        float a;
        float b;
        const char* expected;
    };
    // Each placeholder rounds by itself, with no carry between them: 59.7 seconds becomes "60"
    // while the minutes stay "0". A negative value that rounds to zero loses its sign, so -0.2
    // gives "0". Text that is no usable placeholder is copied unchanged, such as index 2 with two
    // arguments or a brace left open.
    const Case cases[] = {
        {"{0:0}:{1:00}", 1.0f, 15.3f, "1:15"},
        {"{0:0}:{1:00}", 0.0f, 59.7f, "0:60"},
        {"{0:0}:{1:00}", 0.0f, 0.4f, "0:00"},
        {"{0:0}:{1:00}", 0.0f, 0.5f, "0:01"},  // half away from zero
        {"{0:0}:{1:00}", 12.0f, 5.0f, "12:05"},
        {"{0:00}:{1:00.0}", 3.0f, 7.25f, "03:07.3"},
        {"{1:0.##} s", 0.0f, 2.5f, "2.5 s"},
        {"{1:0.##}", 0.0f, 2.0f, "2"},
        {"{0:#.##}", 0.5f, 0.0f, ".5"},
        {"{0:#,0}", 1234567.0f, 0.0f, "1,234,567"},
        {"{0:0%}", 0.25f, 0.0f, "25%"},
        {"{0:F1}", 2.25f, 0.0f, "2.3"},
        {"{0:N0}", 12345.0f, 0.0f, "12,345"},
        {"{0:D3}", 7.0f, 0.0f, "007"},
        {"{0:0}", -2.6f, 0.0f, "-3"},
        {"{0:0}", -0.2f, 0.0f, "0"},
        {"{0}", 15.5f, 0.0f, "15.5"},
        {"{0,4:0}|{1,-3:0}|", 7.0f, 8.0f, "   7|8  |"},
        {"{{{0:0}}}", 4.0f, 0.0f, "{4}"},
        {"'{0:0}' and {1:0}", 1.0f, 2.0f, "'1' and 2"},
        {"{2:0} {x} {0", 1.0f, 2.0f, "{2:0} {x} {0"},
        {"{0:0}", 3.4e38f, 0.0f, "3.4e+38"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.format, {c.a, c.b}), c.expected) << c.format;
    }
}

}  // namespace
