/*
 * Checks the text of a 20-cell progress bar and when it reaches a stream. The text is tested
 * directly from the finished, total and won counts. The stream tests write to a temporary file,
 * which is no terminal, and tell the bar outright whether to draw.
 */
#include "app/ProgressBar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

TEST(ProgressBarTest, FormatFillsInProportionAndClamps) {
    struct Case {
        int done, total, won;
        const char* expected;
    };
    // Filled cells round down: 1 of 3 levels is 20 / 3 = 6.67 cells, so 6 are drawn.
    const Case cases[] = {
        {0, 20, 0, "monoride: [--------------------] 0/20 levels, 0 won"},
        {10, 20, 9, "monoride: [##########----------] 10/20 levels, 9 won"},
        {20, 20, 20, "monoride: [####################] 20/20 levels, 20 won"},
        {1, 3, 1, "monoride: [######--------------] 1/3 levels, 1 won"},
        // More finished than asked for never overflows the bar.
        {25, 20, 25, "monoride: [####################] 20/20 levels, 25 won"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::ProgressBar::Format(c.done, c.total, c.won), c.expected);
    }
}

}  // namespace

namespace {

// Piped output (not a terminal) gets no bar at all, so a report on stdout stays clean.
TEST(ProgressBarTest, WritesNothingWhenDisabled) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(app::ProgressBar::IsTerminal(file));
    {
        // The inner block destroys the bar before the file is looked at, so output from its
        // destructor would count too.
        app::ProgressBar bar(file, 3, false);
        bar.LevelFinished(true);
    }
    EXPECT_EQ(std::ftell(file), 0);
    std::fclose(file);
}

TEST(ProgressBarTest, RedrawsInPlaceAndEndsTheLine) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        app::ProgressBar bar(file, 2, true);
        bar.LevelFinished(true);
        bar.LevelFinished(false);
    }
    // C requires a reposition between writing and reading the same stream; this one also goes back
    // to the start.
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text.push_back(static_cast<char>(c));
    }
    std::fclose(file);
    EXPECT_NE(text.find("\rmonoride: [####################] 2/2 levels, 1 won"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\n'), text.size() - 1);  // one line, redrawn
}

}  // namespace
