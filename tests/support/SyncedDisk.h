#pragma once
// What a power cut would leave of a folder: the disk as a test sees it keeps each file only as
// it was at its last fsync or fdatasync, SQLite's included. Include this in one source file of
// a test executable only: it defines the process's fsync and fdatasync, which copy the synced
// file of a watched folder and then do the system's sync.
//
//   SyncedDisk::Watch(folder, [](const std::string& name) { ... SyncedDisk::Copy() ... });
//   ... writes ...
//   SyncedDisk::Stop();
#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace SyncedDisk {

struct State {
    std::mutex mutex;
    std::string folder;                        // watched, with a trailing '/'
    std::map<std::string, std::string> files;  // name in the folder -> bytes at its last sync
    std::function<void(const std::string& name)> onSync;
};

inline State& Get() {
    static State state;
    return state;
}

// From now on every sync of a file directly in `folder` is copied; `onSync` runs after each
// copy with the file's name.
inline void Watch(const std::filesystem::path& folder,
                  std::function<void(const std::string& name)> onSync = nullptr) {
    State& state = Get();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.folder = std::filesystem::weakly_canonical(folder).string() + "/";
    state.files.clear();
    state.onSync = std::move(onSync);
}

inline void Stop() {
    State& state = Get();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.folder.clear();
    state.files.clear();
    state.onSync = nullptr;
}

// The synced files as they are now (call from onSync or after the writes).
inline std::map<std::string, std::string> Copy() {
    return Get().files;
}

// Writes the synced files into `to`, as the folder would be found after a power cut.
inline void Restore(const std::map<std::string, std::string>& files,
                    const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    for (const auto& [name, bytes] : files) {
        const int fd = ::open((to / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
            ::close(fd);
        }
    }
}

inline void Record(int fd) {
    State& state = Get();
    std::function<void(const std::string&)> onSync;
    std::string name;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.folder.empty()) {
            return;
        }
        char path[PATH_MAX + 1];
        const ssize_t length =
            ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, PATH_MAX);
        if (length <= 0) {
            return;
        }
        const std::string file(path, static_cast<size_t>(length));
        if (file.rfind(state.folder, 0) != 0 ||
            file.find('/', state.folder.size()) != std::string::npos) {
            return;  // elsewhere, or the folder itself
        }
        name = file.substr(state.folder.size());
        std::string bytes;
        char buffer[65536];
        for (off_t at = 0;;) {
            const ssize_t got = ::pread(fd, buffer, sizeof(buffer), at);
            if (got <= 0) {
                break;
            }
            bytes.append(buffer, static_cast<size_t>(got));
            at += got;
        }
        state.files[name] = std::move(bytes);
        onSync = state.onSync;
    }
    if (onSync) {
        onSync(name);
    }
}

}  // namespace SyncedDisk

extern "C" int fsync(int fd) {
    using Sync = int (*)(int);
    static const Sync system = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
    const int rc = system(fd);
    if (rc == 0) {
        SyncedDisk::Record(fd);
    }
    return rc;
}

extern "C" int fdatasync(int fd) {
    using Sync = int (*)(int);
    static const Sync system = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    const int rc = system(fd);
    if (rc == 0) {
        SyncedDisk::Record(fd);
    }
    return rc;
}
#endif
