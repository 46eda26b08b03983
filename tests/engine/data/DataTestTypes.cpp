/*
 * Describes the test assets and components to the engine by tying field names to members, and
 * registers the types under their names. Probe writes what it sees on waking and being enabled to
 * one shared journal, from which the order of those calls can be read. TempFolder gives a test a
 * folder of its own on disk and removes it with everything inside when it goes out of scope.
 */
#include "DataTestTypes.h"

void AllFields::Describe(engine::TypeBuilder<AllFields>& type) {
    type.Field("enabled", &AllFields::enabled);
    type.Field("count", &AllFields::count).Range(-10, 10).Header("Numbers");
    type.Field("small", &AllFields::small);
    type.Field("big", &AllFields::big);
    type.Field("speed", &AllFields::speed).Min(0.0f).Tooltip("units per second");
    type.Field("precise", &AllFields::precise);
    type.Field("title", &AllFields::title);
    type.Field("mood", &AllFields::mood);
    type.Field("moodNumber", &AllFields::moodNumber).AsNumber();
    type.Field("size", &AllFields::size);
    type.Field("offset", &AllFields::offset);
    type.Field("plain", &AllFields::plain);
    type.Field("turn", &AllFields::turn);
    type.Field("tint", &AllFields::tint).AsColor();
    type.Field("sky", &AllFields::sky);
    type.Field("ease", &AllFields::ease);
    type.Field("laps", &AllFields::laps).ReorderableList();
    type.Field("flags", &AllFields::flags);
    type.Field("tunings", &AllFields::tunings);
    type.Field("main", &AllFields::main);
    type.Field("other", &AllFields::other);
    type.Field("sprite", &AllFields::sprite);
    type.Field("palette", &AllFields::palette).AsColor();
    type.Field("grid", &AllFields::grid).HideInInspector();
}

// Made on the first call and shared by all probes. Nothing here empties it, so entries stay until
// a caller clears them through the returned reference.
std::vector<std::string>& Probe::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// References that are not set leave out their part: a probe labelled "a" with a target named
// "Door" and no partner writes "awake a target=Door".
void Probe::Awake() {
    // What this probe could see of its references at the moment it woke.
    std::string seen = "awake " + label;
    if (target) {
        seen += " target=" + target->Name();
    }
    if (partner) {
        seen += " partner=" + partner->label;
    }
    Journal().push_back(seen);
}

void Probe::OnEnable() {
    Journal().push_back("enable " + label);
}

void Probe::Describe(engine::TypeBuilder<Probe>& type) {
    type.Field("label", &Probe::label);
    type.Field("target", &Probe::target);
    type.Field("anchor", &Probe::anchor);
    type.Field("partner", &Probe::partner);
    type.Field("crowd", &Probe::crowd);
    type.Field("links", &Probe::links);
    type.Field("settings", &Probe::settings);
    type.Field("spawn", &Probe::spawn);
}

void RegisterDataTestTypes() {
    engine::RegisterEnum<Mood>(
        "Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}});
    engine::RegisterRecord<Tuning>("Tuning");
    engine::RegisterAsset<OtherSettings>("OtherSettings");
    engine::RegisterAsset<DerivedSettings>("DerivedSettings");
    engine::RegisterAsset<AllFields>("AllFields");
    engine::RegisterComponent<Probe>("Probe");
    engine::RegisterComponent<Spinner>("Spinner");
}

#include <stdlib.h>
#include <unistd.h>

#include <fstream>

// mkdtemp picks a fresh name: a process id is no good, since every wasm test process under node
// has the same one and several of them run at once.
TempFolder::TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "monoride-data-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so it needs a
    // writable buffer, and pattern holds the real path afterwards.
    if (mkdtemp(pattern.data())) {
        m_path = pattern;
    }
}

TempFolder::~TempFolder() {
    std::error_code error;
    // The overload with an error code reports failure without throwing, since an exception leaving
    // a destructor would end the program.
    std::filesystem::remove_all(m_path, error);
}

void TempFolder::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = m_path / relative;
    // The relative path may name subfolders: for "a/b.txt" the folder "a" is made first, because
    // opening a file does not create its parents.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps line ends exactly as given. The stream is a temporary, so the file is
    // closed by the end of this statement and can be read back at once.
    std::ofstream(file, std::ios::binary) << text;
}
