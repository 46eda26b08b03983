// Feeds arbitrary bytes to the data loaders as though they were a file under assets/. Whatever
// loads is also instantiated, saved and loaded again: what the engine saves it must read back.
#include "DataTestTypes.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, const engine::DataReport& report,
                       const engine::Json& saved) {
    std::fprintf(stderr, "%s\n%s\n%s\n", what, report.ToString().c_str(),
                 saved.dump(2, ' ', false, engine::Json::error_handler_t::replace).c_str());
    std::abort();
}

void CheckSavedAsset(engine::AssetDatabase& assets, const engine::LoadedFile& file) {
    engine::DataReport report;
    const engine::Json saved = engine::AssetDocument(*file.type, file.asset.get(), &report);
    const engine::LoadedFile again = assets.LoadText("saved.json", saved.dump(), report);
    if (!again) {
        Fail("a saved asset does not load again", report, saved);
    }
}

void CheckTemplate(engine::AssetDatabase& assets, const engine::ObjectTemplate& objects) {
    engine::World world;
    std::vector<engine::SceneObject*> roots = engine::InstantiateRoots(objects, world);
    for (engine::SceneObject* root : roots) {
        engine::DataReport report;
        const engine::Json saved = engine::SaveTemplate(*root, report);
        const engine::LoadedFile again = assets.LoadText("saved.json", saved.dump(), report);
        // A tree whose references a path cannot name is saved with faults; the rest must load.
        if (report.Ok() != static_cast<bool>(again) && report.Ok()) {
            Fail("a saved template does not load again", report, saved);
        }
        if (again) {
            engine::Instantiate(*again.objects);
        }
    }
    world.StepFrames(1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        RegisterDataTestTypes();
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)ready;
    static engine::AssetDatabase assets(MONORIDE_FUZZ_ASSETS);
    Probe::Journal().clear();

    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::DataReport report;
    const engine::LoadedFile file = assets.LoadText("fuzz.json", text, report);
    if (static_cast<bool>(file) != report.Ok()) {
        Fail("a load that reports faults must not give a result, and one without must", report, {});
    }
    if (file.kind == engine::LoadedFile::Kind::Asset) {
        CheckSavedAsset(assets, file);
    } else if (file.objects) {
        CheckTemplate(assets, *file.objects);
    }
    // The same bytes where references into folders read late (as levels/ is) wait for first
    // use: a reference to a missing file there is reported, whatever its name.
    static engine::AssetDatabase& late = []() -> engine::AssetDatabase& {
        static engine::AssetDatabase database(MONORIDE_FUZZ_ASSETS);
        database.DeferFolder("templates");
        database.DeferFolder("settings");
        return database;
    }();
    engine::DataReport lateReport;
    const engine::LoadedFile lateFile = late.LoadText("levels/fuzz.json", text, lateReport);
    if (static_cast<bool>(lateFile) != lateReport.Ok()) {
        Fail("a load that reports faults must not give a result, and one without must", lateReport,
             {});
    }
    if (lateFile.objects) {
        CheckTemplate(late, *lateFile.objects);
    }
    // The same bytes as the fields of an asset, read over an object (as skins are).
    AllFields fields;
    engine::DataReport fieldReport;
    engine::FromJsonText(fields, text, fieldReport, "fuzz", &assets);
    return 0;
}
