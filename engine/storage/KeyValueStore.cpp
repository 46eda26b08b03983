#include "engine/storage/KeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <functional>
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
    bool persistent = false;
    bool warnedRead = false;
    // The file the settings belong in while they are kept in memory because it could not be
    // written; every write tries it again.
    std::filesystem::path retryFile;
    std::string writeFailure;  // why the settings are not saved; empty while they are
    std::function<void(const std::string&)> onWriteFailure;

    ~Impl() { Close(); }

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
    Failure Open(const std::string& target, int flags) {
        const int rc = sqlite3_open_v2(target.c_str(), &db, flags, nullptr);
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
        // WAL with NORMAL sync: a commit is in the log before it returns, so a killed
        // process keeps it, and no write waits for the disk inside a frame.
        if (!failure) {
            failure = Exec("PRAGMA journal_mode=WAL");
        }
        if (!failure) {
            failure = Exec("PRAGMA synchronous=NORMAL");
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
    void SeedFrom(const std::filesystem::path& source) {
        if (!upsert) {
            return;
        }
        sqlite3* from = nullptr;
        const std::string uri = "file:" + PercentEncode(source.string()) + "?immutable=1";
        if (sqlite3_open_v2(uri.c_str(), &from, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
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
            Log::Warning("Settings kept in memory only: no data folder");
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
        // SQLite would create the file readable by everyone; the player's data is theirs.
        // Its write-ahead log and index files take the same rights from it.
        const int created = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (created >= 0) {
            ::close(created);
        }
        Failure failure = Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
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
                const Failure retry =
                    Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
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
            return;
        }
        OpenMemory();
        SeedFrom(file);
        Log::Warning("Settings kept in memory only: cannot write {} ({})", file.string(),
                     failure.message);
        retryFile = file;
        writeFailure = failure.message;
        file.clear();
    }

    // SQLite opens a file it may not write read-only without a word.
    bool OpenedReadOnly() const { return db && sqlite3_db_readonly(db, "main") == 1; }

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
        auto rows = Rows();
        Impl onDisk;
        const Failure failure =
            onDisk.Open(retryFile.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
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
    m_impl->Lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) {
            return false;
        }
        const sqlite3_int64 value = sqlite3_column_int64(row, 0);
        result = static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
        return true;
    });
    return result;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    float result = defaultValue;
    m_impl->Lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_FLOAT) {
            return false;
        }
        result = static_cast<float>(sqlite3_column_double(row, 0));
        return true;
    });
    return result;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::string result(defaultValue);
    m_impl->Lookup(key, [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
            return false;
        }
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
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
