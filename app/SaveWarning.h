#pragma once
#include "engine/core/Component.h"

#include <string>

namespace engine::ui {
class Canvas;
}

namespace app {

// The player's line on screen when their progress cannot be saved (the disk is full, the
// data folder cannot be written): shown once per run, for a few seconds, over everything.
// The store keeps trying at each write; the log has the reason.
//   auto& warning = world.CreateObject("SaveWarning").AddComponent<SaveWarning>();
//   store.SetOnWriteFailure([&warning](const std::string& why) { warning.Show(why); });
class SaveWarning : public engine::Component {
public:
    static constexpr const char* kMessage = "Progress cannot be saved";
    static constexpr double kShownSeconds = 6.0;

    void Update() override;
    // Shows the line unless it was shown already in this run.
    void Show(const std::string& why);
    bool Shown() const { return m_shownAt >= 0.0; }
    bool Visible() const;

private:
    void Build();

    engine::SceneObject* m_band = nullptr;
    double m_shownAt = -1.0;
};

}  // namespace app
