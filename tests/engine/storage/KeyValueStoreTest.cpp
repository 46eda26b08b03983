/*
 * Checks a key-value store kept in an SQLite file, along with the data folder, folder lock and
 * Prefs front end around it. Tests usually write through one KeyValueStore, let it go out of
 * scope, and open a second one on the same folder to see what was really saved. QueryFile and
 * WriteRaw reach the file through their own SQLite connections, so the store's answers can be
 * compared with the file's content and odd values can be planted. Damage, links, file rights and
 * injected write errors cover the cases where the store must start afresh, stay in memory or save
 * later. The log capture counts warnings, since telling the player once is part of what is tested.
 */
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "support/Platform.h"
#include "support/ReadFile.h"
#include "support/SyncedDisk.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;

// Counts warnings whatever their text, so a test also notices one it did not expect.
size_t WarningCount(const LogCapture& log) {
    size_t count = 0;
    for (const auto& line : log.Lines()) {
        count += line.level == LogLevel::Warning ? 1 : 0;
    }
    return count;
}

std::vector<std::filesystem::path> BrokenFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A broken database may be moved together with its journal files; leaving those out makes
        // one break count as one file.
        if (name.rfind("prefs.sqlite3.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path());
        }
    }
    return found;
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
    // Read-only and without the create flag, so asking about a missing file gives "" instead of
    // leaving an empty database behind.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite turns a number into text here, so a stored integer 12 comes back as "12";
            // NULL gives a null pointer. The text is copied at once because finalizing the
            // statement frees it.
            const auto* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
    }
    // Needed even when the open failed, since SQLite still hands out a handle then. The statement
    // has to be finalized first, or the close is refused.
    sqlite3_close(db);
    return result;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    KeyValueStoreTest() { engine::Log::SetConsoleEnabled(false); }
    ~KeyValueStoreTest() override { engine::Log::SetConsoleEnabled(true); }

    std::filesystem::path File() const { return folder / KeyValueStore::kFileName; }
    // The store's file and its journal files are there, readable and writable by the owner alone.
    void ExpectFilesForTheOwnerOnly() const {
        // SQLite removes the two journal files when the last connection closes, so this has to be
        // called while a store is open and has written.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            const std::string name = File().string() + suffix;
            struct stat info {};
            ASSERT_EQ(stat(name.c_str(), &info), 0) << name;
            // The mask drops the file type bits, leaving the nine permission bits to compare.
            EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
        }
    }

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
            // The prefixes give each awkward key three separate rows, one per kind. Integers run
            // from -1000 to -993 and floats from 0 to 1.75, so none equals the default of 7 used
            // when reading back.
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
        EXPECT_EQ(reopened.GetInt(std::string("i:") + key, 7), -1000 + i);
        EXPECT_FLOAT_EQ(reopened.GetFloat(std::string("f:") + key, 7.0f),
                        0.25f * static_cast<float>(i));
        EXPECT_EQ(reopened.GetString(std::string("s:") + key, "none"),
                  std::string("value of ") + key);
        ++i;
    }
    EXPECT_TRUE(reopened.HasKey("empty"));
    // The default differs from the stored value on purpose: an empty string that was saved must
    // not be taken for a missing key.
    EXPECT_EQ(reopened.GetString("empty", "default"), "");
    EXPECT_EQ(reopened.GetString("json"), R"({"Colors":[{"r":1}], "quote":"it's"})");
    // 8 keys in three kinds plus "empty" and "json" make 26 rows. Fewer would mean that keys were
    // merged, more that something extra was written.
    EXPECT_EQ(QueryFile(File(), "SELECT count(*) FROM kv"),
              std::to_string(3 * std::size(kAwkwardKeys) + 2));
    EXPECT_EQ(WarningCount(log), 0u);
}

TEST_F(KeyValueStoreTest, MissingKeysGiveTheDefaultAndAWriteOfAnotherKindReplacesTheValue) {
    KeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_FLOAT_EQ(store.GetFloat("Volume", 0.5f), 0.5f);
    EXPECT_EQ(store.GetString("Name", "rider"), "rider");
    // The three reads above returned defaults without saving them.
    EXPECT_FALSE(store.HasKey("Level"));

    store.SetString("Level", "3");
    EXPECT_EQ(store.GetString("Level"), "3");
    store.SetInt("Level", 4);
    EXPECT_EQ(store.GetInt("Level", 1), 4);
    // The row now holds a number, and asking for text gives its digits without a warning.
    EXPECT_EQ(store.GetString("Level", "none"), "4");
    EXPECT_EQ(WarningCount(log), 0u);
}

// Writes one value into the store's file as another program (or an older game) might have.
void WriteRaw(const std::filesystem::path& file, const std::string& key, const char* sqlValue) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Both arguments are pasted into the SQL as they are: sqlValue is an expression, so x'00ff'
    // makes a blob, and key must not contain a single quote. The value column has no declared
    // type, so '12' stays text and 12 stays an integer.
    const std::string sql =
        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value);"
        "INSERT OR REPLACE INTO kv VALUES('" +
        key + "', " + sqlValue + ")";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// A value saved as another kind than the one asked for is read as what it says where it
// says a number; where it does not, it is kept aside with a warning, never left to be
// replaced by the default the next write saves.
TEST_F(KeyValueStoreTest, ValuesSavedAsAnotherKindAreReadAsWhatTheySay) {
    struct Case {
        const char* stored;  // as SQL
        const char* kind;    // what is asked for: int, float or string
        const char* read;    // what comes back, as text
        bool setAside;
    };
    // Surrounding spaces and a zero fraction are accepted for an int, and a number too large is
    // held at the int maximum: 99999999999 reads as 2147483647. 2.5 is not rounded but set aside,
    // and the default 1 comes back, as for '12abc', an empty text, a blob or NULL.
    const Case cases[] = {
        {"'12'", "int", "12", false},
        {"' 7 '", "int", "7", false},
        {"'-3'", "int", "-3", false},
        {"12.0", "int", "12", false},
        {"'21.0'", "int", "21", false},
        {"1e3", "int", "1000", false},
        {"99999999999", "int", "2147483647", false},
        {"'abc'", "int", "1", true},
        {"'12abc'", "int", "1", true},
        {"2.5", "int", "1", true},
        {"''", "int", "1", true},
        {"x'0102'", "int", "1", true},
        {"NULL", "int", "1", true},
        {"'0.25'", "float", "0.25", false},
        {"4", "float", "4", false},
        {"'loud'", "float", "1", true},
        {"7", "string", "7", false},
        {"x'00ff'", "string", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " from " + c.stored);
        // Starts each case from an empty folder, so that no "Level.unreadable" row from an earlier
        // case can satisfy or upset the checks.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        WriteRaw(File(), "Level", c.stored);
        log.Clear();
        {
            KeyValueStore store(folder.Path());
            const std::string kind = c.kind;
            if (kind == "int") {
                EXPECT_EQ(std::to_string(store.GetInt("Level", 1)), c.read);
            } else if (kind == "float") {
                EXPECT_FLOAT_EQ(store.GetFloat("Level", 1.0f), std::stof(c.read));
            } else {
                EXPECT_EQ(store.GetString("Level", "1"), c.read);
            }
            // Exactly one warning for a value set aside and none for one that was converted, so a
            // plain conversion stays silent.
            EXPECT_EQ(WarningCount(log), c.setAside ? 1u : 0u);
            EXPECT_EQ(store.HasKey("Level.unreadable"), c.setAside);
            if (c.setAside) {
                // The next write (a won level) does not take the place of what was there.
                store.SetInt("Level", 2);
            }
        }
        const std::string typeOf = "SELECT typeof(value) FROM kv WHERE key = ";
        // Checked after the store has closed, in the file itself. The moved value must keep its
        // SQL type: x'0102' is still a blob and 2.5 still a real, not text made from them.
        if (c.setAside) {
            EXPECT_EQ(QueryFile(File(), (typeOf + "'Level.unreadable'").c_str()),
                      QueryFile(File(), ("SELECT typeof(" + std::string(c.stored) + ")").c_str()));
            EXPECT_TRUE(log.Contains(LogLevel::Warning, "Level.unreadable"));
        } else {
            // A value that could be read leaves no second row behind.
            EXPECT_EQ(QueryFile(File(), "SELECT count(*) FROM kv WHERE key != 'Level'"), "0");
        }
    }
}

// A value that cannot be read twice in a row is set aside twice, the first one kept.
TEST_F(KeyValueStoreTest, ASecondUnreadableValueIsSetAsideBesideTheFirst) {
    WriteRaw(File(), "Level", "'first'");
    {
        KeyValueStore store(folder.Path());
        EXPECT_EQ(store.GetInt("Level", 1), 1);
    }
    // Written while no store is open, so the next one meets it as a value already in the file.
    // "Level.unreadable" is taken by then, which forces the numbered name.
    WriteRaw(File(), "Level", "'second'");
    KeyValueStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    EXPECT_EQ(store.GetString("Level.unreadable"), "first");
    EXPECT_EQ(store.GetString("Level.unreadable-2"), "second");
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    // One warning from each of the two stores; the last GetInt, made after the value was moved,
    // adds none.
    EXPECT_EQ(WarningCount(log), 2u) << "told once per value, not at every read";
}

TEST_F(KeyValueStoreTest, DeletingKeysIsSavedToo) {
    {
        KeyValueStore store(folder.Path());
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("c", 3);
        store.DeleteKey("b");
        // Deleting a key that does not exist is allowed and leaves the others alone.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("a"));
    }
    {
        KeyValueStore store(folder.Path());
        EXPECT_EQ(store.GetInt("a"), 1);
        EXPECT_FALSE(store.HasKey("b"));
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
    }
    // A third store on the same folder shows that DeleteAll reached the file and not just the
    // memory of the store that ran it.
    KeyValueStore store(folder.Path());
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("c"));
}

TEST_F(KeyValueStoreTest, AWriteIsCommittedBeforeItReturns) {
    KeyValueStore store(folder.Path());
    store.SetInt("Level", 12);
    // Another connection sees it while the store is still open: nothing waits for a flush.
    EXPECT_EQ(QueryFile(File(), "SELECT value FROM kv WHERE key = 'Level'"), "12");
    // The WAL setting is stored in the database file, so a separate connection can see which mode
    // the store chose.
    EXPECT_EQ(QueryFile(File(), "PRAGMA journal_mode"), "wal");
    // The table layout is fixed here because saved files depend on it: a store that expected other
    // columns could not read them.
    EXPECT_EQ(QueryFile(File(), "SELECT group_concat(name) FROM pragma_table_info('kv')"),
              "key,value");
    // pk is the column's place in the primary key, so 1 means that key is its first column and not
    // an ordinary one.
    EXPECT_EQ(QueryFile(File(), "SELECT pk FROM pragma_table_info('kv') WHERE name = 'key'"), "1");
}

#if !defined(__EMSCRIPTEN__)
// A power cut right after a write returns keeps it: what the disk holds as synced at that
// moment, opened as the next start would, has every value written so far.
TEST_F(KeyValueStoreTest, AWriteIsOnTheDiskWhenItReturns) {
    // Has to come before the store opens, so that the creation of its files is watched too.
    SyncedDisk::Watch(folder.Path());
    {
        KeyValueStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        // Starts at 2 because 1 is the default read below; a lost write would otherwise go
        // unnoticed.
        for (int level = 2; level <= 4; ++level) {
            SCOPED_TRACE(level);
            store.SetInt("Level", level);
            store.SetString("Skin 0", "skin of level " + std::to_string(level));
            const TempFolder cut;
            // The copy is taken while the store is still open, so nothing that closing it would
            // write or sync can help. Each round restores into a new folder, leaving the running
            // store's files untouched.
            SyncedDisk::Restore(SyncedDisk::Copy(), cut.Path());
            KeyValueStore afterPowerCut(cut.Path());
            EXPECT_EQ(afterPowerCut.GetInt("Level", 1), level);
            EXPECT_EQ(afterPowerCut.GetString("Skin 0"), "skin of level " + std::to_string(level));
        }
    }
    SyncedDisk::Stop();
}
#endif

TEST_F(KeyValueStoreTest, AMemoryStoreKeepsNothingOnDisk) {
    KeyValueStore store;
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.FilePath().empty());
    store.SetInt("Level", 5);
    EXPECT_EQ(store.GetInt("Level", 1), 5);
    // A second memory store starts empty: the two do not share their content.
    KeyValueStore other;
    EXPECT_FALSE(other.HasKey("Level"));
}

// One way of damaging the store. make receives the path where the store's file belongs and puts
// something unusable there before any store is opened by the test.
struct BrokenCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
};

// GoogleTest finds this function by the parameter's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

void MakeGarbage(const std::filesystem::path& file) {
    WriteFile(file, std::string(4096, '\x5a') + "this is not a database");
}

void MakeGarbageWithLog(const std::filesystem::path& file) {
    MakeGarbage(file);
    // A leftover journal beside the garbage must neither be applied to the new database nor cause
    // a second warning.
    WriteFile(file.string() + "-wal", std::string(8192, '\x17'));
}

void MakeFolderInItsPlace(const std::filesystem::path& file) {
    std::filesystem::create_directory(file);
    // The folder is not empty, so it cannot simply be removed as an empty one could; it has to be
    // moved with its content.
    WriteFile(file / "inside", "x");
}

void MakeTruncatedDatabase(const std::filesystem::path& file) {
    {
        // Uses the store itself to make a valid file first. Closing it at the end of the block
        // brings the journal's content into the main file, which is then read as a whole.
        KeyValueStore store(file.parent_path());
        for (int i = 0; i < 400; ++i) {
            store.SetString("key " + std::to_string(i), std::string(200, 'v'));
        }
    }
    std::string bytes = ReadFile(file);
    // 400 values of 200 characters come to 80000 bytes, so there must be pages beyond the first to
    // scramble.
    ASSERT_GT(bytes.size(), 8192u);
    // Keep the header and the first page, scramble the tree pages after it.
    for (size_t i = 4096; i < bytes.size(); i += 7) {
        // Taking a byte from 0xff flips all of its bits, so each byte touched really changes; 'v'
        // (0x76) becomes 0x89.
        bytes[i] = static_cast<char>(0xff - bytes[i]);
    }
    WriteFile(file, bytes);
}

// Makes a sound SQLite file whose kv table has other columns. Opening it succeeds, so the store
// has to look at the table itself to find that it cannot use it.
void MakeForeignSchema(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE kv(a INTEGER, b INTEGER); INSERT INTO kv VALUES(1, 2);", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

// Adds the damage as a parameter to the usual fixture, so each case gets its own folder and log.
class BrokenFileTest : public KeyValueStoreTest,
                       public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, IsMovedAsideWithOneWarningAndTheStoreStartsEmpty) {
    GetParam().make(File());
    // The new store is the player's only, as the first one was, whatever the umask allows.
    const mode_t previousMask = umask(022);
    const bool wasFile = std::filesystem::is_regular_file(File());
    // Taken before the store opens, to compare with the moved file later. A folder has no bytes to
    // compare, so that case checks only that it was moved.
    const std::string original = wasFile ? ReadFile(File()) : "";
    {
        KeyValueStore store(folder.Path());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(WarningCount(log), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "moved it to"));
        EXPECT_EQ(store.GetInt("Level", 1), 1);
        // "key 1" was in the scrambled database; the new store must be empty, not partly
        // recovered.
        EXPECT_FALSE(store.HasKey("key 1"));
        store.SetInt("Level", 2);
        ExpectFilesForTheOwnerOnly();
    }
    // The umask belongs to the whole process and would carry over into later tests.
    umask(previousMask);
    const auto broken = BrokenFiles(folder.Path());
    ASSERT_EQ(broken.size(), 1u);
    if (wasFile) {
        EXPECT_TRUE(ReadFile(broken[0]) == original);  // kept as it was, never deleted
    }
    log.Clear();
    // The replacement must be a normal database: the value written after the break is there, and
    // opening it again moves nothing and warns about nothing.
    KeyValueStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetInt("Level", 1), 2);
    EXPECT_EQ(WarningCount(log), 0u);
}

// The lambda turns each case's name into the test's suffix. GoogleTest needs these to be unique
// and made of letters, digits or underscores.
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
    // Overwrites the good database that the first store left, so the second store has to move a
    // file aside again, under a name that is not yet taken.
    MakeGarbage(File());
    { KeyValueStore store(folder.Path()); }
    EXPECT_EQ(BrokenFiles(folder.Path()).size(), 2u);
}

TEST_F(KeyValueStoreTest, AFolderThatCannotBeMadeKeepsTheStoreInMemory) {
    // A plain file in the middle of the path stops the folder from being made whoever runs the
    // test, unlike missing rights, which do not bind the superuser.
    WriteFile(folder / "plain-file", "x");
    KeyValueStore store(folder / "plain-file" / "monoride");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(WarningCount(log), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "memory"));
    store.SetInt("Level", 3);
    EXPECT_EQ(store.GetInt("Level", 1), 3);
}

TEST_F(KeyValueStoreTest, NoFolderAtAllKeepsTheStoreInMemoryAndSaysItCannotSave) {
    // The braces matter: with parentheses around path() this line would declare a function instead
    // of a store.
    KeyValueStore store{std::filesystem::path()};
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_NE(store.WriteFailure(), "") << "the player must be told, as for a full disk";
    EXPECT_EQ(WarningCount(log), 1u);
}

// The system allows paths of up to 4095 bytes; the store keeps working in a folder that deep.
TEST_F(KeyValueStoreTest, AFolderAsDeepAsTheSystemAllowsKeepsTheStore) {
    SKIP_WITHOUT_PROC_FD();
    for (const size_t length : {size_t{520}, size_t{1500}, size_t{4000}}) {
        SCOPED_TRACE(length);
        std::filesystem::path deep = folder.Path() / std::to_string(length);
        // Each step adds 26 bytes, a slash and 25 letters. The rest leaves room for a slash, the
        // file name and a 4-byte "-wal" or "-shm". For 520 the loop stops with the longest journal
        // path at 494 to 519 bytes, just under the length asked for.
        while (deep.string().size() + 26 + 1 + std::strlen(KeyValueStore::kFileName) + 4 < length) {
            deep /= "abcdefghijklmnopqrstuvwxy";
        }
        {
            KeyValueStore store(deep);
            EXPECT_TRUE(store.IsPersistent()) << store.WriteFailure();
            EXPECT_EQ(store.WriteFailure(), "");
            store.SetInt("Level", 7);
        }
        KeyValueStore reopened(deep);
        EXPECT_EQ(reopened.GetInt("Level", 1), 7);
        // Confirms that the file is really at the deep path and not in some shorter place.
        EXPECT_TRUE(std::filesystem::is_regular_file(deep / KeyValueStore::kFileName));
    }
    EXPECT_EQ(WarningCount(log), 0u);
}

// A link in place of a store file is refused, never followed: what it points to is left as
// it was, and the player is told that progress is not saved.
TEST_F(KeyValueStoreTest, ALinkInPlaceOfAStoreFileIsNotFollowed) {
    const auto elsewhere = folder / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    {
        KeyValueStore store(elsewhere);
        store.SetInt("Level", 5);
        store.Save();
    }
    // Read after the first store has closed, so the main file holds everything and can be compared
    // byte for byte.
    const std::string before = ReadFile(elsewhere / KeyValueStore::kFileName);
    // Each round replaces one of the three files with a link, in a data folder of its own. A link
    // at a journal's name alone must be enough to refuse the folder.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        SCOPED_TRACE(suffix);
        const auto data = folder / (std::string("data") + suffix);
        std::filesystem::create_directory(data);
        const std::string name = std::string(KeyValueStore::kFileName) + suffix;
        std::filesystem::create_symlink(elsewhere / name, data / name);
        log.Clear();
        {
            KeyValueStore store(data);
            EXPECT_FALSE(store.IsPersistent());
            EXPECT_NE(store.WriteFailure().find("is a link"), std::string::npos)
                << store.WriteFailure();
            EXPECT_EQ(store.GetInt("Level", 1), 1) << "nothing read through the link";
            // A later write tries to save again; it must not get through the link that was refused
            // at the start.
            store.SetInt("Level", 9);
            EXPECT_FALSE(store.IsPersistent()) << "nor written through it later";
        }
        EXPECT_TRUE(std::filesystem::is_symlink(data / name));
        // Equal bytes show that the target was not touched, and the query that it still opens as a
        // database with the old value.
        EXPECT_EQ(ReadFile(elsewhere / KeyValueStore::kFileName), before);
        EXPECT_EQ(QueryFile(elsewhere / KeyValueStore::kFileName,
                            "SELECT value FROM kv WHERE key = 'Level'"),
                  "5");
    }
}

// One game at a time on a folder; the lock goes when its holder does.
TEST_F(KeyValueStoreTest, AFolderIsHeldByOneLockAtATime) {
    SKIP_WITHOUT_FILE_LOCKS();
    const auto data = folder / "a" / "monoride";
    {
        engine::DataFolderLock first(data);
        EXPECT_TRUE(first.Held()) << first.Error();
        // Both locks belong to the same process, so the lock must tell holders apart within it; a
        // record lock owned by the process would be granted twice.
        engine::DataFolderLock second(data);
        EXPECT_FALSE(second.Held());
        // InUse and Error keep two refusals apart: another holder sets InUse and leaves Error
        // empty, while a lock that cannot be taken, as through the link below, sets Error and not
        // InUse.
        EXPECT_TRUE(second.InUse());
        EXPECT_EQ(second.Error(), "");
        struct stat info {};
        ASSERT_EQ(stat((data / engine::DataFolderLock::kFileName).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
    // The first holder is gone at the end of the block, and the lock file it left behind does not
    // block a new one.
    engine::DataFolderLock again(data);
    EXPECT_TRUE(again.Held());
    // A link in place of the lock file is not followed.
    const auto linked = folder / "linked";
    std::filesystem::create_directory(linked);
    std::filesystem::create_symlink(folder / "target", linked / engine::DataFolderLock::kFileName);
    engine::DataFolderLock throughLink(linked);
    EXPECT_FALSE(throughLink.Held());
    EXPECT_FALSE(throughLink.InUse());
    EXPECT_NE(throughLink.Error(), "");
    EXPECT_FALSE(std::filesystem::exists(folder / "target"));
}

TEST_F(KeyValueStoreTest, AReadOnlyFolderKeepsTheStoreInMemoryWithWhatItHeld) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "file rights do not bind the superuser";
    }
    {
        KeyValueStore store(folder.Path());
        store.SetInt("Level", 9);
    }
    const auto dataFolder = folder / "ro";
    std::filesystem::create_directory(dataFolder);
    // The store has closed, so this one file holds all the data and can be moved without its
    // journals.
    std::filesystem::rename(File(), dataFolder / KeyValueStore::kFileName);
    // The folder can be listed and entered, but nothing can be created in it, which rules out the
    // journal files.
    chmod(dataFolder.c_str(), 0500);
    log.Clear();
    KeyValueStore store(dataFolder);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(WarningCount(log), 1u);
    EXPECT_EQ(store.GetInt("Level", 1), 9);
    store.SetInt("Level", 10);
    EXPECT_EQ(store.GetInt("Level", 1), 10);
    // The database itself is sound, so it stays where it is; its values are loaded and later
    // changes live in memory.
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
    // Without any rights the file cannot be opened, but renaming it needs rights on the folder
    // alone, so the store can move it aside and start a new one.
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
    // Every level that had to be made is checked, not just the last one.
    for (const auto& made : {folder / "a", folder / "a" / "b", nested}) {
        struct stat info {};
        ASSERT_EQ(stat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    // A folder the user already has keeps its rights.
    chmod(folder.Path().c_str(), 0755);
    std::string error;
    // An existing folder counts as success, and its 0755 rights are neither narrowed nor reported
    // as an error.
    EXPECT_TRUE(engine::CreateDataFolder(folder.Path(), &error));
    struct stat info {};
    stat(folder.Path().c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0755u);
}

// Environment variables set for one test and put back after it.
class ScopedEnv {
public:
    // A null value removes the variable for the test, which is not the same as setting it to "".
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = getenv(name)) {
            // Copied into a string because the pointer from getenv may no longer be valid once the
            // variable is changed.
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
    // Tells a variable that was unset from one that was set to "", so that the destructor restores
    // the right state.
    bool m_had = false;
};

// The saved data is the player's: the store and its side files are theirs only, whatever
// the process's umask lets new files have.
TEST_F(KeyValueStoreTest, TheStoreFileIsCreatedForTheOwnerOnly) {
    // Under this mask a file created in the ordinary way would get 0644, so 0600 has to come from
    // the store itself.
    const mode_t previous = umask(022);
    {
        KeyValueStore store(folder.Path());
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("Level", 2);
        ExpectFilesForTheOwnerOnly();
    }
    umask(previous);
}

// A full disk or a file that became read-only: nothing set is lost for the run, the store
// says it is not saving (once, not at every write), and the next write that the file takes
// saves everything that was set meanwhile.
TEST_F(KeyValueStoreTest, WritesTheFileRefusesAreKeptAndSavedOnceItTakesThemAgain) {
    for (const int code : {SQLITE_FULL, SQLITE_READONLY, SQLITE_IOERR}) {
        SCOPED_TRACE(code);
        // Each error code starts with a new file; the stores of the previous round have already
        // closed.
        std::filesystem::remove_all(File());
        KeyValueStore store(folder.Path());
        store.SetInt("Level", 3);
        int failures = 0;
        store.SetOnWriteFailure([&](const std::string&) { ++failures; });
        // Set on the class and not on one store, so it stays in force until it is reset to
        // SQLITE_OK below.
        KeyValueStore::InjectWriteFailures(code);
        store.SetInt("Level", 4);
        store.SetString("Skin 0", "blue");
        store.DeleteKey("Gone");
        // Three writes were refused, but the callback runs once for the whole spell of failures.
        EXPECT_EQ(failures, 1);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_NE(store.WriteFailure(), "");
        EXPECT_EQ(store.GetInt("Level"), 4) << "the run keeps what it set";
        EXPECT_EQ(store.GetString("Skin 0"), "blue");
        EXPECT_EQ(QueryFile(File(), "SELECT value FROM kv WHERE key = 'Level'"), "3")
            << "the file keeps what it had";
        KeyValueStore::InjectWriteFailures(SQLITE_OK);
        // Writing an unrelated key is what brings the others along: Level 4 and the skin reach the
        // file together with BestScore.
        store.SetInt("BestScore", 9);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.WriteFailure(), "");
        KeyValueStore reopened(folder.Path());
        EXPECT_EQ(reopened.GetInt("Level"), 4);
        EXPECT_EQ(reopened.GetString("Skin 0"), "blue");
        EXPECT_EQ(reopened.GetInt("BestScore"), 9);
    }
    // One message for each of the three error codes, however many writes failed in between.
    EXPECT_EQ(log.Count("Settings cannot be saved"), 3u);
}

TEST(DataFolderTest, ResolvesFlagThenXdgThenHome) {
    struct Case {
        const char* flag;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // A given flag is used as it stands, even when relative, with no subfolder added.
    // XDG_DATA_HOME counts when it is absolute; empty, unset or relative, it gives way to HOME.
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
    // Starts from the process's own memory store, whatever an earlier test may have left bound.
    engine::Prefs::Unbind();
    engine::Prefs::SetInt("prefs-test", 1);  // the process's memory store
    EXPECT_FALSE(engine::Prefs::Store().IsPersistent());
    {
        KeyValueStore store(folder.Path());
        engine::PrefsBinding binding(store);
        EXPECT_EQ(&engine::Prefs::Store(), &store);
        EXPECT_FALSE(engine::Prefs::HasKey("prefs-test"));
        engine::Prefs::SetInt("Level", 4);
        engine::Prefs::SetFloat("f", 1.5f);
        engine::Prefs::SetString("s", "text");
        EXPECT_EQ(store.GetInt("Level"), 4);
        {
            KeyValueStore inner;
            // Bindings nest: the inner one hides "Level" for its block, and when it ends the outer
            // store answers again, as the next read shows.
            engine::PrefsBinding nested(inner);
            EXPECT_FALSE(engine::Prefs::HasKey("Level"));
        }
        EXPECT_EQ(engine::Prefs::GetInt("Level", 1), 4);
        engine::Prefs::DeleteKey("f");
        EXPECT_FALSE(store.HasKey("f"));
    }
    // The memory store kept its value while another store was bound.
    EXPECT_EQ(engine::Prefs::GetInt("prefs-test"), 1);
    KeyValueStore reopened(folder.Path());
    EXPECT_EQ(reopened.GetString("s"), "text");
    // The memory store lives as long as the process, so its keys are cleared for the tests that
    // follow.
    engine::Prefs::DeleteAll();
}

TEST_F(KeyValueStoreTest, ADestroyedStoreUnbindsItself) {
    // Held by pointer so that the store can be destroyed in the middle of the test while it is
    // still bound.
    auto store = std::make_unique<KeyValueStore>();
    engine::Prefs::Bind(*store);
    store->SetInt("gone", 1);
    store.reset();
    EXPECT_FALSE(engine::Prefs::HasKey("gone"));  // the memory store answers, no dangling store
    engine::Prefs::Unbind();
}

}  // namespace
