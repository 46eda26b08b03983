#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

namespace {

constexpr const char* kGameFolder = "monoride";

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        return home;
    }
    // No $HOME (started from a service or a bare environment): ask the user database.
    if (const passwd* entry = getpwuid(getuid())) {
        if (entry->pw_dir && entry->pw_dir[0] != '\0') {
            return entry->pw_dir;
        }
    }
    return {};
}

}  // namespace

std::filesystem::path ResolveDataFolder(std::string_view dataDirFlag) {
    if (!dataDirFlag.empty()) {
        return std::filesystem::path(std::string(dataDirFlag));
    }
    // A relative $XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kGameFolder;
    }
    const std::string home = HomeFolder();
    if (home.empty()) {
        return {};
    }
    return std::filesystem::path(home) / ".local" / "share" / kGameFolder;
}

bool CreateDataFolder(const std::filesystem::path& folder, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (folder.empty()) {
        return fail("no data folder given");
    }
    // Walk down from the first missing ancestor so every folder we make is owner-only.
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path p = folder; !p.empty(); p = p.parent_path()) {
        struct stat info {};
        if (stat(p.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                return fail(p.string() + " exists and is not a folder");
            }
            break;
        }
        if (errno != ENOENT) {
            return fail(p.string() + ": " + std::strerror(errno));
        }
        missing.push_back(p);
        if (p == p.parent_path()) {
            break;
        }
    }
    for (size_t i = missing.size(); i-- > 0;) {
        if (mkdir(missing[i].c_str(), 0700) != 0 && errno != EEXIST) {
            return fail("cannot create " + missing[i].string() + ": " + std::strerror(errno));
        }
    }
    return true;
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
#if defined(__EMSCRIPTEN__)
    (void)folder;
    // The page takes the browser's lock before the game starts (web/pre.js) and only starts
    // it once the lock is held. Under node, or on a page that keeps no saved data, nothing
    // else shares the folder.
    const int state = EM_ASM_INT({
        const lock = Module["dataFolderLock"];
        return lock == "held" ? 1 : lock == "none" ? 2 : 0;
    });
    if (state == 2) {
        m_error = "this browser cannot keep the game's other tabs off the saved data";
    } else {
        m_held = true;
    }
#else
    if (!CreateDataFolder(folder, &m_error)) {
        return;
    }
    const std::filesystem::path file = folder / kFileName;
    // Not through a link: the lock is a file of this folder, not wherever a link points.
    do {
        m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        m_error = file.string() + ": " + std::strerror(errno);
        return;
    }
    int rc = 0;
    do {
        rc = flock(m_fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_held = true;
        return;
    }
    if (errno == EWOULDBLOCK) {
        m_inUse = true;
    } else {
        m_error = file.string() + ": " + std::strerror(errno);
    }
    ::close(m_fd);
    m_fd = -1;
#endif
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) {
        ::close(m_fd);  // lets go of the lock
    }
}

void SyncDataFolder() {
#if defined(__EMSCRIPTEN__)
    // The page's start-up script mounts the folder and provides the copy (see web/pre.js);
    // builds that write straight to the disk (node) have none.
    EM_ASM({
        if (Module["syncDataFolder"]) {
            Module["syncDataFolder"]();
        }
    });
#endif
}

}  // namespace engine
