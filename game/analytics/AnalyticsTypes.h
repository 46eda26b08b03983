#pragma once

// The analytics adapter and the ads manager for scene files. Idempotent.
void RegisterAnalyticsTypes();
