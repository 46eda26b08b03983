#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// A file that only ever grows by whole newline-terminated records, for logs the game keeps
// across runs (the analytics buffer). Each Append is one write() to a file opened with
// O_APPEND, followed by fsync, so a batch either reaches the disk whole or, after a crash in
// the middle of the write, leaves a torn tail after the last newline. Open cuts such a tail
// off, so earlier records are never joined to a fragment.
//
//   engine::AppendOnlyFile file;
//   if (file.Open(dataFolder + "/events.jsonl")) file.Append("{\"a\":1}\n");
class AppendOnlyFile {
public:
    AppendOnlyFile() = default;
    ~AppendOnlyFile();
    AppendOnlyFile(const AppendOnlyFile&) = delete;
    AppendOnlyFile& operator=(const AppendOnlyFile&) = delete;
    AppendOnlyFile(AppendOnlyFile&& other) noexcept;
    AppendOnlyFile& operator=(AppendOnlyFile&& other) noexcept;

    // Opens (creating the file and its folders if missing) and repairs a torn tail. Returns
    // false, with the reason in the log, when the file cannot be opened; a link in its place
    // is not followed.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }
    // Bytes of whole records in the file.
    uint64_t Size() const { return m_size; }

    // Appends records that end with '\n'. Returns false when nothing was appended: the file is
    // not open, the records do not end with a newline, or the write or the sync failed (a
    // partly written batch is cut back off again).
    bool Append(std::string_view records);

private:
    bool RepairTail();

    int m_fd = -1;
    uint64_t m_size = 0;
    std::string m_path;
};

}  // namespace engine
