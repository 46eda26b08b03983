#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"

#include <fcntl.h>
#include <spdlog/fmt/fmt.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr int kBusyTimeoutMs = 100;

// Tests make every write fail with this code, as a full disk or a read-only folder would.
int g_injectedWriteFailure = SQLITE_OK;

struct Failure {
    int code = SQLITE_OK;
    std::string message;
    explicit operator bool() const { return code != SQLITE_OK; }
};

// Keys and values always travel as bound parameters. A null pointer would bind SQL NULL,
// so an empty view binds the empty text instead.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(),
                               SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string PercentEncode(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buffer[4];
            std::snprintf(buffer, sizeof(buffer), "%%%02X", static_cast<unsigned char>(c));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y%m%d-%H%M%S", &utc);
    return buffer;
}

// A file we cannot use at all: not an SQLite database, damaged, of another schema, not a
// regular file, or not readable. Anything else (a read-only folder, locks) is not the file's
// fault and must not cost the player their saved data.
bool IsBrokenFile(const Failure& failure, const std::filesystem::path& file) {
    const int primary = failure.code & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR ||
        primary == SQLITE_FORMAT) {
        return true;
    }
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) {
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        return true;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    ::close(fd);
    return false;
}

#if !defined(__EMSCRIPTEN__)
constexpr const char* kFolderVfsName = "monoride-folder";

// SQLite turns each file name into a full path of at most 512 bytes, while a data folder may
// be as deep as the system allows. The store names its files through the folder's descriptor
// instead (/proc/self/fd/N/prefs.sqlite3): short, and the system finds the folder from it.
// This file system is the default one but takes such a name as it is, where the default
// one would spell the folder out again.
const char* FolderVfs() {
    static sqlite3_vfs vfs{};
    static std::once_flag once;
    std::call_once(once, [] {
        if (sqlite3_vfs* base = sqlite3_vfs_find(nullptr)) {
            vfs = *base;
            vfs.pNext = nullptr;
            vfs.zName = kFolderVfsName;
            vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
                const size_t length = std::strlen(name);
                if (name[0] != '/' || length >= static_cast<size_t>(size)) {
                    return SQLITE_CANTOPEN;
                }
                std::memcpy(out, name, length + 1);
                return SQLITE_OK;
            };
            sqlite3_vfs_register(&vfs, 0);
        }
    });
    return sqlite3_vfs_find(kFolderVfsName) ? kFolderVfsName : nullptr;
}
#endif

// The names of the store's files that the folder must not hold as links.
constexpr const char* kStoreFileSuffixes[] = {"", "-wal", "-shm"};

// Text shown in a log line for a saved value: printable, and never more than a short line.
std::string Shown(std::string_view text) {
    constexpr size_t kShownBytes = 40;
    std::string out;
    for (char c : text.substr(0, kShownBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof(escaped), "\\x%02x", byte);
            out += escaped;
        }
    }
    if (text.size() > kShownBytes) {
        out += "...";
    }
    return out;
}

// Text without the spaces around it.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// A decimal number, the whole text of it (no hexadecimal, infinity or NaN).
bool ParseDecimal(std::string_view text, double& value) {
    text = Trimmed(text);
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
        return false;
    }
    const std::string copy(text);
    char* end = nullptr;
    value = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() + copy.size() && std::isfinite(value);
}

// A whole number written as text (spaces around it allowed), or a real without a fraction.
bool ParseWholeNumber(std::string_view text, sqlite3_int64& value) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) {
        return true;
    }
    double real = 0.0;
    if (!ParseDecimal(text, real) || std::trunc(real) != real || std::fabs(real) > 9.0e18) {
        return false;
    }
    value = static_cast<sqlite3_int64>(real);
    return true;
}

bool ParseReal(std::string_view text, double& value) {
    return ParseDecimal(text, value);
}

int ClampToInt(sqlite3_int64 value) {
    return static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
}

// Renames the file (and its write-ahead log) out of the way. Returns the new name, or empty.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".broken-" + TimeStamp();
    std::filesystem::path target = base;
    std::error_code error;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, error)); ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (std::rename(file.c_str(), target.c_str()) != 0) {
        return {};
    }
    // A log left next to a fresh file would be replayed into it.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = file.string() + suffix;
        if (std::filesystem::exists(std::filesystem::symlink_status(side, error))) {
            if (std::rename(side.c_str(), (target.string() + suffix).c_str()) != 0) {
                std::filesystem::remove(side, error);
            }
        }
    }
    return target;
}

}  // namespace

struct KeyValueStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    std::filesystem::path file;
    // The data folder, held open: the store's files are named through it (see FolderVfs).
    int folderFd = -1;
    bool persistent = false;
    bool warnedRead = false;
    // The file the settings belong in while they are kept in memory because it could not be
    // written; every write tries it again.
    std::filesystem::path retryFile;
    std::string writeFailure;  // why the settings are not saved; empty while they are
    std::function<void(const std::string&)> onWriteFailure;

    ~Impl() {
        Close();
        if (folderFd >= 0) {
            ::close(folderFd);
        }
    }

    // The name SQLite opens `name` of the data folder by, and its file system (null for the
    // default one).
    std::string SqliteName(const std::filesystem::path& folder, const char* name,
                           const char** vfs) {
        *vfs = nullptr;
#if !defined(__EMSCRIPTEN__)
        if (folderFd < 0) {
            folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
        if (folderFd >= 0) {
            const std::string viaFd = "/proc/self/fd/" + std::to_string(folderFd);
            struct stat viaFdInfo {};
            struct stat folderInfo {};
            // Only where /proc is there and shows this very folder.
            if (::stat(viaFd.c_str(), &viaFdInfo) == 0 && ::fstat(folderFd, &folderInfo) == 0 &&
                viaFdInfo.st_ino == folderInfo.st_ino && viaFdInfo.st_dev == folderInfo.st_dev) {
                if (const char* folderVfs = FolderVfs()) {
                    *vfs = folderVfs;
                    return viaFd + "/" + name;
                }
            }
        }
#endif
        return (folder / name).string();
    }

    // A store file of the folder that is a link: links there are never followed.
    std::string LinkInTheWay(const std::filesystem::path& folder) const {
        for (const char* suffix : kStoreFileSuffixes) {
            const std::string name = std::string(kFileName) + suffix;
            struct stat info {};
            const int found = folderFd >= 0
                                  ? ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW)
                                  : ::lstat((folder / name).c_str(), &info);
            if (found == 0 && S_ISLNK(info.st_mode)) {
                return (folder / name).string() +
                       " is a link, and links in the data folder "
                       "are not followed";
            }
        }
        return {};
    }

    // Makes the store file owner-only before SQLite would make it readable by everyone (its
    // write-ahead log and index take their rights from it). True when it was made just now.
    bool CreateOwnerOnly(const std::filesystem::path& folder) const {
        const int created = folderFd >= 0
                                ? ::openat(folderFd, kFileName,
                                           O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600)
                                : ::open((folder / kFileName).c_str(),
                                         O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (created < 0) {
            return false;
        }
        ::close(created);
        // The new name in the folder reaches the disk too, not only the file's contents.
        if (folderFd >= 0) {
            ::fsync(folderFd);
        }
        return true;
    }

    void Close() {
        for (sqlite3_stmt** statement : {&select, &upsert, &erase, &eraseAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        if (db) {
            sqlite3_close(db);
            db = nullptr;
        }
    }

    Failure Fail(int code) {
        Failure failure{code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
        Close();
        return failure;
    }

    Failure Exec(const char* sql) {
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? Failure{} : Fail(rc);
    }

    Failure QuickCheck() {
        sqlite3_stmt* check = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
        if (rc != SQLITE_OK) {
            return Fail(rc);
        }
        rc = sqlite3_step(check);
        const bool ok =
            rc == SQLITE_ROW &&
            std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
        sqlite3_finalize(check);
        if (ok) {
            return {};
        }
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            return Fail(rc);
        }
        Close();
        return Failure{SQLITE_CORRUPT, "integrity check failed"};
    }

    Failure Prepare(const char* sql, sqlite3_stmt** statement) {
        const int rc =
            sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        return rc == SQLITE_OK ? Failure{} : Fail(rc);
    }

    // Opens the database and makes it ready; on failure everything is closed again.
    Failure Open(const std::string& target, int flags, const char* vfs = nullptr) {
        const int rc = sqlite3_open_v2(target.c_str(), &db, flags, vfs);
        if (rc != SQLITE_OK) {
            return Fail(rc);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Checks first, so that a file we end up moving aside is left as we found it.
        Failure failure = QuickCheck();
        if (!failure) {
            failure = Exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value)");
        }
        if (!failure) {
            failure = Prepare("SELECT value FROM kv WHERE key = ?1", &select);
        }
        if (!failure) {
            failure = Prepare("INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", &upsert);
        }
        if (!failure) {
            failure = Prepare("DELETE FROM kv WHERE key = ?1", &erase);
        }
        if (!failure) {
            failure = Prepare("DELETE FROM kv", &eraseAll);
        }
        // WAL with FULL sync: a commit is on the disk before it returns, so neither a killed
        // process nor a power cut loses it, and whatever the game does after saving (the
        // analytics line of a won level) never gets to the disk ahead of it. Writes are few
        // (a level, a setting): one sync each.
        if (!failure) {
            failure = Exec("PRAGMA journal_mode=WAL");
        }
        if (!failure) {
            failure = Exec("PRAGMA synchronous=FULL");
        }
        return failure;
    }

    void OpenMemory() {
        persistent = false;
        const Failure failure = Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY);
        if (failure) {
            Log::Error("Settings store unavailable: {}", failure.message);
        }
    }

    // Best effort: what a read-only folder still holds is better than nothing.
    void SeedFrom(const std::string& source, const char* vfs) {
        if (!upsert) {
            return;
        }
        sqlite3* from = nullptr;
        const std::string uri = "file:" + PercentEncode(source) + "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &from, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs) ==
            SQLITE_OK) {
            sqlite3_stmt* rows = nullptr;
            if (sqlite3_prepare_v2(from, "SELECT key, value FROM kv", -1, &rows, nullptr) ==
                SQLITE_OK) {
                while (sqlite3_step(rows) == SQLITE_ROW) {
                    sqlite3_bind_value(upsert, 1, sqlite3_column_value(rows, 0));
                    sqlite3_bind_value(upsert, 2, sqlite3_column_value(rows, 1));
                    sqlite3_step(upsert);
                    sqlite3_reset(upsert);
                }
                sqlite3_clear_bindings(upsert);
            }
            sqlite3_finalize(rows);
        }
        sqlite3_close(from);
    }

    void OpenFolder(const std::filesystem::path& folder) {
        std::string why;
        if (folder.empty()) {
            OpenMemory();
            writeFailure = "there is no data folder (no HOME, XDG_DATA_HOME or user entry)";
            Log::Warning("Settings kept in memory only: {}", writeFailure);
            return;
        }
        if (!CreateDataFolder(folder, &why)) {
            OpenMemory();
            Log::Warning("Settings kept in memory only: {}", why);
            retryFile = folder / kFileName;
            writeFailure = why;
            return;
        }
        file = folder / kFileName;
        const char* vfs = nullptr;
        const std::string name = SqliteName(folder, kFileName, &vfs);
        if (std::string link = LinkInTheWay(folder); !link.empty()) {
            OpenMemory();
            Log::Warning("Settings kept in memory only: {}", link);
            writeFailure = link;
            file.clear();
            return;
        }
        // SQLite would create the file readable by everyone; the player's data is theirs.
        CreateOwnerOnly(folder);
        Failure failure = Open(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
        if (!failure && OpenedReadOnly()) {
            failure = Failure{SQLITE_READONLY, "the file is read-only"};
            Close();
        }
        if (!failure) {
            persistent = true;
            return;
        }
        if (IsBrokenFile(failure, file)) {
            const std::filesystem::path aside = MoveAside(file);
            if (!aside.empty()) {
                // The new file is the player's only, like the first one.
                CreateOwnerOnly(folder);
                const Failure retry = Open(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
                if (!retry) {
                    persistent = true;
                    Log::Warning(
                        "Settings file {} was unreadable ({}); moved it to {} and started "
                        "with defaults",
                        file.string(), failure.message, aside.string());
                    return;
                }
                failure = retry;
            }
            OpenMemory();
            Log::Warning("Settings kept in memory only: {} is unreadable ({})", file.string(),
                         failure.message);
            writeFailure = file.string() + " is unreadable (" + failure.message + ")";
            file.clear();
            return;
        }
        OpenMemory();
        SeedFrom(name, vfs);
        Log::Warning("Settings kept in memory only: cannot write {} ({})", file.string(),
                     failure.message);
        retryFile = file;
        writeFailure = failure.message;
        file.clear();
    }

    // SQLite opens a file it may not write read-only without a word.
    bool OpenedReadOnly() const {
        return db && sqlite3_db_readonly(db, "main") == 1;
    }

    // Every row, copied, for moving the settings from one database to another.
    std::vector<std::pair<std::string, sqlite3_value*>> Rows() const {
        std::vector<std::pair<std::string, sqlite3_value*>> rows;
        sqlite3_stmt* all = nullptr;
        if (db &&
            sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &all, nullptr) == SQLITE_OK) {
            while (sqlite3_step(all) == SQLITE_ROW) {
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
                rows.emplace_back(
                    std::string(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(all, 0))),
                    sqlite3_value_dup(sqlite3_column_value(all, 1)));
            }
        }
        sqlite3_finalize(all);
        return rows;
    }

    static void FreeRows(std::vector<std::pair<std::string, sqlite3_value*>>& rows) {
        for (auto& row : rows) {
            sqlite3_value_free(row.second);
        }
        rows.clear();
    }

    // Writes every row into the open database in one transaction, replacing what it held.
    bool ReplaceAll(const std::vector<std::pair<std::string, sqlite3_value*>>& rows) {
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return false;
        }
        bool ok = sqlite3_step(eraseAll) == SQLITE_DONE;
        sqlite3_reset(eraseAll);
        for (const auto& [key, value] : rows) {
            if (!ok) {
                break;
            }
            BindText(upsert, 1, key);
            sqlite3_bind_value(upsert, 2, value);
            ok = sqlite3_step(upsert) == SQLITE_DONE;
            sqlite3_reset(upsert);
            sqlite3_clear_bindings(upsert);
        }
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return ok;
    }

    // Moves the settings from memory into the file they belong in, when it can be written
    // again (space freed, rights given back). True once they are saved there.
    bool TryToSaveToFile() {
        if (retryFile.empty() || g_injectedWriteFailure != SQLITE_OK) {
            return false;
        }
        std::string why;
        if (!CreateDataFolder(retryFile.parent_path(), &why)) {
            return false;
        }
        const std::filesystem::path folder = retryFile.parent_path();
        const char* vfs = nullptr;
        const std::string name = SqliteName(folder, kFileName, &vfs);
        if (!LinkInTheWay(folder).empty()) {
            return false;
        }
        CreateOwnerOnly(folder);
        auto rows = Rows();
        Impl onDisk;
        const Failure failure = onDisk.Open(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs);
        const bool saved = !failure && !onDisk.OpenedReadOnly() && onDisk.ReplaceAll(rows);
        FreeRows(rows);
        if (!saved) {
            return false;
        }
        Close();
        std::swap(db, onDisk.db);
        std::swap(select, onDisk.select);
        std::swap(upsert, onDisk.upsert);
        std::swap(erase, onDisk.erase);
        std::swap(eraseAll, onDisk.eraseAll);
        file = retryFile;
        retryFile.clear();
        persistent = true;
        writeFailure.clear();
        Log::Info("Settings are saved to {} again", file.string());
        return true;
    }

    // A write to the file failed: the settings move to memory with the write that failed, so
    // the game keeps what it set, and every later write tries the file again.
    void KeepInMemory(const std::string& why) {
        auto rows = Rows();
        const std::filesystem::path belongsIn = file;
        Close();
        OpenMemory();
        ReplaceAll(rows);
        FreeRows(rows);
        file.clear();
        retryFile = belongsIn;
        const bool first = writeFailure.empty();
        writeFailure = why;
        if (first) {
            Log::Warning(
                "Settings cannot be saved to {} ({}); kept in memory, tried again at "
                "the next write",
                belongsIn.string(), why);
            if (onWriteFailure) {
                onWriteFailure(why);
            }
        }
    }

    // Runs the select for key; onRow reads the value column of the found row.
    template <class OnRow>
    bool Lookup(std::string_view key, OnRow&& onRow) {
        if (!select) {
            return false;
        }
        bool found = false;
        BindText(select, 1, key);
        const int rc = sqlite3_step(select);
        if (rc == SQLITE_ROW) {
            found = onRow(select);
        } else if (rc != SQLITE_DONE && !warnedRead) {
            warnedRead = true;
            Log::Warning("Could not read setting '{}': {}", key, sqlite3_errmsg(db));
        }
        sqlite3_reset(select);
        sqlite3_clear_bindings(select);
        return found;
    }

    static std::string Text(sqlite3_stmt* row) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    }

    // Reads key with `read`, which takes the row and says whether its value is of the kind
    // asked for. A value that is not is set aside under another key, with a warning, so that
    // the default the caller gets (and may write back) never replaces it unseen.
    template <class OnRow>
    void Read(std::string_view key, const char* kind, OnRow&& read) {
        bool unreadable = false;
        std::string shown;
        Lookup(key, [&](sqlite3_stmt* row) {
            if (read(row)) {
                return true;
            }
            unreadable = true;
            const int type = sqlite3_column_type(row, 0);
            shown = type == SQLITE_BLOB   ? std::string("bytes")
                    : type == SQLITE_NULL ? std::string("nothing")
                                          : fmt::format("'{}'", Shown(Text(row)));
            return false;
        });
        if (unreadable) {
            const std::string aside = SetAside(key);
            Log::Warning(
                "Saved setting '{}' holds {}, not {}; {} and the setting starts again from its "
                "default",
                Shown(key), shown, kind,
                aside.empty() ? std::string("it could not be kept aside")
                              : "kept it as '" + Shown(aside) + "'");
        }
    }

    // Moves the value of key to a free key "<key>.unreadable[-N]" and returns that key, or
    // empty when it could not be moved.
    std::string SetAside(std::string_view key) {
        if (!db) {
            return {};
        }
        std::string aside = std::string(key) + ".unreadable";
        for (int n = 2; HasRow(aside); ++n) {
            aside = std::string(key) + ".unreadable-" + std::to_string(n);
        }
        sqlite3_stmt* move = nullptr;
        bool moved = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (moved) {
            moved = sqlite3_prepare_v2(db, "UPDATE kv SET key = ?2 WHERE key = ?1", -1, &move,
                                       nullptr) == SQLITE_OK;
            if (moved) {
                BindText(move, 1, key);
                BindText(move, 2, aside);
                moved = sqlite3_step(move) == SQLITE_DONE;
            }
            sqlite3_finalize(move);
            moved = moved && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (!moved) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        if (moved && persistent) {
            SyncDataFolder();
        }
        return moved ? aside : std::string();
    }

    bool HasRow(std::string_view key) {
        return Lookup(key, [](sqlite3_stmt*) { return true; });
    }

    static int Step(sqlite3_stmt* statement) {
        const int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc;
    }

    // Runs one write; a failure is logged, never thrown. `write(impl)` binds and steps the
    // write on impl's statements and gives SQLite's result. A write the file refuses moves
    // the settings to memory with that write (KeepInMemory); a store kept in memory for want
    // of its file tries the file again after each write.
    template <class TWrite>
    void Write(std::string_view key, TWrite&& write) {
        const bool toFile = persistent;
        const bool injected = toFile && g_injectedWriteFailure != SQLITE_OK;
        const int rc = injected ? g_injectedWriteFailure : write(*this);
        if (rc == SQLITE_DONE) {
            if (toFile) {
                SyncDataFolder();
            } else if (TryToSaveToFile()) {
                SyncDataFolder();
            }
            return;
        }
        const std::string why = injected || !db ? sqlite3_errstr(rc) : sqlite3_errmsg(db);
        if (toFile) {
            KeepInMemory(why);
            write(*this);
            return;
        }
        Log::Warning("Could not save setting '{}': {}", key, why);
    }
};

KeyValueStore::KeyValueStore() : m_impl(std::make_unique<Impl>()) {
    detail::RememberStore(this);
    m_impl->OpenMemory();
}

KeyValueStore::KeyValueStore(const std::filesystem::path& dataFolder)
    : m_impl(std::make_unique<Impl>()) {
    detail::RememberStore(this);
    m_impl->OpenFolder(dataFolder);
}

KeyValueStore::~KeyValueStore() {
    detail::ForgetStore(this);
}

bool KeyValueStore::IsPersistent() const {
    return m_impl->persistent && m_impl->writeFailure.empty();
}

const std::filesystem::path& KeyValueStore::FilePath() const {
    return m_impl->file;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    int result = defaultValue;
    m_impl->Read(key, "a whole number", [&](sqlite3_stmt* row) {
        sqlite3_int64 value = 0;
        switch (sqlite3_column_type(row, 0)) {
            case SQLITE_INTEGER:
                value = sqlite3_column_int64(row, 0);
                break;
            case SQLITE_FLOAT: {
                const double real = sqlite3_column_double(row, 0);
                if (!std::isfinite(real) || std::trunc(real) != real) {
                    return false;
                }
                value = real < static_cast<double>(INT_MIN)   ? INT_MIN
                        : real > static_cast<double>(INT_MAX) ? INT_MAX
                                                              : static_cast<sqlite3_int64>(real);
                break;
            }
            case SQLITE_TEXT:
                if (!ParseWholeNumber(Impl::Text(row), value)) {
                    return false;
                }
                break;
            default:
                return false;
        }
        result = ClampToInt(value);
        return true;
    });
    return result;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    m_impl->Read(key, "a number", [&](sqlite3_stmt* row) {
        double value = 0.0;
        switch (sqlite3_column_type(row, 0)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                value = sqlite3_column_double(row, 0);
                break;
            case SQLITE_TEXT:
                if (!ParseReal(Impl::Text(row), value)) {
                    return false;
                }
                break;
            default:
                return false;
        }
        result = static_cast<float>(value);
        return true;
    });
    return result;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    m_impl->Read(key, "text", [&](sqlite3_stmt* row) {
        const int type = sqlite3_column_type(row, 0);
        // A number reads as the text it is written as.
        if (type != SQLITE_TEXT && type != SQLITE_INTEGER && type != SQLITE_FLOAT) {
            return false;
        }
        result = Impl::Text(row);
        return true;
    });
    return result;
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return m_impl->Lookup(key, [](sqlite3_stmt*) { return true; });
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    m_impl->Write(key, [&](Impl& impl) {
        if (!impl.upsert) {
            return SQLITE_MISUSE;
        }
        BindText(impl.upsert, 1, key);
        sqlite3_bind_int64(impl.upsert, 2, value);
        return Impl::Step(impl.upsert);
    });
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    m_impl->Write(key, [&](Impl& impl) {
        if (!impl.upsert) {
            return SQLITE_MISUSE;
        }
        BindText(impl.upsert, 1, key);
        sqlite3_bind_double(impl.upsert, 2, static_cast<double>(value));
        return Impl::Step(impl.upsert);
    });
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    m_impl->Write(key, [&](Impl& impl) {
        if (!impl.upsert) {
            return SQLITE_MISUSE;
        }
        BindText(impl.upsert, 1, key);
        BindText(impl.upsert, 2, value);
        return Impl::Step(impl.upsert);
    });
}

void KeyValueStore::DeleteKey(std::string_view key) {
    m_impl->Write(key, [&](Impl& impl) {
        if (!impl.erase) {
            return SQLITE_MISUSE;
        }
        BindText(impl.erase, 1, key);
        return Impl::Step(impl.erase);
    });
}

void KeyValueStore::DeleteAll() {
    m_impl->Write(
        "*", [](Impl& impl) { return impl.eraseAll ? Impl::Step(impl.eraseAll) : SQLITE_MISUSE; });
}

const std::string& KeyValueStore::WriteFailure() const {
    return m_impl->writeFailure;
}

void KeyValueStore::SetOnWriteFailure(std::function<void(const std::string&)> listener) {
    m_impl->onWriteFailure = std::move(listener);
}

void KeyValueStore::InjectWriteFailures(int sqliteCode) {
    g_injectedWriteFailure = sqliteCode;
}

void KeyValueStore::Save() {
    if (m_impl->persistent && m_impl->db) {
        sqlite3_wal_checkpoint_v2(m_impl->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        SyncDataFolder();
    }
}

}  // namespace engine
