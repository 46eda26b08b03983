/*
 * Listens to a button while the component is enabled; a click plays the tap sound and then goes to
 * the UI state controller.
 */
#include "game/ui/WinButton.h"

#include "game/effects/SoundManager.h"
#include "game/ui/UIStateController.h"

namespace Devavuzavez::Core {

void WinButton::OnEnable() {
    engine::ui::Button* target = button ? button.Get() : GetComponent<engine::ui::Button>();
    if (!target) {
        return;
    }
    target->onClick.Add(this, &WinButton::OnClick);
    // Remembers the button really subscribed to, so OnDisable unhooks that one even if the button
    // field has changed since.
    m_listening = target;
}

void WinButton::OnDisable() {
    if (engine::ui::Button* target = m_listening.Get()) {
        target->onClick.Remove(this, &WinButton::OnClick);
    }
    m_listening.Reset();
}

void WinButton::OnClick() {
    if (SoundManager* sound = SoundManager::Instance()) {
        PlayTapAt(*sound, m_listening.Get());
    }
    if (UIStateController* controller = UIStateController::Instance()) {
        controller->WinButtonResponse();
    }
}

}  // namespace Devavuzavez::Core
