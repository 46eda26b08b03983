// The manual page that the package installs names every flag the game takes.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The long flags ("--name") a text names; in the page's roff source a dash is "\-".
std::set<std::string> FlagsIn(std::string text) {
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    std::set<std::string> flags;
    const std::regex flag(R"((^|[^-\w])(--[a-z][a-z-]*[a-z]))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), flag);
         it != std::sregex_iterator(); ++it) {
        flags.insert((*it)[2].str());
    }
    return flags;
}

std::string ManPage() {
    std::ifstream in("packaging/monoride.6");
    EXPECT_TRUE(in) << "packaging/monoride.6 (tests run in the source folder)";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ManPageTest, ListsEveryFlagOfTheHelpAndNoOther) {
    const std::set<std::string> help = FlagsIn(app::HelpText());
    const std::set<std::string> page = FlagsIn(ManPage());
    ASSERT_GE(help.size(), 10u) << app::HelpText();
    for (const std::string& flag : help) {
        EXPECT_TRUE(page.count(flag)) << flag << " is missing from the man page";
    }
    for (const std::string& flag : page) {
        EXPECT_TRUE(help.count(flag)) << flag << " is in the man page but not in --help";
    }
}

}  // namespace
