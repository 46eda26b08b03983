#pragma once
#include "engine/core/Component.h"

#include <string>

namespace engine {
class KeyValueStore;
}

namespace app {

// The player's line on screen when their progress cannot be saved (the disk is full, the
// data folder cannot be written, there is none): over everything, for as long as the store
// cannot save; it goes away once a write reaches the file again. The log has the reason.
//   auto& warning = world.CreateObject("SaveWarning").AddComponent<SaveWarning>();
//   warning.Watch(store);
//   store.SetOnWriteFailure([&warning](const std::string& why) { warning.Show(why); });
class SaveWarning : public engine::Component {
public:
    static constexpr const char* kMessage = "Progress cannot be saved";

    void Update() override;
    // The store whose saving the line stands for: it stays while the store cannot save.
    void Watch(const engine::KeyValueStore& store) { m_store = &store; }
    // Shows the line (and logs why) unless it is showing already.
    void Show(const std::string& why);
    bool Shown() const { return m_band != nullptr; }
    bool Visible() const;

private:
    void Build();

    engine::SceneObject* m_band = nullptr;
    const engine::KeyValueStore* m_store = nullptr;
};

}  // namespace app
