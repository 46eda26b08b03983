#pragma once

// The input manager and the input panel for scene files. Idempotent.
void RegisterInputTypes();
