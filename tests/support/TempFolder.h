/*
 * Ties a uniquely named directory to an object's lifetime: the constructor creates it, callers
 * build paths inside it, and the destructor deletes it.
 */
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "monoride-test-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer; on failure m_path
        // stays empty.
        if (mkdtemp(pattern.data())) {
            m_path = pattern;
        }
    }
    ~TempFolder() {
        // The error_code overloads report failure without throwing filesystem errors out of the
        // destructor.
        std::error_code error;
        // Restores owner access if a test removed it from the folder itself, which could block
        // deletion.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(m_path, error);
    }
    // A copy's destructor would delete the folder while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};
