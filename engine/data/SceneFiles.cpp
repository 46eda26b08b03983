/*
 * Turns the scene files of an asset folder into definitions that the world can build by name and
 * index. One path loads each template in full before registering it; the other reads just the name
 * and build index and leaves the template to a build callback. In both, a file that fails is
 * skipped while the rest still register, and the result turns false. A build index belongs to the
 * first file listed with it. The deferred list lets the caller load the remaining files ahead of
 * their first build, through the same database the callbacks use.
 */
#include "engine/data/SceneFiles.h"

#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Instantiate.h"
#include "engine/data/ObjectTemplate.h"

#include "engine/data/Json.h"
#include "engine/data/PackedText.h"

#include <spdlog/fmt/fmt.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

namespace engine {

// The callback shares ownership of the template, so it lives as long as the definition does. The
// scene must not be null, since it is dereferenced at once.
void RegisterScene(World& world, std::shared_ptr<const ObjectTemplate> scene) {
    SceneDefinition definition;
    definition.name = scene->SceneName();
    definition.buildIndex = scene->BuildIndex();
    definition.build = [scene](World& target, Scene&) { InstantiateRoots(*scene, target); };
    world.RegisterScene(std::move(definition));
}

bool RegisterScenes(World& world, AssetDatabase& assets, DataReport& report,
                    std::string_view folder) {
    bool ok = true;
    std::map<int, std::string> used;
    for (const std::string& path : assets.ListFiles(folder, ".json")) {
        std::shared_ptr<const ObjectTemplate> scene = assets.LoadScene(path, report);
        if (!scene) {
            ok = false;
            continue;
        }
        // A failed load never gets here, so it claims no index. If two files both say 3, emplace
        // keeps the first one's path, which the fault then names.
        auto [place, fresh] = used.emplace(scene->BuildIndex(), path);
        if (!fresh) {
            report.Add(assets.DisplayName(path), "/buildIndex",
                       fmt::format("build index {} is already used by {}", scene->BuildIndex(),
                                   place->second));
            ok = false;
            continue;
        }
        RegisterScene(world, std::move(scene));
    }
    return ok;
}

namespace {

// A scene file's name and build index, read without loading what it refers to. False when the
// file is not plainly a scene with both (a link, a fault, a file too large): the whole load
// then says what is wrong.
bool ReadSceneHeader(const AssetDatabase& assets, const std::string& path, std::string& name,
                     int& buildIndex) {
    // 1 MiB as stored on disk; packed text may grow to four times that, 4 MiB, before the header
    // read gives up.
    constexpr uintmax_t kLargestHeaderRead = 1u << 20;
    namespace fs = std::filesystem;
    const fs::path full = assets.Root() / path;
    std::error_code error;
    // Looks at the link itself rather than its target, so a link is not a regular file and goes to
    // the full load.
    const fs::file_status status = fs::symlink_status(full, error);
    if (error || !fs::is_regular_file(status) || fs::file_size(full, error) > kLargestHeaderRead ||
        error) {
        return false;
    }
    std::ifstream stream(full, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    std::string bytes = std::move(text).str();
    if (IsPackedText(bytes)) {
        std::string unpacked;
        std::string unpackError;
        if (!UnpackText(bytes, 4 * kLargestHeaderRead, unpacked, unpackError)) {
            return false;
        }
        bytes = std::move(unpacked);
    }
    Json document;
    std::string parseError;
    if (!ParseJson(bytes, document, parseError) || !document.is_object()) {
        return false;
    }
    const auto type = document.find("type");
    const auto sceneName = document.find("name");
    const auto index = document.find("buildIndex");
    // Each end check must come before its iterator is used. An index such as 1.0 or 3000000000 is
    // turned down here, so the conversion to int below cannot lose anything.
    if (type == document.end() || !type->is_string() || *type != "Scene" ||
        sceneName == document.end() || !sceneName->is_string() || index == document.end() ||
        !index->is_number_integer() || *index < 0 || *index > std::numeric_limits<int>::max()) {
        return false;
    }
    name = sceneName->get<std::string>();
    buildIndex = index->get<int>();
    return true;
}

}  // namespace

bool RegisterScenesWhenBuilt(World& world, AssetDatabase& assets, DataReport& report,
                             std::vector<DeferredScene>& deferred, std::string_view folder) {
    bool ok = true;
    std::map<int, std::string> used;
    for (const std::string& path : assets.ListFiles(folder, ".json")) {
        SceneDefinition definition;
        std::shared_ptr<const ObjectTemplate> loaded;
        // The outputs are written only on success, so a refused header leaves the definition to be
        // filled from the loaded template.
        if (!ReadSceneHeader(assets, path, definition.name, definition.buildIndex)) {
            loaded = assets.LoadScene(path, report);
            if (!loaded) {
                ok = false;
                continue;
            }
            definition.name = loaded->SceneName();
            definition.buildIndex = loaded->BuildIndex();
        }
        // A readable header claims its index even if the rest of that file later fails to load.
        auto [place, fresh] = used.emplace(definition.buildIndex, path);
        if (!fresh) {
            report.Add(assets.DisplayName(path), "/buildIndex",
                       fmt::format("build index {} is already used by {}", definition.buildIndex,
                                   place->second));
            ok = false;
            continue;
        }
        if (loaded) {
            RegisterScene(world, std::move(loaded));
            continue;
        }
        // Loaded at the first build (and kept by the database); a fault goes to the log.
        definition.build = [&assets, path](World& target, Scene&) {
            // The database is captured by reference and must outlive the world's definition; the
            // path is a copy. The caller's report may be gone by now, hence a local one.
            DataReport faults;
            if (std::shared_ptr<const ObjectTemplate> scene = assets.LoadScene(path, faults)) {
                InstantiateRoots(*scene, target);
            }
            faults.LogErrors();
        };
        world.RegisterScene(std::move(definition));
        // The index is taken from the map because the definition has been moved away.
        deferred.push_back({path, place->first});
    }
    return ok;
}

bool LoadDeferredScenes(AssetDatabase& assets, const std::vector<DeferredScene>& deferred,
                        DataReport& report) {
    bool ok = true;
    for (const DeferredScene& scene : deferred) {
        // The load stands left of the && so that it still runs after an earlier failure and every
        // file's faults are reported.
        ok = assets.LoadScene(scene.path, report) != nullptr && ok;
    }
    return ok;
}

}  // namespace engine
