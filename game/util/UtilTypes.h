#pragma once

// The transform shifters (and the vector range they draw from) for level templates.
// Idempotent.
void RegisterUtilTypes();
