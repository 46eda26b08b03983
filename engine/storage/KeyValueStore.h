#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The persistent key-value settings store: integers, floats and strings by key.
//
//   engine::KeyValueStore store(engine::ResolveDataFolder(flagValue));
//   store.SetInt("Level", 3);            // committed at once
//   int level = store.GetInt("Level", 1);
//
// On disk it is <data folder>/prefs.sqlite3, table kv(key TEXT PRIMARY KEY, value), in WAL
// mode: a write is committed and synced to the disk before SetX returns, so neither a killed
// process nor a power cut loses what it wrote. The files are made owner-only (0600) and are
// named through the folder, so a folder as deep as the system allows works; a link in place
// of one of them is never followed (the store stays in memory and says why).
// Opening never fails: a corrupt or unreadable file is moved aside to
// prefs.sqlite3.broken-<time> and the store starts empty; a folder that cannot be written
// keeps the store in memory (seeded from a readable file there). Both log one warning. A
// write that fails later (a full disk) moves the settings to memory too; see WriteFailure.
// A value written by something else as another kind is read as what it says where it can be
// (a whole number stored as text "12" or as the real 12.0 reads as 12; a number reads as its
// text); one that cannot (text "abc" asked for as a number) is moved to the key
// "<key>.unreadable" with a warning, and the default comes back.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite3";

    // An empty store that lives in memory only.
    KeyValueStore();
    // The store kept in dataFolder (created with owner-only rights when missing). An empty
    // path gives a memory store with a warning.
    explicit KeyValueStore(const std::filesystem::path& dataFolder);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // False when the store lives in memory (asked for, or fallen back to) or its last write
    // could not be saved.
    bool IsPersistent() const;
    // Why the settings are not saved to their file (it cannot be written, the disk is full),
    // or empty while they are. What the game sets is kept in memory meanwhile, and each write
    // tries the file again: once it works, everything set is saved there.
    const std::string& WriteFailure() const;
    // Called with the reason when writes start failing (again), not at every failed write.
    void SetOnWriteFailure(std::function<void(const std::string&)> listener);
    // Fault injection for tests: every write to a file fails with this SQLite result code as
    // a full disk (SQLITE_FULL) or a read-only file (SQLITE_READONLY) would; SQLITE_OK ends it.
    static void InjectWriteFailures(int sqliteCode);
    // The database file; empty for a memory store.
    const std::filesystem::path& FilePath() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every write is already committed; this also folds the write-ahead log into the file.
    void Save();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
