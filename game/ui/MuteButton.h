#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

// The sound toggle in a corner of the screen: a click mutes or unmutes the game through the
// sound manager (which saves it), and the icon shows soundOn or soundOff to match. It listens
// to the button on its own object unless one is set.
class MuteButton : public engine::Component {
public:
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::SceneObject> soundOn;
    engine::Handle<engine::SceneObject> soundOff;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnClick();
    void ShowState();

    engine::Handle<engine::ui::Button> m_listening;
    bool m_listeningToManager = false;
};
