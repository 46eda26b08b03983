#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the game keeps its saved data: the --data-dir value when one is given, otherwise
// $XDG_DATA_HOME/monoride (an absolute $XDG_DATA_HOME only), otherwise
// $HOME/.local/share/monoride. Empty when no folder can be named. Creates nothing.
std::filesystem::path ResolveDataFolder(std::string_view dataDirFlag = {});

// Creates the folder and any missing parents with owner-only rights (0700). An existing
// folder keeps its rights. On failure returns false and says why in *error.
bool CreateDataFolder(const std::filesystem::path& folder, std::string* error = nullptr);

// Makes what was just written to saved data last where the platform needs a step for that:
// in the browser the data folder is backed by IndexedDB, and this starts copying it there
// (writes made while a copy runs are copied right after it). Elsewhere a written file is
// already on disk, and this does nothing.
void SyncDataFolder();

}  // namespace engine
