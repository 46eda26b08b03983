#include "game/input/InputTypes.h"

#include "engine/data/Data.h"
#include "game/input/InputManager.h"
#include "game/input/InputPanel.h"

void RegisterInputTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    engine::RegisterComponent<InputManager>("InputManager",
                                            [](engine::TypeBuilder<InputManager>&) {});
    engine::RegisterComponent<InputPanel>("InputPanel", [](engine::TypeBuilder<InputPanel>& t) {
        t.Field("swipeDistance", &InputPanel::swipeDistance).Min(0.0f).Tooltip("inches");
    });
}
