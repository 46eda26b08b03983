/*
 * Times the two ways described data comes to life: copying an object template into a world and
 * loading a settings asset from disk. The bench types bind field names to members,
 * RegisterBenchTypes makes the types known by name, and the JSON written here refers to both sets
 * of names, so registration comes first in each benchmark. The template is parsed once from text
 * in memory and then only instantiated, while the settings file is read again on each pass.
 */
#include "engine/core/Core.h"
#include "engine/data/Data.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

class BenchMover : public engine::Component {
public:
    float speed = 1.0f;
    glm::vec3 direction{0, 0, 1};
    // The names given here are the keys under "fields" in ObjectJson, so a rename has to be made
    // in both places.
    static void Describe(engine::TypeBuilder<BenchMover>& type) {
        type.Field("speed", &BenchMover::speed);
        type.Field("direction", &BenchMover::direction);
    }
};

class BenchMarker : public engine::Component {
public:
    std::string label;
    int points = 0;
    static void Describe(engine::TypeBuilder<BenchMarker>& type) {
        type.Field("label", &BenchMarker::label);
        type.Field("points", &BenchMarker::points);
    }
};

class BenchLink : public engine::Component {
public:
    // Written in the JSON as the string ".", so a copy has an object reference to fill in besides
    // plain values.
    engine::Handle<engine::SceneObject> target;
    float weight = 1.0f;
    static void Describe(engine::TypeBuilder<BenchLink>& type) {
        type.Field("target", &BenchLink::target);
        type.Field("weight", &BenchLink::weight);
    }
};

// Shaped like the rider and effects settings: a dozen tuning values.
struct BenchSettings {
    enum class Ease { Linear, OutQuad };
    float maxSpeed = 25, minSpeed = 0, acceleration = 2, deceleration = 4;
    float jumpDuration = 1.5f, jumpPower = 3, flipMultiplier = 0.6f, checkDelay = 0.2f;
    int maxRate = 50;
    glm::vec3 winRotation{0, 180, 0};
    Ease ease = Ease::Linear;
    // The keys differ from the member names: "AccelerationDuration" fills acceleration and
    // "MaxRateOverTime" fills maxRate. The settings file in BM_LoadAsset uses the keys.
    static void Describe(engine::TypeBuilder<BenchSettings>& type) {
        type.Field("MaxSpeed", &BenchSettings::maxSpeed);
        type.Field("MinSpeed", &BenchSettings::minSpeed);
        type.Field("AccelerationDuration", &BenchSettings::acceleration);
        type.Field("DecelerationDuration", &BenchSettings::deceleration);
        type.Field("JumpDuration", &BenchSettings::jumpDuration);
        type.Field("JumpPower", &BenchSettings::jumpPower);
        type.Field("FlipMultiplier", &BenchSettings::flipMultiplier);
        type.Field("CheckDelay", &BenchSettings::checkDelay);
        type.Field("MaxRateOverTime", &BenchSettings::maxRate);
        type.Field("WinPlayerRotation", &BenchSettings::winRotation);
        type.Field("Ease", &BenchSettings::ease);
    }
};

// Runs again whenever the benchmark library calls one of the functions below, which it may do
// several times to settle on an iteration count, so registering the same names repeatedly has to
// work.
void RegisterBenchTypes() {
    engine::RegisterComponent<BenchMover>("BenchMover");
    engine::RegisterComponent<BenchMarker>("BenchMarker");
    engine::RegisterComponent<BenchLink>("BenchLink");
    engine::RegisterAsset<BenchSettings>("BenchSettings");
    // The settings file gives Ease as the text "OutQuad"; this table ties such names to the enum
    // values.
    engine::RegisterEnum<BenchSettings::Ease>(
        "BenchEase",
        {{"Linear", BenchSettings::Ease::Linear}, {"OutQuad", BenchSettings::Ease::OutQuad}});
}

// Index 3 gives an object named "Piece3" at position [3, 0, 2] whose label is also "Piece3". The
// text must end with the object's closing brace, because TemplateJson cuts off that last
// character.
std::string ObjectJson(int index) {
    const std::string name = "Piece" + std::to_string(index);
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(index) +
           R"(, 0, 2]}, "components": [
        {"type": "BenchMover", "fields": {"speed": 3, "direction": [1, 0, 0]}},
        {"type": "BenchMarker", "fields": {"label": ")" +
           name + R"(", "points": 10}},
        {"type": "BenchLink", "fields": {"target": ".", "weight": 0.5}}]})";
}

// A root and count - 1 children, 3 components each; every link points back at the root.
std::string TemplateJson(int count) {
    std::string root = ObjectJson(0);
    // Removes the root's closing brace so that "children" becomes one more key of the same object;
    // the brace is put back after the list.
    root.pop_back();
    root += R"(, "children": [)";
    // Index 0 is the root, so a count of 3 adds Piece1 and Piece2 with one comma between them, and
    // a count of 1 leaves an empty list.
    for (int i = 1; i < count; ++i) {
        if (i > 1) {
            root += ',';
        }
        root += ObjectJson(i);
    }
    root += "]}";
    return R"({"type": "Template", "root": )" + root + "}";
}

void BM_InstantiateTemplate(benchmark::State& state) {
    RegisterBenchTypes();
    engine::Log::SetConsoleEnabled(false);
    engine::AssetDatabase assets(".");
    engine::DataReport report;
    // Parsing happens once, before the timing. With the argument 200 the template holds 200
    // objects and 600 components.
    const engine::LoadedFile file = assets.LoadText(
        "bench/template.json", TemplateJson(static_cast<int>(state.range(0))), report);
    if (!file) {
        state.SkipWithError(report.ToString().c_str());
        return;
    }
    engine::World world;
    for (auto _ : state) {
        engine::SceneObject& copy = engine::Instantiate(*file.objects);
        benchmark::DoNotOptimize(&copy);
        // Removing the copy is not timed, and it keeps copies from piling up in the world from
        // pass to pass.
        state.PauseTiming();
        world.Destroy(copy);
        world.Step();
        state.ResumeTiming();
    }
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_InstantiateTemplate)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_LoadAsset(benchmark::State& state) {
    RegisterBenchTypes();
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("monoride-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "settings");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the first load.
    std::ofstream(folder / "settings/transport.json") << R"({
  "type": "BenchSettings",
  "fields": {
    "MaxSpeed": 30, "MinSpeed": 2, "AccelerationDuration": 1.5, "DecelerationDuration": 3,
    "JumpDuration": 1.2, "JumpPower": 3.5, "FlipMultiplier": 0.5, "CheckDelay": 0.25,
    "MaxRateOverTime": 60, "WinPlayerRotation": [0, 180, 0], "Ease": "OutQuad"
  }
})";
    // Rooted at the scratch folder, which is why the load below uses a relative path.
    engine::AssetDatabase assets(folder);
    for (auto _ : state) {
        // Every pass reads the file afresh: the cost of a first load.
        assets.Clear();
        engine::DataReport report;
        auto settings = assets.Load<BenchSettings>("settings/transport.json", report);
        benchmark::DoNotOptimize(settings.Get());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadAsset)->Unit(benchmark::kMicrosecond);

}  // namespace
