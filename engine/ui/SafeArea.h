#pragma once
#include "engine/core/Component.h"

namespace engine::ui {

// Fits its rectangle to the part of its screen canvas that nothing covers: the whole canvas
// less the screen's safe-area insets (a notch, rounded corners, the system's bars). Parts
// placed inside it keep clear of them on every phone.
//   panels.AddComponent<engine::ui::SafeArea>();   // on a child of a screen canvas
class SafeArea : public Component {
public:
    void AfterUpdate() override;
};

}  // namespace engine::ui
