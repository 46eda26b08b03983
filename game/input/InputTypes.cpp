/*
 * Makes the two input components known to the engine under the names that scene files use, and
 * describes the panel's swipe distance and events as fields. The field names are the keys in scene
 * data, so renaming one breaks the scenes that set it.
 */
#include "game/input/InputTypes.h"

#include "engine/data/Data.h"
#include "game/input/InputManager.h"
#include "game/input/InputPanel.h"

void RegisterInputTypes() {
    static bool registered = false;
    if (registered) {
        return;
    }
    // Set first, so that even a call made during registration returns at once.
    registered = true;
    engine::RegisterComponent<InputManager>("InputManager",
                                            [](engine::TypeBuilder<InputManager>&) {});
    engine::RegisterComponent<InputPanel>("InputPanel", [](engine::TypeBuilder<InputPanel>& t) {
        // At 0 the slightest movement is a swipe, since CheckSwipe asks for a length above this
        // value.
        t.Field("swipeDistance", &InputPanel::swipeDistance)
            .Min(0.0f)
            .Tooltip("inches")
            .Max(100000.0f);
        t.Field("OnTap", &InputPanel::OnTap).Tooltip("screen position in pixels");
        t.Field("OnInputStart", &InputPanel::OnInputStart).Tooltip("position in inches");
        t.Field("OnInputEnd", &InputPanel::OnInputEnd).Tooltip("position in inches");
        t.Field("OnInputMove", &InputPanel::OnInputMove).Tooltip("movement in inches");
        t.Field("OnInputMovePosition", &InputPanel::OnInputMovePosition)
            .Tooltip("position in inches");
        t.Field("OnSwipe", &InputPanel::OnSwipe).Tooltip("screen position and direction");
        t.Field("OnSwipeCompleteWithPointerUp", &InputPanel::OnSwipeCompleteWithPointerUp)
            .Tooltip("screen position in pixels");
        t.Field("OnSwipeLeft", &InputPanel::OnSwipeLeft);
        t.Field("OnSwipeRight", &InputPanel::OnSwipeRight);
        t.Field("OnSwipeUp", &InputPanel::OnSwipeUp);
        t.Field("OnSwipeDown", &InputPanel::OnSwipeDown);
    });
}
