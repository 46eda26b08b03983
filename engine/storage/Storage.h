#pragma once
// The persistent settings store and where it lives.
//
//   engine::KeyValueStore store(engine::ResolveDataFolder(dataDirFlag));
//   engine::PrefsBinding binding(store);          // game code now reaches it through Prefs
//   engine::Prefs::SetInt("Level", 2);            // committed at once
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
