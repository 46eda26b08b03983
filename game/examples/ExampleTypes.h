#pragma once

// The two example level behaviours and the example child panel. Idempotent.
void RegisterExampleTypes();
