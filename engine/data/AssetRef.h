#pragma once
#include <memory>
#include <string>
#include <utility>

namespace engine {

// A shared, read-only asset loaded from a file under assets/, with the path it came from
// (kept so that saving writes the reference back).
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, std::shared_ptr<const T> asset)
        : m_path(std::move(path)), m_asset(std::move(asset)) {}

    const T* Get() const { return m_asset.get(); }
    const T* operator->() const { return m_asset.get(); }
    const T& operator*() const { return *m_asset; }
    explicit operator bool() const { return m_asset != nullptr; }
    const std::string& Path() const { return m_path; }
    const std::shared_ptr<const T>& Shared() const { return m_asset; }
    void Reset() {
        m_path.clear();
        m_asset.reset();
    }

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.m_asset == b.m_asset; }

private:
    std::string m_path;
    std::shared_ptr<const T> m_asset;
};

// A file under assets/ that some other module loads itself (sprites, meshes, fonts), kept as
// its checked path relative to assets/. Empty means none.
struct AssetPath {
    std::string path;

    bool Empty() const { return path.empty(); }
    explicit operator bool() const { return !path.empty(); }
    friend bool operator==(const AssetPath& a, const AssetPath& b) { return a.path == b.path; }
};

}  // namespace engine
