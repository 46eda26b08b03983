#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the game keeps its saved data: the --data-dir value when one is given, otherwise
// $XDG_DATA_HOME/monoride (an absolute $XDG_DATA_HOME only), otherwise
// $HOME/.local/share/monoride. Empty when no folder can be named. Creates nothing.
std::filesystem::path ResolveDataFolder(std::string_view dataDirFlag = {});

// Creates the folder and any missing parents with owner-only rights (0700). An existing
// folder keeps its rights. On failure returns false and says why in *error.
bool CreateDataFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// Keeps other games off a data folder for as long as it lives: one game at a time saves there,
// so that none writes its own older level over another's progress. The lock is the system's
// (an advisory lock on <folder>/monoride.lock), so a game that is killed lets go of it too.
// In the browser every tab of the game shares one folder: the page holds the browser's lock
// (a Web Lock) before it starts the game, and this reports it.
//   engine::DataFolderLock lock(folder);
//   if (lock.InUse()) { /* another game plays on this folder */ }
class DataFolderLock {
public:
    static constexpr const char* kFileName = "monoride.lock";

    // Creates the folder when missing. Never blocks.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return m_held; }
    // Another process holds the folder.
    bool InUse() const { return m_inUse; }
    // Why the lock could not be taken (the folder cannot be written, a link in place of the
    // lock file); empty when it is held or in use.
    const std::string& Error() const { return m_error; }

private:
    int m_fd = -1;
    bool m_held = false;
    bool m_inUse = false;
    std::string m_error;
};

// Makes what was just written to saved data last where the platform needs a step for that:
// in the browser the data folder is backed by IndexedDB, and this starts copying it there
// (writes made while a copy runs are copied right after it). Elsewhere a written file is
// already on disk, and this does nothing.
void SyncDataFolder();

}  // namespace engine
