/*
 * Checks a key-value store kept in an SQLite file, the choice of its data folder, and the static
 * Prefs calls that go to whichever store is bound. Most tests write through one store, let it go
 * out of scope, and read through a second store or a separate SQLite connection, so that only what
 * reached the file counts. Damaged files are moved aside and replaced, while a folder that cannot
 * be used leaves the store working in memory. The fixture gives each test its own folder and
 * captures the log, because the number of warnings is part of what is checked.
 */
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;

// Counts entries of exactly the Warning level; errors and lower levels are left out.
size_t WarningCount(const LogCapture& log) {
    size_t count = 0;
    for (const auto& line : log.Lines()) {
        count += line.level == LogLevel::Warning ? 1 : 0;
    }
    return count;
}

// Lists the databases that were set aside. The side files ending in -wal and -shm are skipped, so
// one moved database counts once even if its log moved with it. Folders are listed as well, which
// the case with a folder in place of the file needs.
std::vector<std::filesystem::path> BrokenFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite3.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs one SQL statement on the file through a connection of its own and returns the first
// column of the first row as text ("" when there is none).
std::string QueryFile(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string result;
    // Opened read-only, so a query cannot create a missing file or change the one under test.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            // The text belongs to the statement, so it is copied before the finalize below. A
            // column holding NULL comes back as a null pointer and is turned into an empty string.
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
    }
    // SQLite can hand out a connection even when opening fails, so the close runs on both paths.
    sqlite3_close(db);
    return result;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    KeyValueStoreTest() { engine::Log::SetConsoleEnabled(false); }
    ~KeyValueStoreTest() override { engine::Log::SetConsoleEnabled(true); }

    // The full path of the database inside the test's folder, for helpers that go round the store.
    std::filesystem::path File() const { return folder / KeyValueStore::kFileName; }

    TempFolder folder;
    LogCapture log;
};

// Keys that would break a store that builds its SQL from text.
const char* const kAwkwardKeys[] = {"Level",  "",     "it's", "a\"b", "x'); DROP TABLE kv; --",
                                    "Skin 0", "ключ", "%_?*"};

TEST_F(KeyValueStoreTest, ValuesOfEveryKindSurviveReopening) {
    {
        KeyValueStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        int i = 0;
        for (const char* key : kAwkwardKeys) {
            // A key holds one value of one kind, so the prefixes keep the three writes from
            // replacing each other.
            store.SetInt(std::string("i:") + key, -1000 + i);
            store.SetFloat(std::string("f:") + key, 0.25f * static_cast<float>(i));
            store.SetString(std::string("s:") + key, std::string("value of ") + key);
            ++i;
        }
        store.SetString("empty", "");
        store.SetString("json", R"({"Colors":[{"r":1}], "quote":"it's"})");
    }
    KeyValueStore reopened(folder.Path());
    int i = 0;
    for (const char* key : kAwkwardKeys) {
        SCOPED_TRACE(key);
        // The stored integers run from -1000 to -993 and the floats from 0 to 1.75, so the default
        // of 7 cannot pass for a stored value.
        EXPECT_EQ(reopened.GetInt(std::string("i:") + key, 7), -1000 + i);
        EXPECT_FLOAT_EQ(reopened.GetFloat(std::string("f:") + key, 7.0f),
                        0.25f * static_cast<float>(i));
        EXPECT_EQ(reopened.GetString(std::string("s:") + key, "none"),
                  std::string("value of ") + key);
        ++i;
    }
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    EXPECT_EQ(reopened.GetString("json"), R"({"Colors":[{"r":1}], "quote":"it's"})");
    // 8 keys in three kinds plus the two single entries make 26 rows. An exact count also shows
    // that no two keys were merged into one.
    EXPECT_EQ(QueryFile(File(), "SELECT count(*) FROM kv"),
              std::to_string(3 * std::size(kAwkwardKeys) + 2));
    EXPECT_EQ(WarningCount(log), 0u);
}

TEST_F(KeyValueStoreTest, MissingKeysAndOtherKindsGiveTheDefault) {
    KeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("Name", "rider"), "rider");
    EXPECT_FALSE(store.HasKey("Level"));

    store.SetString("Level", "3");
    // The text "3" is not converted to a number: reading a value as another kind gives the
    // default, just as a missing key does.
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("Level", 2.0f), 2.0f);
    EXPECT_EQ(store.GetString("Level"), "3");

    // A write of another kind replaces the value.
    store.SetInt("Level", 4);
    EXPECT_EQ(store.GetInt("Level", 1), 4);
    EXPECT_EQ(store.GetString("Level", "none"), "none");
}

TEST_F(KeyValueStoreTest, DeletingKeysIsSavedToo) {
    {
        KeyValueStore store(folder.Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("a"));
    }
    {
        // The previous store is already destroyed, so this one knows of the deletion only through
        // the file. The third store below checks DeleteAll in the same way.
        KeyValueStore store(folder.Path());
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_FALSE(store.HasKey("b"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
    }
    KeyValueStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(KeyValueStoreTest, AWriteIsCommittedBeforeItReturns) {
    KeyValueStore store(folder.Path());
    store.SetInt("Level", 12);
    // Another connection sees it while the store is still open: nothing waits for a flush.
    EXPECT_EQ(QueryFile(File(), "SELECT value FROM kv WHERE key = 'Level'"), "12");
    // In this mode SQLite lets another connection read while the store keeps the file open.
    EXPECT_EQ(QueryFile(File(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(QueryFile(File(), "SELECT group_concat(name) FROM pragma_table_info('kv')"),
              "key,value");
    // A pk of 1 marks the first column of the primary key, which limits the table to one row per
    // key.
    EXPECT_EQ(QueryFile(File(), "SELECT pk FROM pragma_table_info('kv') WHERE name = 'key'"), "1");
}

TEST_F(KeyValueStoreTest, AMemoryStoreKeepsNothingOnDisk) {
    KeyValueStore store;
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.FilePath().empty());
    store.SetInt("Level", 5);
    EXPECT_EQ(store.GetInt("Level", 1), 5);
    // Two stores in memory share nothing, even within one process.
    KeyValueStore other;
    EXPECT_FALSE(other.HasKey("Level"));
}

struct BrokenCase {
    // Becomes part of the test name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Receives the path where the store will look for its database, and must leave something
    // unusable there before the store is opened.
    void (*make)(const std::filesystem::path& file);
};

// GoogleTest finds this function by its name and parameters when it prints a test parameter.
// Without it, the struct would be shown as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

void MakeGarbage(const std::filesystem::path& file) {
    WriteFile(file, std::string(4096, '\x5a') + "this is not a database");
}

void MakeGarbageWithLog(const std::filesystem::path& file) {
    MakeGarbage(file);
    // The -wal suffix is the one SQLite uses for its write-ahead log. Left in place, this file
    // would sit beside the new database as if it were its log.
    WriteFile(file.string() + "-wal", std::string(8192, '\x17'));
}

void MakeFolderInItsPlace(const std::filesystem::path& file) {
    std::filesystem::create_directory(file);
    // With a file inside, the folder cannot be removed like an empty one.
    WriteFile(file / "inside", "x");
}

// Fills a real store with about 80,000 bytes of values so that the table spans many pages, then
// damages those pages. The length of the file does not change.
void MakeTruncatedDatabase(const std::filesystem::path& file) {
    {
        // The store has to be closed before the file is read: closing the last connection moves
        // the contents of the write-ahead log into the main file.
        KeyValueStore store(file.parent_path());
        for (int i = 0; i < 400; ++i) {
            store.SetString("key " + std::to_string(i), std::string(200, 'v'));
        }
    }
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 8192u);
    // Keep the header and the first page, scramble the tree pages after it.
    for (size_t i = 4096; i < bytes.size(); i += 7) {
        // Replaces a byte by its complement, so it is sure to change: 0x76, the letter v, becomes
        // 0x89.
        bytes[i] = static_cast<char>(0xff - bytes[i]);
    }
    WriteFile(file, bytes);
}

void MakeForeignSchema(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // The result is a healthy SQLite file whose kv table has other columns than key and value, so
    // the trouble lies in the schema and not in the bytes.
    sqlite3_exec(db, "CREATE TABLE kv(a INTEGER, b INTEGER); INSERT INTO kv VALUES(1, 2);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

// Adds a parameter to the fixture, so each kind of damage runs with a fresh folder and log.
class BrokenFileTest : public KeyValueStoreTest,
                       public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, IsMovedAsideWithOneWarningAndTheStoreStartsEmpty) {
    GetParam().make(File());
    const bool wasFile = std::filesystem::is_regular_file(File());
    // Read before the store is opened, since it is compared later with the file that was set
    // aside. The folder case has no bytes to compare.
    const std::string original = wasFile ? ReadFile(File()) : "";
    {
        KeyValueStore store(folder.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(WarningCount(log), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved it to"));
        EXPECT_EQ(store.GetInt("Level", 1), 1);
        // The scrambled database did hold this key. Nothing is carried over from a damaged file.
        EXPECT_FALSE(store.HasKey("key 1"));
        store.SetInt("Level", 2);
    }
    const auto broken = BrokenFiles(folder.Path());
    ASSERT_EQ(broken.size(), 1u);
    if (wasFile) {
        EXPECT_TRUE(ReadFile(broken[0]) == original);  // kept as it was, never deleted
    }
    // Drops the warning from the first opening, so the count below belongs to the reopening alone:
    // the replacement file must be accepted without complaint.
    log.Clear();
    KeyValueStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("Level", 1), 2);
    EXPECT_EQ(WarningCount(log), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest,
                         ::testing::Values(BrokenCase{"Garbage", MakeGarbage},
                                           BrokenCase{"GarbageWithLog", MakeGarbageWithLog},
                                           BrokenCase{"FolderInItsPlace", MakeFolderInItsPlace},
                                           BrokenCase{"Scrambled", MakeTruncatedDatabase},
                                           BrokenCase{"ForeignSchema", MakeForeignSchema}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, TwoBreaksInTheSameSecondKeepBothFiles) {
    MakeGarbage(File());
    { KeyValueStore store(folder.Path()); }
    // The second break follows at once, so a name made from the clock alone could repeat and the
    // second move would overwrite the first file.
    MakeGarbage(File());
    { KeyValueStore store(folder.Path()); }
    EXPECT_EQ(BrokenFiles(folder.Path()).size(), 2u);
}

TEST_F(KeyValueStoreTest, AFolderThatCannotBeMadeKeepsTheStoreInMemory) {
    WriteFile(folder / "plain-file", "x");
    // A regular file stands where a parent folder is needed. That fails for the superuser too, so
    // this test needs no check of the user.
    KeyValueStore store(folder / "plain-file" / "monoride");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(WarningCount(log), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "memory"));
    store.SetInt("Level", 3);
    EXPECT_EQ(store.GetInt("Level", 1), 3);
}

TEST_F(KeyValueStoreTest, NoFolderAtAllKeepsTheStoreInMemory) {
    // The braces matter: with parentheses, this line would declare a function instead of a store.
    KeyValueStore store{std::filesystem::path()};
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(WarningCount(log), 1u);
}

TEST_F(KeyValueStoreTest, AReadOnlyFolderKeepsTheStoreInMemoryWithWhatItHeld) {
    // The superuser may write whatever the permission bits say, so the failure this test needs
    // would not happen.
    if (geteuid() == 0) {
        GTEST_SKIP() << "file rights do not bind the superuser";
    }
    {
        KeyValueStore store(folder.Path());
        store.SetInt("Level", 9);
    }
    const auto dataFolder = folder / "ro";
    std::filesystem::create_directory(dataFolder);
    std::filesystem::rename(File(), dataFolder / KeyValueStore::kFileName);
    // Done after the rename, which needs write access to the folder. Mode 0500 still lets the
    // owner list and enter it, but not create files such as SQLite's side files.
    chmod(dataFolder.c_str(), 0500);
    log.Clear();
    KeyValueStore store(dataFolder);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(WarningCount(log), 1u);
    // The old value is still read, and later writes stay in memory. The file is not damaged, so it
    // must not be set aside either.
    EXPECT_EQ(store.GetInt("Level", 1), 9);
    store.SetInt("Level", 10);
    EXPECT_EQ(store.GetInt("Level", 1), 10);
    EXPECT_TRUE(BrokenFiles(dataFolder).empty());
}

TEST_F(KeyValueStoreTest, AnUnreadableFileIsMovedAside) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "file rights do not bind the superuser";
    }
    {
        KeyValueStore store(folder.Path());
        store.SetInt("Level", 9);
    }
    // Only the file loses its rights. The folder stays writable, so the file can be renamed
    // although it cannot be read, and a new database takes its place.
    chmod(File().c_str(), 0);
    log.Clear();
    KeyValueStore store(folder.Path());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(WarningCount(log), 1u);
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_EQ(BrokenFiles(folder.Path()).size(), 1u);
}

TEST_F(KeyValueStoreTest, TheDataFolderIsCreatedForTheOwnerOnly) {
    const auto nested = folder / "a" / "b" / "monoride";
    KeyValueStore store(nested);
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.FilePath(), nested / "prefs.sqlite3");
    // Each level that had to be created is checked, not just the innermost folder.
    for (const auto& made : {folder / "a", folder / "a" / "b", nested}) {
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    // A folder the user already has keeps its rights.
    chmod(folder.Path().c_str(), 0755);
    std::string error;
    // An existing folder counts as success, and its mode must still be 0755 afterwards.
    EXPECT_TRUE(engine::CreateDataFolder(folder.Path(), &error));
    struct stat info {};
    stat(folder.Path().c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
}

// Environment variables set for one test and put back after it.
class ScopedEnv {
public:
    // A null value removes the variable for the lifetime of the object, which is different from
    // setting it to an empty string.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = getenv(name)) {
            // Copied before the variable is changed, because the pointer from getenv may not stay
            // valid after setenv or unsetenv.
            m_old = old;
            m_had = true;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_had) {
            setenv(m_name.c_str(), m_old.c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

private:
    std::string m_name;
    std::string m_old;
    // Tells a variable that was unset from one that was empty, so the destructor restores the
    // right one of the two.
    bool m_had = false;
};

// The saved data is the player's: the store and its side files are theirs only, whatever
// the process's umask lets new files have.
TEST_F(KeyValueStoreTest, TheStoreFileIsCreatedForTheOwnerOnly) {
    // With this umask a new file would usually get mode 0644, so the 0600 expected below has to
    // come from the store.
    const mode_t previous = umask(022);
    {
        KeyValueStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("Level", 2);
        // SQLite normally removes the side files when the last connection closes, so they are
        // checked while the store is open.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const std::string name = File().string() + suffix;
            struct stat info {};
            ASSERT_EQ(stat(name.c_str(), &info), 0) << name;
            EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
        }
    }
    // The umask belongs to the whole process and would otherwise affect the tests that follow.
    umask(previous);
}

// A full disk or a file that became read-only: nothing set is lost for the run, the store
// says it is not saving (once, not at every write), and the next write that the file takes
// saves everything that was set meanwhile.
TEST_F(KeyValueStoreTest, WritesTheFileRefusesAreKeptAndSavedOnceItTakesThemAgain) {
    for (const int code : {SQLITE_FULL, SQLITE_READONLY, SQLITE_IOERR}) {
        SCOPED_TRACE(code);
        // Each error code starts without the database of the previous round.
        std::filesystem::remove_all(File());
        KeyValueStore store(folder.Path());
        store.SetInt("Level", 3);
        int failures = 0;
        store.SetOnWriteFailure([&](const std::string&) { ++failures; });
        // A static switch: writes fail with this code until it is set back to SQLITE_OK.
        KeyValueStore::InjectWriteFailures(code);
        store.SetInt("Level", 4);
        store.SetString("Skin 0", "blue");
        store.DeleteKey("Gone");
        // Three changes were refused, the deletion of an absent key among them, but the callback
        // ran only for the first.
        EXPECT_EQ(failures, 1);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_NE(store.WriteFailure(), "");
        EXPECT_EQ(store.GetInt("Level"), 4) << "the run keeps what it set";
        EXPECT_EQ(store.GetString("Skin 0"), "blue");
        EXPECT_EQ(QueryFile(File(), "SELECT value FROM kv WHERE key = 'Level'"), "3")
            << "the file keeps what it had";
        KeyValueStore::InjectWriteFailures(SQLITE_OK);
        // This one write also has to bring the earlier Level and Skin 0 values into the file, as
        // the second store confirms.
        store.SetInt("BestScore", 9);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.WriteFailure(), "");
        KeyValueStore reopened(folder.Path());
        EXPECT_EQ(reopened.GetInt("Level"), 4);
        EXPECT_EQ(reopened.GetString("Skin 0"), "blue");
        EXPECT_EQ(reopened.GetInt("BestScore"), 9);
    }
    // One message for each of the three error codes, not one for each refused write.
    EXPECT_EQ(log.Count("Settings cannot be saved"), 3u);
}

TEST(DataFolderTest, ResolvesFlagThenXdgThenHome) {
    struct Case {
        const char* flag;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A given flag is used as it stands, even when relative, and gets no subfolder. A relative
    // XDG_DATA_HOME is ignored in favour of the home folder.
    const Case cases[] = {
        {"/tmp/given", "/xdg", "/home/u", "/tmp/given"},
        {"relative/dir", "/xdg", "/home/u", "relative/dir"},
        {"", "/xdg", "/home/u", "/xdg/monoride"},
        {"", nullptr, "/home/u", "/home/u/.local/share/monoride"},
        {"", "", "/home/u", "/home/u/.local/share/monoride"},
        {"", "not/absolute", "/home/u", "/home/u/.local/share/monoride"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Both variables are put back at the end of every round, so no case sees the settings of
        // another.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(engine::ResolveDataFolder(c.flag), std::filesystem::path(c.expected));
    }
}

TEST(DataFolderTest, WithoutHomeFallsBackToTheUserDatabase) {
#if defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "emscripten has no user database to fall back to";
#endif
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    const auto folder = engine::ResolveDataFolder();
    // Every user the tests run as has an entry with a home folder.
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.filename(), "monoride");
    EXPECT_TRUE(folder.is_absolute());
}

TEST_F(KeyValueStoreTest, PrefsAnswerFromTheBoundStore) {
    // Starts from the default store, whatever an earlier test may have left bound.
    engine::Prefs::Unbind();
    engine::Prefs::SetInt("prefs-test", 1);  // the process's memory store
    EXPECT_FALSE(engine::Prefs::Store().IsPersistent());
    {
        KeyValueStore store(folder.Path());
        // Binds the store for as long as this object lives. The end of the scope brings back the
        // store that was bound before.
        engine::PrefsBinding binding(store);
        EXPECT_EQ(&engine::Prefs::Store(), &store);
        EXPECT_FALSE(engine::Prefs::HasKey("prefs-test"));
        engine::Prefs::SetInt("Level", 4);
        engine::Prefs::SetFloat("f", 1.5f);
        engine::Prefs::SetString("s", "text");
        EXPECT_EQ(store.GetInt("Level"), 4);
        {
            KeyValueStore inner;
            engine::PrefsBinding nested(inner);
            // The inner store hides the outer one completely; a missing key is not looked up
            // further out.
            EXPECT_FALSE(engine::Prefs::HasKey("Level"));
        }
        EXPECT_EQ(engine::Prefs::GetInt("Level", 1), 4);
        engine::Prefs::DeleteKey("f");
        EXPECT_FALSE(store.HasKey("f"));
    }
    // With both bindings gone, the memory store answers again and still has the value set at the
    // start.
    EXPECT_EQ(engine::Prefs::GetInt("prefs-test"), 1);
    KeyValueStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetString("s"), "text");
    // The memory store outlives this test, so its key is removed for those that follow.
    engine::Prefs::DeleteAll();
}

TEST_F(KeyValueStoreTest, ADestroyedStoreUnbindsItself) {
    auto store = std::make_unique<KeyValueStore>();
    engine::Prefs::Bind(*store);
    store->SetInt("gone", 1);
    // The store is destroyed while still bound, so it has to take itself out of Prefs before the
    // next call.
    store.reset();
    EXPECT_FALSE(engine::Prefs::HasKey("gone"));  // the memory store answers, no dangling store
    engine::Prefs::Unbind();
}

}  // namespace
