#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Devavuzavez::Examples {

// A sample level: while the player touches, a cube slides towards the finish, and the level
// progress follows how much of the way it has covered. The first touch also shows the
// example child panel, when the UI has one. The cube stops at the finish, which wins the
// level (the UI then shows its result).
class CubeBumpLevelBehaviour : public engine::Component {
public:
    glm::vec3 MoveSpeed{0.0f, 0.0f, 2.0f};  // in the cube's parent space, units per second
    engine::Handle<engine::Transform> cube;
    engine::Handle<engine::Transform> finishTransform;
    float distanceToFinishOnStart = 0.0f;

    // The cube has reached the finish.
    bool ReachedFinish() const { return m_reachedFinish; }

    void OnTap(glm::vec2 position);
    void OnInputStart(glm::vec2 position);
    void OnInputEnd(glm::vec2 position);
    void OnInputMove(glm::vec2 position);
    void OnInputMovePosition(glm::vec2 position);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void AfterUpdate() override;

private:
    bool m_reachedFinish = false;
};

}  // namespace Devavuzavez::Examples
