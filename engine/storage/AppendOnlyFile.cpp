#include "engine/storage/AppendOnlyFile.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace engine {

namespace {

// Finds the offset just past the last newline before `end` (0 when there is none).
bool FindLastNewline(int fd, uint64_t end, uint64_t& wholeEnd) {
    char buffer[4096];
    uint64_t position = end;
    while (position > 0) {
        const uint64_t chunk = position < sizeof(buffer) ? position : sizeof(buffer);
        const uint64_t start = position - chunk;
        const ssize_t got = pread(fd, buffer, chunk, static_cast<off_t>(start));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got != static_cast<ssize_t>(chunk)) {
            return false;
        }
        for (uint64_t i = chunk; i-- > 0;) {
            if (buffer[i] == '\n') {
                wholeEnd = start + i + 1;
                return true;
            }
        }
        position = start;
    }
    wholeEnd = 0;
    return true;
}

// Missing folders are made owner-only, like the rest of the user's saved data.
bool CreateFolders(const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path partial;
    for (const std::filesystem::path& part : folder) {
        partial /= part;
        // Folders that exist are skipped, not made again: not every system answers mkdir("/")
        // with EEXIST (emscripten's file systems do not).
        struct stat info {};
        if (stat(partial.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            continue;
        }
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            error = std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool CurrentEnd(int fd, uint64_t& end) {
    const off_t offset = lseek(fd, 0, SEEK_END);
    if (offset < 0) {
        return false;
    }
    end = static_cast<uint64_t>(offset);
    return true;
}

}  // namespace

AppendOnlyFile::~AppendOnlyFile() {
    Close();
}

AppendOnlyFile::AppendOnlyFile(AppendOnlyFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)),
      m_size(std::exchange(other.m_size, 0)),
      m_path(std::move(other.m_path)) {}

AppendOnlyFile& AppendOnlyFile::operator=(AppendOnlyFile&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = std::exchange(other.m_fd, -1);
        m_size = std::exchange(other.m_size, 0);
        m_path = std::move(other.m_path);
    }
    return *this;
}

bool AppendOnlyFile::Open(const std::string& path) {
    Close();
    m_path = path;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::string error;
    if (!folder.empty() && !CreateFolders(folder, error)) {
        Log::Error("Cannot create the folder of {}: {}", path, error);
        return false;
    }
    do {
        // Never through a link: the file is the folder's own, not wherever a link points.
        m_fd = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        Log::Error("Cannot open {}: {}", path,
                   errno == ELOOP ? "it is a link, which is not followed" : std::strerror(errno));
        return false;
    }
    struct stat info {};
    if (fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        Log::Error("Cannot append to {}: not a regular file", path);
        Close();
        return false;
    }
    if (!RepairTail()) {
        Log::Error("Cannot repair the end of {}: {}", path, std::strerror(errno));
        Close();
        return false;
    }
    return true;
}

bool AppendOnlyFile::RepairTail() {
    uint64_t end = 0;
    uint64_t wholeEnd = 0;
    if (!CurrentEnd(m_fd, end) || !FindLastNewline(m_fd, end, wholeEnd)) {
        return false;
    }
    if (wholeEnd < end) {
        // A write was cut short by a crash: the fragment is no record and would corrupt the
        // next one appended to it.
        if (ftruncate(m_fd, static_cast<off_t>(wholeEnd)) != 0 || fsync(m_fd) != 0) {
            return false;
        }
        Log::Warning("Dropped {} bytes of a torn record at the end of {}", end - wholeEnd, m_path);
    }
    m_size = wholeEnd;
    return true;
}

void AppendOnlyFile::Close() {
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    m_size = 0;
}

bool AppendOnlyFile::Append(std::string_view records) {
    if (m_fd < 0 || records.empty() || records.back() != '\n') {
        return false;
    }
    uint64_t start = 0;
    if (!CurrentEnd(m_fd, start)) {
        return false;
    }
    // One write() for the whole batch; only a short write (disk full, a fatal signal) needs
    // the loop, and a failure then takes the partial batch back off.
    size_t written = 0;
    while (written < records.size()) {
        const ssize_t n = write(m_fd, records.data() + written, records.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = n < 0 ? errno : ENOSPC;
            if (ftruncate(m_fd, static_cast<off_t>(start)) != 0) {
                Log::Error("Cannot take a partial write back off {}", m_path);
            }
            Log::Error("Cannot append to {}: {}", m_path, std::strerror(error));
            return false;
        }
        written += static_cast<size_t>(n);
    }
    if (fsync(m_fd) != 0) {
        const int error = errno;
        // Not on the disk for sure: take it back, so that the caller's retry does not repeat it.
        if (ftruncate(m_fd, static_cast<off_t>(start)) != 0) {
            Log::Error("Cannot take an unsynced write back off {}", m_path);
        }
        Log::Error("Cannot sync {}: {}", m_path, std::strerror(error));
        return false;
    }
    m_size = start + records.size();
    SyncDataFolder();
    return true;
}

}  // namespace engine
