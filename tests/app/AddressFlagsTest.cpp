#include "app/AddressFlags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LinkCase {
    std::vector<std::string> args;
    const char* refused;  // part of the reason; null when the link may run
};

// What a link can ask: playing, watching and measuring run; anything that touches saved
// progress, files or the page's time is refused with a reason that names it.
TEST(AddressFlagsTest, ALinkRunsOnlyWhatCannotChangeProgressOrRunAway) {
    const LinkCase cases[] = {
        {{}, nullptr},
        {{"--autoplay", "--levels", "3", "--seed", "7", "--report", "-"}, nullptr},
        {{"--headless", "--autoplay", "--levels=100", "--frame-stats"}, nullptr},
        {{"--help"}, nullptr},
        {{"--version"}, nullptr},
        {{"--level", "1"}, "--level cannot be set from a link"},
        {{"--level=2147483647"}, "--level cannot be set from a link"},
        {{"--print-level-sequence", "1-1000000"}, "--print-level-sequence cannot"},
        {{"--exit-after", "ready"}, "--exit-after cannot"},
        {{"--data-dir", "/save/x"}, "--data-dir cannot"},
        {{"--debug-console"}, "--debug-console cannot"},
        {{"--autoplay", "--scene", "examples/cube_bump", "--check-assets"},
         "--scene, --check-assets cannot"},
        {{"--report", "/save/monoride/store.db"}, "use --report -"},
        {{"--levels", "101"}, "--levels from a link goes up to 100"},
        {{"--levels", "2147483647"}, "goes up to 100"},
    };
    for (const LinkCase& c : cases) {
        std::string line;
        for (const std::string& arg : c.args) {
            line += arg + " ";
        }
        SCOPED_TRACE(line);
        const std::string reason = app::RefusedFromAddress(c.args);
        if (!c.refused) {
            EXPECT_EQ(reason, "");
        } else {
            EXPECT_NE(reason.find(c.refused), std::string::npos) << reason;
            EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
        }
    }
}

// A command line that does not parse is the parser's to explain (with its own exit code).
TEST(AddressFlagsTest, ABrokenCommandLineIsLeftToTheParser) {
    EXPECT_EQ(app::RefusedFromAddress({"--bogus"}), "");
    EXPECT_EQ(app::RefusedFromAddress({"--level", "0"}), "");
}

}  // namespace
