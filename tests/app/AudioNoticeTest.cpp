// Without a sound card the game says so in one line of its own, and the sound library's
// search for a card writes nothing of its own to the terminal.
#include "support/Platform.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(AudioNoticeTest, OpeningSoundWritesOnlyTheGamesOwnLines) {
    SKIP_WITHOUT_PROCESSES();
    TempFolder temp;
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    std::string args = "--headless --frames 5 --data-dir ";
    args += (temp / "data").string();
    std::string output;
    const int code = RunBinary(args, &output);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(code, 0) << output;
    // Where a card is found nothing is said; where none is, the game's notice only.
    EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;
    if (output.find("No audio device") != std::string::npos) {
        EXPECT_NE(output.find("the game plays silently"), std::string::npos) << output;
    }
}

}  // namespace
