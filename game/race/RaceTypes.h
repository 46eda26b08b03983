#pragma once

// The track objects (obstacles, breakable obstacles, speed-up zones, the finish, obstacle
// selectors, camera-facing canvases, spinners) and the level's referee for level templates.
// The riders are described with the rider types. Idempotent.
void RegisterRaceTypes();
