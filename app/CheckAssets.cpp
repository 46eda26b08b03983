/*
 * Checks an assets folder by loading every file it lists and gathering the faults in one report.
 * Two checks across files follow: no two scenes may share a build index, and the game scene must
 * be among them. The faults are then printed without repeats, and whether a line was printed
 * decides the result.
 */
#include "app/CheckAssets.h"

#include "engine/data/Data.h"

#include <filesystem>
#include <map>
#include <set>

int RunCheckAssets(const std::string& assetsDir, std::ostream& out) {
    std::error_code error;
    // Passing the error code keeps is_directory from throwing when the path cannot be examined.
    if (!std::filesystem::is_directory(assetsDir, error)) {
        out << assetsDir << ": /: assets folder not found\n";
        return 1;
    }
    engine::AssetDatabase assets(assetsDir);
    engine::DataReport report;
    const std::vector<std::string> files = assets.ListFiles();
    std::map<int, std::string> buildIndices;
    for (const std::string& file : files) {
        const engine::LoadedFile& loaded = assets.Load(file, report);
        if (loaded.kind == engine::LoadedFile::Kind::Scene) {
            const int index = loaded.objects->BuildIndex();
            // emplace keeps the first owner of an index, so a second and a third scene with index
            // 1 are both reported against the first.
            auto [place, fresh] = buildIndices.emplace(index, file);
            if (!fresh) {
                report.Add(assets.DisplayName(file), "/buildIndex",
                           "build index " + std::to_string(index) + " is already used by " +
                               place->second);
            }
        }
    }
    // What the game cannot start without: some files, and the game scene among them.
    if (files.empty()) {
        report.Add(assetsDir, "", "no asset files in the assets folder");
    } else if (buildIndices.find(kGameSceneBuildIndex) == buildIndices.end()) {
        report.Add(assetsDir, "", "no game scene that loads (a scene with build index 1)");
    }
    // A file that others refer to reports its faults once per referrer; print each once.
    std::set<std::string> printed;
    for (const engine::DataError& fault : report.Errors()) {
        const std::string line = fault.ToString();
        // The set only filters repeats; lines still come out in the report's order.
        if (printed.insert(line).second) {
            out << line << '\n';
        }
    }
    if (!printed.empty()) {
        return 1;
    }
    out << "checked " << files.size() << " files: no faults\n";
    return 0;
}
