/*
 * Forwards the static settings calls to whichever store Store() picks: the bound one, or a
 * process-wide memory store when nothing is bound. The binding is one global pointer that Bind,
 * Unbind and PrefsBinding change. A second global list records the stores that exist, so
 * ForgetStore can drop the binding and a PrefsBinding can check its predecessor before returning
 * to it.
 */
#include "engine/storage/Prefs.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

KeyValueStore* g_bound = nullptr;
// Every store alive, so that a binding never comes back to one that is gone.
std::vector<const KeyValueStore*>& LiveStores() {
    // Built on first use, so a store constructed during static initialisation already finds the
    // list.
    static std::vector<const KeyValueStore*> stores;
    return stores;
}

// Values set here are not carried over by Bind; they show again after Unbind.
KeyValueStore& MemoryStore() {
    static KeyValueStore store;
    return store;
}

}  // namespace

namespace detail {

void RememberStore(const KeyValueStore* store) {
    LiveStores().push_back(store);
}

void ForgetStore(const KeyValueStore* store) {
    if (g_bound == store) {
        g_bound = nullptr;
    }
    auto& stores = LiveStores();
    stores.erase(std::remove(stores.begin(), stores.end(), store), stores.end());
}

// Compares addresses without dereferencing, so a pointer to a destroyed store may be passed.
bool IsLive(const KeyValueStore* store) {
    const auto& stores = LiveStores();
    return std::find(stores.begin(), stores.end(), store) != stores.end();
}

KeyValueStore* BoundStore() {
    return g_bound;
}

}  // namespace detail

KeyValueStore& Prefs::Store() {
    return g_bound ? *g_bound : MemoryStore();
}

void Prefs::Bind(KeyValueStore& store) {
    g_bound = &store;
}

void Prefs::Unbind() {
    g_bound = nullptr;
}

int Prefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void Prefs::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void Prefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void Prefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool Prefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void Prefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void Prefs::DeleteAll() {
    Store().DeleteAll();
}
void Prefs::Save() {
    Store().Save();
}

// The initializer reads the old binding before the body replaces it, so nested bindings unwind
// when destroyed in reverse order.
PrefsBinding::PrefsBinding(KeyValueStore& store) : m_previous(detail::BoundStore()) {
    Prefs::Bind(store);
}

PrefsBinding::~PrefsBinding() {
    // The previous store may have been destroyed meanwhile; then fall back to memory.
    Prefs::Unbind();
    if (m_previous && detail::IsLive(m_previous)) {
        Prefs::Bind(*m_previous);
    }
}

}  // namespace engine
