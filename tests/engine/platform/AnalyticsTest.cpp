/*
 * Drives the process-wide analytics object against a real file in a temporary folder and reads
 * back what landed there. Reported events wait in a buffer, sending moves them to the file as one
 * JSON object per line, and both opening and closing send what is waiting. Because the object is a
 * singleton, the fixture empties it and sets its clock around each test. One test forks a child
 * that writes without pause and kills it, to check what an abrupt end leaves behind.
 */
#include "engine/core/Log.h"
#include "engine/platform/Analytics.h"

#include "support/Platform.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Analytics;
using engine::AnalyticsParameters;

class AnalyticsTest : public ::testing::Test {
protected:
    // The instance outlives each test, so a file or events left by an earlier one must go first.
    // The clock is fixed so that the "ts" value in the expected lines is known in advance.
    AnalyticsTest() {
        engine::Log::SetConsoleEnabled(false);
        analytics.Close();
        analytics.DiscardPendingEvents();
        analytics.SetClock([] { return int64_t{1700000000000}; });
    }
    // The body runs before the members are destroyed, so the file is closed while the temporary
    // folder object still exists. Events that closing could not send are then discarded, or the
    // next test would count them as its own.
    ~AnalyticsTest() override {
        analytics.Close();
        analytics.DiscardPendingEvents();
        analytics.SetClock(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    // A file that does not exist reads as an empty string, because a stream that failed to open
    // yields no characters. An empty result therefore means nothing was written, whether or not
    // the file is there.
    std::string FileText() const {
        std::ifstream in(folder / Analytics::kFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Every line of the file; a line that is not whole JSON fails the test.
    std::vector<nlohmann::json> FileEvents() const {
        std::vector<nlohmann::json> events;
        const std::string text = FileText();
        // Each pass takes the text from start up to the next newline and moves start past it. For
        // "{}\n{}\n" the newlines are at 2 and 5, so start goes 0, 3, 6 and the loop ends at the
        // size of the text.
        size_t start = 0;
        while (start < text.size()) {
            const size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                ADD_FAILURE() << "unterminated line: " << text.substr(start);
                break;
            }
            events.push_back(nlohmann::json::parse(text.substr(start, end - start)));
            start = end + 1;
        }
        return events;
    }

    engine::LogCapture log;
    Analytics& analytics = Analytics::Instance();
    // Must stay declared before folder, which is initialized from it.
    TempFolder temp;
    fs::path folder = temp.Path();
};

AnalyticsParameters WonLevel() {
    AnalyticsParameters parameters;
    parameters.Set("level", 3);
    parameters.Set("result", "win");
    parameters.Set("time", 41.2f);
    parameters.Set("progress", 100);
    return parameters;
}

TEST_F(AnalyticsTest, OneWonLevelReadsBackAsTwoLines) {
    ASSERT_TRUE(analytics.Open(folder.string()));
    AnalyticsParameters start;
    start.Set("level", 3);
    analytics.ReportEvent("level_start", start);
    EXPECT_TRUE(analytics.SendEvents());
    analytics.ReportEvent("level_finish", WonLevel());
    EXPECT_TRUE(analytics.SendEvents());

    // Parameters come out in the order they were set, between the event name and the time stamp.
    // The float 41.2f has to print as 41.2 and not with the extra digits it gains when widened to
    // a double.
    EXPECT_EQ(FileText(),
              "{\"event\":\"level_start\",\"level\":3,\"ts\":1700000000000}\n"
              "{\"event\":\"level_finish\",\"level\":3,\"result\":\"win\",\"time\":41.2,"
              "\"progress\":100,\"ts\":1700000000000}\n");
    const std::vector<nlohmann::json> events = FileEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["event"], "level_finish");
    EXPECT_FLOAT_EQ(events[1]["time"].get<float>(), 41.2f);
}

TEST_F(AnalyticsTest, EventsWaitInTheBufferUntilSent) {
    ASSERT_TRUE(analytics.Open(folder.string()));
    analytics.ReportEvent("a", {});
    analytics.ReportEvent("b", {});
    EXPECT_EQ(analytics.PendingEventCount(), 2u);
    EXPECT_EQ(FileText(), "");
    EXPECT_TRUE(analytics.SendEvents());
    EXPECT_EQ(analytics.PendingEventCount(), 0u);
    EXPECT_EQ(FileEvents().size(), 2u);
}

TEST_F(AnalyticsTest, EventsReportedBeforeOpenAreSentWhenItOpens) {
    analytics.ReportEvent("early", {});
    // A failed send must leave the event in the buffer; the count of 1 below and the empty buffer
    // after Open show that it is kept and then sent by Open itself.
    EXPECT_FALSE(analytics.SendEvents()) << "nowhere to send to yet";
    EXPECT_EQ(analytics.PendingEventCount(), 1u);
    ASSERT_TRUE(analytics.Open(folder.string()));
    EXPECT_EQ(analytics.PendingEventCount(), 0u);
    ASSERT_EQ(FileEvents().size(), 1u);
}

TEST_F(AnalyticsTest, CloseSendsWhatIsLeft) {
    {
        engine::AnalyticsSession session(folder.string());
        analytics.ReportEvent("level_start", {});
        EXPECT_EQ(FileText(), "");
    }
    EXPECT_FALSE(analytics.IsOpen());
    ASSERT_EQ(FileEvents().size(), 1u);
}

TEST_F(AnalyticsTest, AnUnopenableFolderKeepsEventsBufferedWithoutThrowing) {
    // A directory that already has the file's name makes opening it for writing fail without
    // relying on folder permissions, which a privileged user would pass.
    fs::create_directories(folder / Analytics::kFileName);  // a folder where the file goes
    EXPECT_FALSE(analytics.Open(folder.string()));
    EXPECT_FALSE(analytics.Open(""));
    EXPECT_FALSE(fs::exists(Analytics::kFileName)) << "nothing in the working folder";
    analytics.ReportEvent("level_start", {});
    EXPECT_FALSE(analytics.SendEvents());
    EXPECT_EQ(analytics.PendingEventCount(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "buffered"));
}

struct EncodingCase {
    const char* what;
    AnalyticsParameters parameters;
    const char* json;
};

TEST_F(AnalyticsTest, ValuesAreWrittenAsJson) {
    auto with = [](auto key, auto value) {
        AnalyticsParameters p;
        p.Set(key, value);
        return p;
    };
    // Setting "a" a second time changes its value and type but not its position, so it is still
    // written before "b".
    AnalyticsParameters replaced;
    replaced.Set("a", 1);
    replaced.Set("b", 2);
    replaced.Set("a", "again");
    const EncodingCase cases[] = {
        {"float keeps its short form", with("time", 8.6f), "\"time\":8.6"},
        {"whole float stays a real", with("time", 9.0f), "\"time\":9.0"},
        {"double", with("x", 0.1), "\"x\":0.1"},
        {"negative int", with("n", -7), "\"n\":-7"},
        {"bool", with("ok", true), "\"ok\":true"},
        {"escaped text", with("s", "a\"b\\c\n"), "\"s\":\"a\\\"b\\\\c\\n\""},
        {"NaN is no JSON number", with("x", std::nanf("")), "\"x\":null"},
        {"replaced key keeps its place", replaced, "\"a\":\"again\",\"b\":2"},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Name and time are the same for every case, so a case lists only the middle part: the
        // first one gives {"event":"e","time":8.6,"ts":5}.
        const std::string line = Analytics::EncodeEvent("e", c.parameters, 5);
        EXPECT_EQ(line, std::string("{\"event\":\"e\",") + c.json + ",\"ts\":5}");
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
}

TEST_F(AnalyticsTest, InvalidUtf8DoesNotLoseTheEvent) {
    // The byte 0xff never occurs in valid UTF-8. Only the validity of the resulting line is
    // checked, not what the byte is turned into.
    const std::string line = Analytics::EncodeEvent("bad\xff", {}, 1);
    EXPECT_TRUE(nlohmann::json::accept(line)) << line;
}

// The game is killed (SIGKILL: no handler, no flush) while it keeps reporting and sending.
// What was sent before survives, and the file holds nothing but whole events once reopened.
TEST_F(AnalyticsTest, KilledGameLeavesOnlyWholeLines) {
    SKIP_WITHOUT_PROCESSES();
    // The fixture has closed the parent's instance by now, and the parent opens the file only
    // after the child is dead, so the two processes never write to it at the same time.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Analytics& sdk = Analytics::Instance();
        if (!sdk.Open(folder.string())) {
            // Leaves without running the destructors and test teardown the child inherited from
            // the parent. The parent then sees a normal exit instead of a signal, and its
            // WIFSIGNALED check fails the test.
            _exit(1);
        }
        for (int level = 1;; ++level) {
            AnalyticsParameters parameters = WonLevel();
            parameters.Set("level", level);
            // The padding grows by one character per level and starts over at 5000, so the kill
            // can land in short and long lines alike.
            parameters.Set("padding", std::string(static_cast<size_t>(level % 5000), 'p'));
            sdk.ReportEvent("level_finish", parameters);
            sdk.SendEvents();
        }
    }
    // Let it write a good number of events, then kill it in the middle of its work.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        // On failure, such as before the child has created the file, file_size returns the largest
        // possible value. That would pass the size test, so the error has to be checked as well.
        if (fs::file_size(folder / Analytics::kFileName, error) > 100000 && !error) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Every line before the last newline is whole, whatever the kill interrupted.
    const std::string before = FileText();
    // Without any newline rfind gives npos, and adding 1 wraps it to 0, which the next assertion
    // rejects.
    const size_t wholeEnd = before.rfind('\n') + 1;
    ASSERT_GT(wholeEnd, 0u);

    ASSERT_TRUE(analytics.Open(folder.string()));
    analytics.ReportEvent("level_start", {});
    ASSERT_TRUE(analytics.SendEvents());
    const std::vector<nlohmann::json> events = FileEvents();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(FileText().substr(0, wholeEnd), before.substr(0, wholeEnd));
    // Levels count up from 1, so the event at index i must carry level i + 1. The last event is
    // left out because it is the "level_start" added after reopening.
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i]["level"], static_cast<int>(i) + 1) << "no event lost or repeated";
    }
    EXPECT_EQ(events.back()["event"], "level_start");
}

}  // namespace
