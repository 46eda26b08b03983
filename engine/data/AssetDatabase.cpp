#include "engine/data/AssetDatabase.h"

#include "engine/data/Context.h"
#include "engine/data/ObjectTemplate.h"
#include "engine/data/PackedText.h"
#include "engine/data/TemplateLoader.h"
#include "engine/data/TypeInfo.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

// 64 * 1048576 = 67108864 bytes (64 MiB). It limits the file on disk and is also handed to
// UnpackText as the limit for the unpacked text.
constexpr uintmax_t kLargestFile = 64u << 20;

// Created on first call, so it does not depend on the order in which static objects are
// initialised. Null means that the next Main() must build a database.
std::unique_ptr<AssetDatabase>& MainDatabase() {
    static std::unique_ptr<AssetDatabase> database;
    return database;
}

// Empty until SetMainRoot gives a folder; Main then falls back to DefaultRoot.
fs::path& MainRoot() {
    static fs::path root;
    return root;
}

// Compares whole path components, not characters: with root /data/assets, /data/assets/a.json is
// inside but /data/assets2/a.json is not, because "assets2" differs from "assets". The root itself
// counts as inside. Both paths must already be resolved, since ".." and links are not interpreted
// here.
bool IsInside(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) {
            continue;  // a trailing separator
        }
        if (p == path.end() || *p != *r) {
            return false;
        }
    }
    return true;
}

const char* KindName(LoadedFile::Kind kind) {
    switch (kind) {
        case LoadedFile::Kind::Template:
            return "a template";
        case LoadedFile::Kind::Scene:
            return "a scene";
        default:
            return "an asset";
    }
}

}  // namespace

// One cached file. It starts as Loading and ends as Loaded or Failed; a Failed entry has an empty
// file and at least one error, which is reported again on each later request instead of reading
// the file again.
struct AssetDatabase::Entry {
    enum class State { Loading, Loaded, Failed };
    State state = State::Loading;
    LoadedFile file;
    DataReport errors;
};

AssetDatabase::AssetDatabase(fs::path root) : m_root(root.lexically_normal()) {
    std::error_code error;
    // The root may itself be reached through a link, so resolved file paths must be compared with
    // the resolved root; against m_root, every file would seem to lie outside. m_root stays as it
    // is for messages and for opening files.
    m_canonicalRoot = fs::weakly_canonical(m_root, error);
    if (error) {
        m_canonicalRoot = fs::absolute(m_root, error).lexically_normal();
    }
}

AssetDatabase::~AssetDatabase() = default;

// The root is read only when the database is created. The returned reference is valid until the
// next SetMainRoot, which destroys the object.
AssetDatabase& AssetDatabase::Main() {
    auto& database = MainDatabase();
    if (!database) {
        database = std::make_unique<AssetDatabase>(MainRoot().empty() ? DefaultRoot() : MainRoot());
    }
    return *database;
}

// A function-local static, so a check can be added while other static objects are still being
// initialised.
std::vector<AssetDatabase::TemplateCheck>& AssetDatabase::TemplateChecks() {
    static std::vector<TemplateCheck> checks;
    return checks;
}

// A check applies to templates parsed from now on; those already in a cache are not checked again.
void AssetDatabase::AddTemplateCheck(TemplateCheck check) {
    TemplateChecks().push_back(std::move(check));
}

// The new database is not built here but at the next Main(). An empty root brings back
// DefaultRoot.
void AssetDatabase::SetMainRoot(fs::path root) {
    MainRoot() = std::move(root);
    MainDatabase().reset();
}

fs::path AssetDatabase::DefaultRoot() {
    std::error_code error;
#ifdef __linux__
    // The link names the running executable, so the result does not depend on the working
    // directory.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = executable.parent_path() / "assets";
        if (fs::is_directory(beside, error)) {
            return beside;
        }
        // Installed: <prefix>/games/monoride, its data in <prefix>/share/games/monoride.
        const fs::path installed =
            executable.parent_path().parent_path() / "share" / "games" / "monoride";
        // Looks for the scenes folder within, so a data folder without scenes is passed over and
        // the search goes on.
        if (fs::is_directory(installed / "scenes", error)) {
            return installed;
        }
    }
#endif
#ifdef MONORIDE_SOURCE_ASSETS
    if (fs::is_directory(MONORIDE_SOURCE_ASSETS, error)) {
        return MONORIDE_SOURCE_ASSETS;
    }
#endif
    // The last resort is returned without a check and is relative to the working directory; if it
    // is missing, loads report their files as not found.
    return "assets";
}

// Does no checking, since it must also name paths that were refused. Root "assets" and
// "settings/jump.json" give "assets/settings/jump.json"; an absolute path replaces the root when
// joined and so is shown as it was written.
std::string AssetDatabase::DisplayName(std::string_view path) const {
    return (m_root / fs::path(std::string(path))).generic_string();
}

// Looks at the text alone and never touches the disk, so it is cheap enough for every request. Odd
// spellings such as "a//b" or "./a" are refused rather than tidied: the accepted text is the cache
// key, and two spellings of one path would load the file twice. On refusal `normalized` is left
// unchanged.
bool AssetDatabase::NormalizeLexically(std::string_view path, std::string& normalized,
                                       std::string& error) const {
    if (path.empty()) {
        error = "empty file path";
        return false;
    }
    // System calls end a name at NUL, so the file opened would differ from the path checked here.
    if (path.find('\0') != std::string_view::npos) {
        error = "file path contains a NUL character";
        return false;
    }
    // Windows treats a backslash as a separator, so "..\\x" would pass the check for ".." below as
    // one ordinary name.
    if (path.find('\\') != std::string_view::npos) {
        error = "file paths separate folders with '/'";
        return false;
    }
    if (path.front() == '/') {
        error = fmt::format("'{}' is an absolute path; name files relative to assets/", path);
        return false;
    }
    // On Windows, joining a path that has a drive to the root discards the root.
    if (path.find(':') != std::string_view::npos) {
        error = fmt::format("'{}' names a drive or scheme; name files relative to assets/", path);
        return false;
    }
    size_t start = 0;
    // The <= lets a trailing '/' be seen as an empty last part: "levels/" has size 7, the second
    // round starts at 7, finds an empty part and refuses it. For "a/b" the start goes 0, 2, 4 and
    // the loop ends after "b".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        const std::string_view part = path.substr(start, end - start);
        if (part.empty()) {
            error = fmt::format("'{}' has an empty folder name", path);
            return false;
        }
        if (part == "..") {
            error = fmt::format("'{}' leaves the assets folder", path);
            return false;
        }
        if (part == ".") {
            error = fmt::format("'{}' contains '.'; write the path without it", path);
            return false;
        }
        start = end + 1;
    }
    normalized = std::string(path);
    return true;
}

bool AssetDatabase::StaysInside(const std::string& normalized, std::string& error) const {
    // Symbolic links may point anywhere: the real place must still be inside the folder.
    std::error_code failure;
    // The weak form resolves the part of the path that exists and keeps the rest, so a missing
    // file passes here and is reported as not found by a later step.
    const fs::path real = fs::weakly_canonical(m_root / normalized, failure);
    if (failure || !IsInside(real, m_canonicalRoot)) {
        error = fmt::format("'{}' leaves the assets folder through a symbolic link", normalized);
        return false;
    }
    return true;
}

bool AssetDatabase::Normalize(std::string_view path, std::string& normalized,
                              std::string& error) const {
    // The order matters: StaysInside joins the path to the root, which is only meaningful once
    // absolute paths and ".." have been refused.
    return NormalizeLexically(path, normalized, error) && StaysInside(normalized, error);
}

// `path` must not view the string passed as `normalized`, because the message below still reads it
// after that string was written. A folder counts as not found.
bool AssetDatabase::ResolveFile(std::string_view path, std::string& normalized,
                                std::string& error) const {
    if (!Normalize(path, normalized, error)) {
        return false;
    }
    std::error_code failure;
    if (!fs::is_regular_file(m_root / normalized, failure)) {
        error = fmt::format("file '{}' not found", path);
        return false;
    }
    return true;
}

std::vector<std::string> AssetDatabase::ListFiles(std::string_view folder,
                                                  std::string_view extension) const {
    std::vector<std::string> files;
    std::error_code error;
    const fs::path start = folder.empty() ? m_root : m_root / fs::path(std::string(folder));
    // A missing folder gives an empty list, not an error.
    if (!fs::is_directory(start, error)) {
        return files;
    }
    fs::recursive_directory_iterator it(start, fs::directory_options::skip_permission_denied,
                                        error);
    // Uses the error-code forms throughout, so a failure ends the walk with the files found so far
    // instead of throwing.
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        // The length test must come first, or the subtraction would wrap for names shorter than
        // the extension. For "a.json" and ".json" the comparison starts at 6 - 5 = 1.
        if (name.size() < extension.size() ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
            continue;
        }
        // Kept apart from `error`, so that one entry whose type cannot be read does not end the
        // whole walk.
        std::error_code kind;
        if (it->is_directory(kind)) {
            continue;
        }
        // Relative to the root even when only a subfolder is listed, so each result can be passed
        // straight to Load.
        files.push_back(path.lexically_relative(m_root).generic_string());
    }
    // Directory order is unspecified; sorting makes the list the same on every run.
    std::sort(files.begin(), files.end());
    return files;
}

// The reference points into the cache, or to a shared empty file when the path is refused. It is
// valid until Clear or Forget drops the entry; copy the shared pointers to keep the contents
// longer.
const LoadedFile& AssetDatabase::Load(std::string_view path, DataReport& report) {
    static const LoadedFile none;
    std::string normalized;
    std::string error;
    if (!NormalizeLexically(path, normalized, error)) {
        report.Add(DisplayName(path), "", error);
        return none;
    }
    return LoadNormalized(normalized, report);
}

// Expects a path that passed NormalizeLexically. It is re-entered for each file that the one being
// parsed refers to.
const LoadedFile& AssetDatabase::LoadNormalized(const std::string& normalized, DataReport& report) {
    static const LoadedFile none;
    auto found = m_entries.find(normalized);
    if (found != m_entries.end()) {
        Entry& entry = *found->second;
        // Still Loading means that the file is on the m_loading stack, so this request comes from
        // inside its own load. With a.json and b.json on the stack and b.json asking for a.json,
        // the message reads "a.json -> b.json -> a.json" and is charged to b.json, the file on
        // top.
        if (entry.state == Entry::State::Loading) {
            std::string chain;
            for (const std::string& loading : m_loading) {
                chain += loading + " -> ";
            }
            report.Add(DisplayName(m_loading.back()), "",
                       "files refer to each other in a loop: " + chain + normalized);
            return none;
        }
        report.Append(entry.errors);
        return entry.file;
    }
    // Stops long chains before recursion can exhaust the stack. No entry is made, so the file
    // refused here can still load when it is reached by a shorter chain.
    if (m_loading.size() >= kMaxNesting) {
        report.Add(DisplayName(normalized), "", "too many files refer on to each other");
        return none;
    }
    // Checked once, when first asked for: what is in the cache has passed.
    std::string error;
    if (!StaysInside(normalized, error)) {
        report.Add(DisplayName(normalized), "", error);
        return none;
    }
    auto owned = std::make_unique<Entry>();
    Entry& entry = *owned;
    // Entered before parsing, so that a reference back to this file finds it as Loading instead of
    // starting again. The entry has its own allocation, so `entry` stays valid while nested loads
    // add to the map.
    m_entries.emplace(normalized, std::move(owned));
    m_loading.push_back(normalized);

    const fs::path full = m_root / normalized;
    std::error_code failure;
    // Asked before reading, so an oversized file is never brought into memory.
    const uintmax_t size = fs::file_size(full, failure);
    if (failure) {
        entry.errors.Add(DisplayName(normalized), "", "file not found");
    } else if (size > kLargestFile) {
        entry.errors.Add(DisplayName(normalized), "", "file is too large");
    } else {
        std::ifstream stream(full, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        // Large shipped files may be packed; they read like their text.
        const std::string bytes = std::move(text).str();
        const bool packed = IsPackedText(bytes);
        std::string unpacked;
        std::string unpackError;
        // The copy above goes through the buffer, not the stream; a file that could not be opened
        // leaves the stream failed without end-of-file.
        if (!stream && !stream.eof()) {
            entry.errors.Add(DisplayName(normalized), "", "file cannot be read");
        } else if (packed && !UnpackText(bytes, kLargestFile, unpacked, unpackError)) {
            entry.errors.Add(DisplayName(normalized), "", unpackError);
        } else {
            entry.file = Parse(normalized, packed ? unpacked : bytes, entry.errors);
        }
    }
    // Parse turns standard exceptions into reports, so a throwing constructor still gets here and
    // the stack stays matched.
    m_loading.pop_back();
    // One fault is enough to drop whatever was built. The fallback message keeps the rule that a
    // failed entry always has something to report.
    if (entry.errors.Ok() && entry.file) {
        entry.state = Entry::State::Loaded;
    } else {
        entry.state = Entry::State::Failed;
        entry.file = LoadedFile{};
        if (entry.errors.Ok()) {
            entry.errors.Add(DisplayName(normalized), "", "file could not be loaded");
        }
    }
    report.Append(entry.errors);
    return entry.file;
}

LoadedFile AssetDatabase::LoadText(std::string_view path, std::string_view text,
                                   DataReport& report) {
    std::string normalized;
    std::string error;
    if (!NormalizeLexically(path, normalized, error)) {
        // A refused path is no fault here, since nothing is opened with it; it only names the text
        // in messages.
        normalized = std::string(path);
    }
    // A separate report, so faults the caller had already collected do not make this text fail.
    // The text gets no cache entry.
    DataReport own;
    LoadedFile file = Parse(normalized, text, own);
    report.Append(own);
    return own.Ok() ? file : LoadedFile{};
}

// Builds the result from text already in memory. Faults go to `report`, and callers must discard
// the result unless that report is Ok.
LoadedFile AssetDatabase::Parse(const std::string& normalized, std::string_view text,
                                DataReport& report) {
    const std::string display = DisplayName(normalized);
    try {
        Json document;
        std::string parseError;
        if (!ParseJson(text, document, parseError)) {
            report.Add(display, "", "malformed JSON: " + parseError);
            return {};
        }
        if (!document.is_object()) {
            report.Add(display, "", "expected a JSON object with a \"type\"");
            return {};
        }
        auto type = document.find("type");
        if (type == document.end() || !type->is_string()) {
            report.Add(display, type == document.end() ? "" : "/type",
                       "expected \"type\": the asset type, \"Template\" or \"Scene\"");
            return {};
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        // These two names are handled before the registry is asked, so an asset type registered
        // under either could not be loaded from a file.
        if (typeName == "Template" || typeName == "Scene") {
            const bool scene = typeName == "Scene";
            LoadedFile file;
            file.objects = TemplateLoader::Load(
                *this, normalized, document,
                scene ? ObjectTemplate::Kind::Scene : ObjectTemplate::Kind::Template, report);
            // What the game needs of a template beyond its fields (a level that can be played
            // to its end), once its fields are sound: refused here, so the checker and the
            // game refuse the same files.
            if (file.objects && !scene) {
                // Collects the faults of the checks alone. All checks run even after one fails, so
                // their faults are reported together.
                DataReport checked;
                for (const TemplateCheck& check : TemplateChecks()) {
                    check(normalized, display, document, checked);
                }
                report.Append(checked);
                if (!checked.Ok()) {
                    file.objects.reset();
                }
            }
            // Without objects the kind stays None, which is what makes LoadedFile test false.
            file.kind = file.objects
                            ? (scene ? LoadedFile::Kind::Scene : LoadedFile::Kind::Template)
                            : LoadedFile::Kind::None;
            return file;
        }
        const TypeInfo* info = TypeRegistry::Global().Find(typeName);
        if (!info) {
            report.Add(display, "/type", fmt::format("unknown type '{}'", typeName));
            return {};
        }
        if (info->Kind() != TypeKind::Asset) {
            report.Add(display, "/type", fmt::format("'{}' is not an asset type", typeName));
            return {};
        }
        std::shared_ptr<void> asset = info->Create();
        if (!asset) {
            report.Add(display, "/type", fmt::format("'{}' cannot be created", typeName));
            return {};
        }
        // Carries the JSON path for messages and this database, through which references in the
        // fields are loaded.
        LoadContext context(display, report, this);
        for (auto it = document.begin(); it != document.end(); ++it) {
            if (it.key() == "type") {
                continue;
            }
            // Each PushKey needs its Pop at the end of the round, or later faults would be
            // reported at the wrong place. An unknown member does not stop the loop, so one load
            // shows every fault.
            context.Path().PushKey(it.key());
            if (it.key() == "fields") {
                info->ReadFields(asset.get(), it.value(), context);
            } else {
                context.Error(fmt::format(
                    "unknown member '{}' (an asset has \"type\" and \"fields\")", it.key()));
            }
            context.Path().Pop();
        }
        // A partly filled asset is dropped here and never reaches the cache.
        if (context.ErrorCount() > 0) {
            return {};
        }
        LoadedFile file;
        file.kind = LoadedFile::Kind::Asset;
        // The asset is held as void; Extract needs this type to find out what it can be used as.
        file.type = info;
        file.asset = std::move(asset);
        return file;
    } catch (const std::exception& error) {
        // Component constructors and the like may throw; a bad file must never take the game down.
        report.Add(display, "", std::string("could not be loaded: ") + error.what());
        return {};
    }
}

// Expects a file that loaded. On success `asset` points exactly at an object of `type`, which is
// what lets callers cast it back statically.
bool AssetDatabase::Extract(const LoadedFile& file, std::type_index type,
                            std::shared_ptr<const void>& asset, std::string& why) {
    // Templates and scenes hold the same class, so the kind decides: asking for an ObjectTemplate
    // means a template, and a scene is refused.
    if (type == std::type_index(typeid(ObjectTemplate))) {
        if (file.kind != LoadedFile::Kind::Template) {
            why = fmt::format("expected a template, found {}", KindName(file.kind));
            return false;
        }
        asset = file.objects;
        return true;
    }
    if (file.kind != LoadedFile::Kind::Asset) {
        why = fmt::format("expected an asset, found {}", KindName(file.kind));
        return false;
    }
    // A base class part may lie at another address than the whole asset, so a plain cast from void
    // would be wrong.
    void* part = file.type->Upcast(file.asset.get(), type);
    if (!part) {
        const TypeInfo* wanted = TypeRegistry::Global().Find(type);
        why = fmt::format("expected a {} asset, found {}",
                          wanted ? wanted->Name() : std::string(type.name()), file.type->Name());
        return false;
    }
    // Points at the part but shares ownership of the whole asset: if the part starts 16 bytes in,
    // holding it still keeps the complete object alive.
    asset = std::shared_ptr<const void>(file.asset, part);
    return true;
}

bool AssetDatabase::LoadTyped(std::string_view path, std::type_index type, DataReport& report,
                              std::string& normalized, std::shared_ptr<const void>& asset) {
    std::string error;
    if (!NormalizeLexically(path, normalized, error)) {
        report.Add(DisplayName(path), "", error);
        return false;
    }
    const LoadedFile& file = LoadNormalized(normalized, report);
    if (!file) {
        return false;
    }
    if (!Extract(file, type, asset, error)) {
        report.Add(DisplayName(normalized), "/type", error);
        return false;
    }
    return true;
}

bool AssetDatabase::LoadForReference(std::string_view path, std::type_index type,
                                     LoadContext& context, std::string& normalized,
                                     std::shared_ptr<const void>& asset) {
    std::string error;
    if (!NormalizeLexically(path, normalized, error)) {
        context.Error(error);
        return false;
    }
    // Checked here as well as in LoadNormalized so that the fault is placed at the reference
    // itself. A cached path has passed already and skips the disk access.
    if (!m_entries.count(normalized) && !StaysInside(normalized, error)) {
        context.Error(error);
        return false;
    }
    // The referred file's own faults go to the referring file's report, and the error below adds
    // where the reference stands. A fault therefore also fails the files that refer to it.
    const LoadedFile& file = LoadNormalized(normalized, context.Report());
    if (!file) {
        context.Error(fmt::format("'{}' could not be loaded", normalized));
        return false;
    }
    if (!Extract(file, type, asset, error)) {
        context.Error(fmt::format("'{}': {}", normalized, error));
        return false;
    }
    return true;
}

bool AssetDatabase::LoadForReference(std::string_view path, std::type_index type,
                                     LoadContext& context, std::string& normalized,
                                     std::shared_ptr<const void>& asset,
                                     std::shared_ptr<DeferredAsset>& deferred) {
    std::string error;
    if (!NormalizeLexically(path, normalized, error)) {
        context.Error(error);
        return false;
    }
    auto loaded = m_entries.find(normalized);
    // A file already in the cache is used directly, even in a deferred folder; if it is still
    // loading, this reports the loop.
    if (!IsDeferred(normalized) || loaded != m_entries.end()) {
        return LoadForReference(path, type, context, normalized, asset);
    }
    const std::string key = normalized + '\n' + type.name();
    auto shared = m_deferred.find(key);
    if (shared != m_deferred.end()) {
        deferred = shared->second;
        return true;
    }
    // ResolveFile writes its result while it still reads the path: never the same string.
    const std::string lexical = normalized;
    if (!ResolveFile(lexical, normalized, error)) {
        context.Error(error);
        return false;
    }
    // Captures `this` without owning the database, so the weak pointer must be tested before any
    // member is used.
    deferred = std::make_shared<DeferredAsset>([this, alive = std::weak_ptr<int>(m_alive),
                                                normalized, type]() -> std::shared_ptr<const void> {
        DataReport report;
        std::shared_ptr<const void> result;
        if (alive.expired()) {
            report.Add(normalized, "", "the assets folder it belongs to was closed");
        } else {
            std::string name;
            LoadTyped(normalized, type, report, name, result);
            // The stand-in holds what it loaded, for as long as its users want it: the
            // database keeps no copy (the files it refers to stay, shared as usual).
            if (m_loading.empty()) {
                m_entries.erase(normalized);
            }
        }
        report.LogErrors();
        return report.Ok() ? result : nullptr;
    });
    m_deferred.emplace(key, deferred);
    return true;
}

// "levels", "levels/" and "levels//" all become "levels/". An empty name or "/" becomes "/" alone,
// whose size of 1 fails the test below, so the whole root cannot be deferred.
void AssetDatabase::DeferFolder(std::string folder) {
    while (!folder.empty() && folder.back() == '/') {
        folder.pop_back();
    }
    folder += '/';
    if (folder.size() > 1 && std::find(m_deferredFolders.begin(), m_deferredFolders.end(),
                                       folder) == m_deferredFolders.end()) {
        m_deferredFolders.push_back(std::move(folder));
    }
}

bool AssetDatabase::IsDeferred(const std::string& normalized) const {
    for (const std::string& folder : m_deferredFolders) {
        // The stored '/' makes this match whole folder names: "levels/a.json" and
        // "levels/x/b.json" are deferred, "levels2/a.json" is not.
        if (normalized.compare(0, folder.size(), folder) == 0) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<const ObjectTemplate> AssetDatabase::LoadTemplate(std::string_view path,
                                                                  DataReport& report) {
    std::string normalized;
    std::shared_ptr<const void> asset;
    if (!LoadTyped(path, typeid(ObjectTemplate), report, normalized, asset)) {
        return nullptr;
    }
    // Valid because Extract stores file.objects itself when asked for this type.
    return std::static_pointer_cast<const ObjectTemplate>(asset);
}

std::shared_ptr<const ObjectTemplate> AssetDatabase::LoadScene(std::string_view path,
                                                               DataReport& report) {
    const LoadedFile& file = Load(path, report);
    if (!file) {
        return nullptr;
    }
    // Checked here rather than through Extract, which takes the same class to mean a template.
    if (file.kind != LoadedFile::Kind::Scene) {
        report.Add(DisplayName(path), "/type",
                   fmt::format("expected a scene, found {}", KindName(file.kind)));
        return nullptr;
    }
    return file.objects;
}

// Must not run during a load, which still holds a reference to its entry. Objects already handed
// out live on through their shared pointers, and the list of deferred folders is kept.
void AssetDatabase::Clear() {
    m_entries.clear();
    m_deferred.clear();
}

void AssetDatabase::Forget(std::string_view path) {
    std::string normalized;
    std::string error;
    // A refused path can never have become a cache key, so there is nothing to drop.
    if (NormalizeLexically(path, normalized, error)) {
        m_entries.erase(normalized);
        m_deferred.erase(normalized);
    }
}

// Failed and still loading files are in the map too, so its size would be too high. Deferred files
// that gave up their entry after loading are not counted.
size_t AssetDatabase::LoadedCount() const {
    size_t count = 0;
    for (const auto& [path, entry] : m_entries) {
        count += entry->state == Entry::State::Loaded ? 1 : 0;
    }
    return count;
}

}  // namespace engine
