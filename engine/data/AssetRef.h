#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// A file that loads the first time it is used rather than with whatever refers to it. Every
// reference to the same file shares one, so the file is read at most once and the references
// stay the same asset for identity.
class DeferredAsset {
public:
    using Loader = std::function<std::shared_ptr<const void>()>;

    explicit DeferredAsset(Loader load) : m_load(std::move(load)) {}

    // Loads on the first call; a file that fails stays empty (its loader reports why).
    const std::shared_ptr<const void>& Resolve() {
        if (!m_asset && !m_tried) {
            m_tried = true;
            m_asset = m_load();
        }
        return m_asset;
    }
    bool Loaded() const { return m_tried; }
    // Lets go of a loaded file (what was made of it, and whoever still holds it, keep it): the
    // next Resolve reads it again. A file that failed stays failed.
    void Unload() {
        if (m_asset) {
            m_asset.reset();
            m_tried = false;
        }
    }

private:
    Loader m_load;
    std::shared_ptr<const void> m_asset;
    bool m_tried = false;
};

// A shared, read-only asset loaded from a file under assets/, with the path it came from
// (kept so that saving writes the reference back).
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, std::shared_ptr<const T> asset)
        : m_path(std::move(path)), m_asset(std::move(asset)) {}
    AssetRef(std::string path, std::shared_ptr<DeferredAsset> deferred)
        : m_path(std::move(path)), m_deferred(std::move(deferred)) {}

    // These load a deferred file when it is first asked for; it is held by the one stand-in
    // that every copy shares, so that Unload lets go of it for all of them.
    const T* Get() const {
        if (m_deferred) {
            return static_cast<const T*>(m_deferred->Resolve().get());
        }
        return m_asset.get();
    }
    const T* operator->() const { return Get(); }
    const T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    std::shared_ptr<const T> Shared() const {
        if (m_deferred) {
            return std::static_pointer_cast<const T>(m_deferred->Resolve());
        }
        return m_asset;
    }
    // A deferred file that was loaded is let go of (read again when next asked for): for files
    // used once in a while, such as a level's template once the level is built.
    void Unload() const {
        if (m_deferred) {
            m_deferred->Unload();
        }
    }

    const std::string& Path() const { return m_path; }
    // Tells references apart without loading a deferred file.
    const void* Identity() const {
        return m_deferred ? static_cast<const void*>(m_deferred.get()) : m_asset.get();
    }
    bool Deferred() const { return m_deferred != nullptr; }
    void Reset() {
        m_path.clear();
        m_asset.reset();
        m_deferred.reset();
    }

    friend bool operator==(const AssetRef& a, const AssetRef& b) {
        return a.Identity() == b.Identity();
    }

private:
    std::string m_path;
    // Empty for a deferred file, which m_deferred holds.
    std::shared_ptr<const T> m_asset;
    std::shared_ptr<DeferredAsset> m_deferred;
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
