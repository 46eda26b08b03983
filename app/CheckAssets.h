#pragma once
#include <ostream>
#include <string>

// Loads every JSON file under the assets folder through the registered types (register the
// game's types first) and prints each fault as "file: json/path: message". Returns 0 when
// every file is sound, 1 otherwise.
// The scene the game plays in; the start-up scene (0) only loads it.
constexpr int kGameSceneBuildIndex = 1;

int RunCheckAssets(const std::string& assetsDir, std::ostream& out);
