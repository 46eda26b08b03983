/*
 * Switches the sound on a click and shows one of two objects for the current state. The click only
 * toggles the manager; the display follows through OnMuteChange, so changes made elsewhere show up
 * too.
 */
#include "game/ui/MuteButton.h"

#include "game/effects/SoundManager.h"

void MuteButton::OnEnable() {
    engine::ui::Button* target = button ? button.Get() : GetComponent<engine::ui::Button>();
    if (target) {
        target->onClick.Add(this, &MuteButton::OnClick);
        // Remembers the button actually subscribed to, so OnDisable unsubscribes from that one
        // even if `button` has been reassigned.
        m_listening = target;
    }
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->OnMuteChange.Add(this, &MuteButton::ShowState);
        m_listeningToManager = true;
    }
    ShowState();
}

void MuteButton::OnDisable() {
    if (engine::ui::Button* target = m_listening.Get()) {
        target->onClick.Remove(this, &MuteButton::OnClick);
    }
    m_listening.Reset();
    if (m_listeningToManager) {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->OnMuteChange.Remove(this, &MuteButton::ShowState);
        }
        m_listeningToManager = false;
    }
}

void MuteButton::Start() {
    // The manager may have read the saved setting after this button was enabled.
    ShowState();
}

void MuteButton::OnClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        // Toggled first, so the tap is requested under the new mute state.
        sound->ToggleMute();
        PlayTapAt(*sound, m_listening.Get());
    }
}

void MuteButton::ShowState() {
    const SoundManager* sound = SoundManager::Instance();
    // Without a sound manager the button shows sound as on.
    const bool muted = sound && sound->Muted();
    if (engine::SceneObject* on = soundOn.Get()) {
        on->SetActive(!muted);
    }
    if (engine::SceneObject* off = soundOff.Get()) {
        off->SetActive(muted);
    }
}
