#pragma once
#include <iosfwd>
#include <string>

namespace app {

// Most levels one --print-level-sequence prints (a few seconds of output).
constexpr long long kMaxSequenceLevels = 1000000;

// Prints, for each level number from `first` to `last`, the number and the name of the level
// template the game plays as that level ("12 forest_sprint"), one per line, from the level list
// of the game's scenes under `assetsDir` (the default assets folder when empty). Nothing is
// started. Returns the process exit code: 0, 1 when no level list is found, 2 for a bad range
// (also one of more than kMaxSequenceLevels levels).
int PrintLevelSequence(int first, int last, const std::string& assetsDir, std::ostream& out);

}  // namespace app
