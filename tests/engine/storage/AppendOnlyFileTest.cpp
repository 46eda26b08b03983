/*
 * Exercises a file that grows by whole newline-ended records and repairs itself when opened, using
 * real files in a temporary folder. The fixture gives each test a path and a log capture. Tests
 * plant content or obstacles at that path, open an engine::AppendOnlyFile on it, append, and
 * compare the bytes on disk, read back through a separate stream, with the exact text expected.
 * The test that needs a file size limit runs its steps in a child process and gets the result as
 * an exit code.
 */
#include "engine/core/Log.h"
#include "engine/storage/AppendOnlyFile.h"

#include "support/ChildProcess.h"
#include "support/Platform.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

class AppendOnlyFileTest : public ::testing::Test {
protected:
    AppendOnlyFileTest() {
        engine::Log::SetConsoleEnabled(false);
        path = (folder / "records.jsonl").string();
    }
    ~AppendOnlyFileTest() override { engine::Log::SetConsoleEnabled(true); }

    std::string Read() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& content) const {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // it, so the content is in the file before a test calls Open.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }

    engine::LogCapture log;
    // Must stay above folder: members are initialised in declaration order, and folder takes its
    // value from temp.
    TempFolder temp;
    fs::path folder = temp.Path();
    std::string path;
};

TEST_F(AppendOnlyFileTest, BatchesAccumulateAcrossReopening) {
    {
        engine::AppendOnlyFile file;
        ASSERT_TRUE(file.Open(path));
        EXPECT_TRUE(file.Append("one\n"));
        EXPECT_TRUE(file.Append("two\nthree\n"));
        // 4 bytes for the first batch plus 10 for the second; the reopened file must start from
        // the same count.
        EXPECT_EQ(file.Size(), 14u);
    }
    engine::AppendOnlyFile again;
    ASSERT_TRUE(again.Open(path));
    EXPECT_EQ(again.Size(), 14u);
    EXPECT_TRUE(again.Append("four\n"));
    EXPECT_EQ(Read(), "one\ntwo\nthree\nfour\n");
}

TEST_F(AppendOnlyFileTest, RefusesWhatIsNotWholeRecords) {
    engine::AppendOnlyFile file;
    EXPECT_FALSE(file.Append("early\n")) << "not open yet";
    ASSERT_TRUE(file.Open(path));
    EXPECT_FALSE(file.Append(""));
    EXPECT_FALSE(file.Append("no newline"));
    // A batch is taken or refused as a whole: the complete line "one" is not written either, as
    // the final Read shows.
    EXPECT_FALSE(file.Append("one\nand a fragment"));
    EXPECT_TRUE(file.Append("whole\n"));
    file.Close();
    EXPECT_FALSE(file.Append("closed\n"));
    EXPECT_EQ(Read(), "whole\n");
}

// What a crash in the middle of a write leaves behind, and what Open makes of it.
struct TornTailCase {
    const char* before;
    const char* repaired;
};

TEST_F(AppendOnlyFileTest, OpenCutsOffATornTail) {
    // The cut falls right after the last newline: the third case keeps the 4 bytes of "a\nb\n",
    // and "fragment only", having no newline, becomes an empty file.
    const TornTailCase cases[] = {
        {"", ""},
        {"a\nb\n", "a\nb\n"},
        {"a\nb\n{\"event\":\"lev", "a\nb\n"},
        {"fragment only", ""},
        {"\n", "\n"},
    };
    for (const TornTailCase& c : cases) {
        SCOPED_TRACE(c.before);
        Write(c.before);
        engine::AppendOnlyFile file;
        ASSERT_TRUE(file.Open(path));
        EXPECT_EQ(Read(), c.repaired);
        // Appending after the repair shows that writing resumes at the cut, not at the old end of
        // the file.
        ASSERT_TRUE(file.Append("next\n"));
        EXPECT_EQ(Read(), std::string(c.repaired) + "next\n");
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "torn record"));
}

TEST_F(AppendOnlyFileTest, TornTailLongerThanOneReadChunk) {
    std::string whole(5000, 'x');
    whole += '\n';
    // The last newline is at offset 5000 of 14001 bytes, so the search for it has to go back past
    // 9000 bytes of fragment.
    Write(whole + std::string(9000, 'y'));
    engine::AppendOnlyFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.Size(), whole.size());
    EXPECT_EQ(Read(), whole);
}

TEST_F(AppendOnlyFileTest, CreatesMissingFoldersForTheOwnerOnly) {
    path = (folder / "a" / "b" / "records.jsonl").string();
    engine::AppendOnlyFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(file.Append("x\n"));
    EXPECT_EQ(Read(), "x\n");
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(folder / "a" / "b").permissions() & others, fs::perms::none);
    EXPECT_EQ(fs::status(path).permissions() & others, fs::perms::none);
}

TEST_F(AppendOnlyFileTest, FolderInPlaceOfTheFileIsReportedNotThrown) {
    fs::create_directories(path);
    engine::AppendOnlyFile file;
    EXPECT_FALSE(file.Open(path));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Append("x\n"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, path));
}

// A link in place of the file is not followed, whether it points at a file or nowhere: what
// it points to is left as it was, and nothing is appended.
TEST_F(AppendOnlyFileTest, ALinkInPlaceOfTheFileIsNotFollowed) {
    const fs::path target = folder / "elsewhere.jsonl";
    std::ofstream(target, std::ios::binary) << "{\"mine\":1}\n";
    for (const fs::path& pointsTo : {target, folder / "nothing-there.jsonl"}) {
        SCOPED_TRACE(pointsTo.string());
        // Removes the link left by the previous round, not the file it points to; in the first
        // round there is nothing to remove.
        fs::remove(path);
        fs::create_symlink(pointsTo, path);
        engine::AppendOnlyFile file;
        EXPECT_FALSE(file.Open(path));
        EXPECT_FALSE(file.Append("{\"a\":1}\n"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not followed"));
        EXPECT_TRUE(fs::is_symlink(path));
    }
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{\"mine\":1}\n");
    // Opening a dangling link with permission to create would make its target, so the target's
    // absence shows the link was not followed.
    EXPECT_FALSE(fs::exists(folder / "nothing-there.jsonl"));
}

TEST_F(AppendOnlyFileTest, MovedFileKeepsAppendingToTheSameFile) {
    engine::AppendOnlyFile file;
    ASSERT_TRUE(file.Open(path));
    engine::AppendOnlyFile moved = std::move(file);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(moved.Append("x\n"));
    EXPECT_EQ(Read(), "x\n");
}

// A write that stops half-way (here: the file size limit, as a full disk would) must not
// leave half a batch behind for the next batch to be glued to.
TEST_F(AppendOnlyFileTest, HalfWrittenBatchIsTakenBackOff) {
    SKIP_WITHOUT_PROCESSES();
    // The signal setting and the size limit apply to a whole process, so they are changed in a
    // child. Failed expectations there would not reach this process, hence the exit code with one
    // bit per step: 12 would mean that steps 4 and 8 went wrong.
    const int status = RunInChildProcess([&] {
        // By default this signal ends the process when the limit is passed; ignored, it lets the
        // write fail with an error instead.
        signal(SIGXFSZ, SIG_IGN);
        // With 60 bytes in the file, 40 of the next 80 still fit, so that write stops half-way.
        // Cut back to 60, the file has room for the last 20; left at 100, it would have none.
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        engine::AppendOnlyFile file;
        int code = 0;
        code |= file.Open(path) ? 0 : 1;
        code |= file.Append(std::string(59, 'a') + "\n") ? 0 : 2;
        code |= file.Append(std::string(79, 'b') + "\n") ? 4 : 0;  // must fail
        code |= file.Size() == 60 ? 0 : 8;
        code |= file.Append(std::string(19, 'c') + "\n") ? 0 : 16;  // fits again
        // Leaves without running destructors or exit handlers, which would otherwise act on the
        // temporary folder the parent still needs.
        _exit(code);
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Read(), std::string(59, 'a') + "\n" + std::string(19, 'c') + "\n");
}

}  // namespace
