#pragma once
#include "game/ui/UIPanelBehaviour.h"

#include <glm/vec2.hpp>

namespace Devavuzavez::Core {

// Starts the level on the first touch (the level manager acts only while not playing).
class StartPanel : public UIPanelBehaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInputStart(glm::vec2 position);
};

}  // namespace Devavuzavez::Core
