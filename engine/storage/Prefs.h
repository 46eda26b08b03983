#pragma once
#include "engine/storage/KeyValueStore.h"

#include <string>
#include <string_view>

namespace engine {

// The settings store as game code sees it: static calls on the store bound by the
// application. Until one is bound (tests, tools) a store in memory answers.
//
//   engine::KeyValueStore store(engine::ResolveDataFolder(dataDirFlag));
//   engine::PrefsBinding binding(store);
//   engine::Prefs::SetInt("Level", engine::Prefs::GetInt("Level", 1) + 1);
class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();

    // The bound store, or the process's memory store when none is bound.
    static KeyValueStore& Store();
    // Binds a store the caller keeps alive; a store that is destroyed unbinds itself.
    static void Bind(KeyValueStore& store);
    static void Unbind();
};

// Binds a store for the lifetime of this object and restores the previous binding after.
class PrefsBinding {
public:
    explicit PrefsBinding(KeyValueStore& store);
    ~PrefsBinding();
    PrefsBinding(const PrefsBinding&) = delete;
    PrefsBinding& operator=(const PrefsBinding&) = delete;

private:
    KeyValueStore* m_previous;
};

namespace detail {
// Called by every store when it is made and destroyed, so that no binding outlives it.
void RememberStore(const KeyValueStore* store);
void ForgetStore(const KeyValueStore* store);
bool IsLive(const KeyValueStore* store);
KeyValueStore* BoundStore();
}  // namespace detail

}  // namespace engine
