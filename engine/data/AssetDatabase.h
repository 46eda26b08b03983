#pragma once
#include "engine/data/AssetRef.h"
#include "engine/data/DataError.h"
#include "engine/data/Json.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class LoadContext;
class ObjectTemplate;
class TypeInfo;

// What one file turned out to be.
struct LoadedFile {
    enum class Kind { None, Asset, Template, Scene };

    Kind kind = Kind::None;
    const TypeInfo* type = nullptr;                 // assets
    std::shared_ptr<void> asset;                    // assets
    std::shared_ptr<const ObjectTemplate> objects;  // templates and scenes

    explicit operator bool() const { return kind != Kind::None; }
};

// The assets folder: loads each file once and shares the result read-only. Paths are relative
// to the folder, with '/' between names; a path that leaves the folder ("..", an absolute
// path, a symbolic link that points outside) is refused. A file that has any fault is not
// loaded at all; its faults are reported each time it is asked for.
//
//   engine::DataReport report;
//   auto jump = engine::AssetDatabase::Main().Load<JumpSettings>("settings/jump.json", report);
class AssetDatabase {
public:
    // Longest chain of files that load each other.
    static constexpr size_t kMaxNesting = 32;

    explicit AssetDatabase(std::filesystem::path root);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The process's database, rooted at SetMainRoot's folder or else at DefaultRoot().
    static AssetDatabase& Main();
    // For --assets DIR. Drops what Main had loaded (assets in use stay alive).
    static void SetMainRoot(std::filesystem::path root);

    // A check of a template file's document beyond its fields, run at every load of a
    // template (not a scene) in every database, once it was built without a fault: faults it adds
    // to the report (file `display`, its JSON path) refuse the file. `normalized` is its path under
    // the assets folder ("levels/first_ride.json"). The game adds what a level needs.
    using TemplateCheck =
        std::function<void(const std::string& normalized, const std::string& display,
                           const Json& document, DataReport& report)>;
    static void AddTemplateCheck(TemplateCheck check);
    // An "assets" folder beside the executable, else the installed data folder
    // (<prefix>/share/games/monoride beside <prefix>/games/), else the source tree's, else
    // ./assets.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return m_root; }
    // How a file is named in messages: the root as given, then the path.
    std::string DisplayName(std::string_view path) const;

    // Checks a path and gives its normal form; false with the reason when it is refused.
    bool Normalize(std::string_view path, std::string& normalized, std::string& error) const;
    // Normalize, and the file must exist.
    bool ResolveFile(std::string_view path, std::string& normalized, std::string& error) const;
    // Every file under `folder` (all of assets/ when empty) whose name ends in `extension`,
    // sorted.
    std::vector<std::string> ListFiles(std::string_view folder = {},
                                       std::string_view extension = ".json") const;

    const LoadedFile& Load(std::string_view path, DataReport& report);
    template <class T>
    AssetRef<T> Load(std::string_view path, DataReport& report) {
        std::string normalized;
        std::shared_ptr<const void> asset;
        if (!LoadTyped(path, typeid(T), report, normalized, asset)) {
            return {};
        }
        return AssetRef<T>(std::move(normalized),
                           std::static_pointer_cast<const T>(std::move(asset)));
    }
    // The same, with faults written to the engine log.
    template <class T>
    AssetRef<T> Load(std::string_view path) {
        DataReport report;
        AssetRef<T> asset = Load<T>(path, report);
        report.LogErrors();
        return asset;
    }
    std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path, DataReport& report);
    std::shared_ptr<const ObjectTemplate> LoadScene(std::string_view path, DataReport& report);

    // Reads `text` as though it were the file at `path`, without keeping the result (data kept
    // outside assets/, tests, fuzzing). Files it refers to load through this database.
    LoadedFile LoadText(std::string_view path, std::string_view text, DataReport& report);

    void Clear();
    // Drops one file (and its deferred stand-in), so that it is read again when next asked
    // for; what was made of it stays alive where it is used.
    void Forget(std::string_view path);
    size_t LoadedCount() const;

    // References into `folder` (say "levels") load the file when first used instead of with
    // the file that refers to it; a missing file is still reported at once, any other fault
    // goes to the log, with the file and the place in it, when the file is first used.
    void DeferFolder(std::string folder);

    // Used by asset reference fields while a file loads.
    bool LoadForReference(std::string_view path, std::type_index type, LoadContext& context,
                          std::string& normalized, std::shared_ptr<const void>& asset);
    // The same; a reference into a deferred folder gives `deferred` instead of `asset`.
    bool LoadForReference(std::string_view path, std::type_index type, LoadContext& context,
                          std::string& normalized, std::shared_ptr<const void>& asset,
                          std::shared_ptr<DeferredAsset>& deferred);

private:
    static std::vector<TemplateCheck>& TemplateChecks();
    struct Entry;

    bool NormalizeLexically(std::string_view path, std::string& normalized,
                            std::string& error) const;
    bool IsDeferred(const std::string& normalized) const;
    bool StaysInside(const std::string& normalized, std::string& error) const;
    const LoadedFile& LoadNormalized(const std::string& normalized, DataReport& report);
    bool LoadTyped(std::string_view path, std::type_index type, DataReport& report,
                   std::string& normalized, std::shared_ptr<const void>& asset);
    // Gives the part of `file` that is a `type`, or the reason it is not.
    static bool Extract(const LoadedFile& file, std::type_index type,
                        std::shared_ptr<const void>& asset, std::string& why);
    LoadedFile Parse(const std::string& normalized, std::string_view text, DataReport& report);

    std::filesystem::path m_root;
    std::filesystem::path m_canonicalRoot;
    std::unordered_map<std::string, std::unique_ptr<Entry>> m_entries;
    std::vector<std::string> m_loading;          // files being loaded, outermost first
    std::vector<std::string> m_deferredFolders;  // each ends in '/'
    std::unordered_map<std::string, std::shared_ptr<DeferredAsset>> m_deferred;
    // Deferred files may be used after the database is gone; they check this first.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace engine
