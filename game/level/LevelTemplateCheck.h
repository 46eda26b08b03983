#pragma once
#include "engine/data/DataError.h"
#include "engine/data/Json.h"

#include <string>

namespace Devavuzavez::Core {

// What a race level (a template under levels/ whose root has a LevelBehaviour) needs to be played
// to its end, beyond the ranges of its fields: a player slot, a finish, and a track whose spline
// has at least two points, no two of them equal in a row; and a race that can be won: the finish
// stands still on the track, inside it, with a trigger across the lanes, and every rider slot
// starts on the track behind it. Faults go to the report with the file and the JSON path; the
// checker and the game (which skips such a level) refuse the same files.
void CheckLevelTemplate(const std::string& normalized, const std::string& display,
                        const engine::Json& document, engine::DataReport& report);

// Adds CheckLevelTemplate to every asset database; once.
void RegisterLevelTemplateCheck();

}  // namespace Devavuzavez::Core
