#pragma once
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/level/LevelManager.h"
#include "game/race/BaseCharacterBehaviour.h"

#include <glm/vec3.hpp>

#include <vector>

// The race's referee inside one level: hands out the seats at the finish, answers whether
// the level is in a state, and switches to the finish camera when the level ends.
class LevelBehaviour : public engine::Component {
public:
    using LevelStateType = Devavuzavez::Core::LevelManager::LevelStateType;

    // The flips riders choose from: one full turn about one axis (Euler degrees).
    static inline const glm::vec3 LeftRotation{0.0f, 0.0f, -360.0f};
    static inline const glm::vec3 RightRotation{0.0f, 0.0f, 360.0f};
    static inline const glm::vec3 ForwardRotation{360.0f, 0.0f, 0.0f};
    static inline const glm::vec3 BackRotation{-360.0f, 0.0f, 0.0f};
    static inline const glm::vec3 AroundLeftRotation{0.0f, -360.0f, 0.0f};
    static inline const glm::vec3 AroundRightRotation{0.0f, 360.0f, 0.0f};

    static constexpr int kFinishCameraPriority = 20;

    engine::Handle<engine::VirtualCamera> finishCamera;
    // Riders in the order they entered the finish; a rider entering again is listed again.
    std::vector<engine::Handle<BaseCharacterBehaviour>> finalSeats;

    // A rider entered the finish trigger: its seat, 1 for the first one over the line.
    int OnFinish(BaseCharacterBehaviour& player);
    bool CheckLevelState(LevelStateType state) const;

protected:
    virtual void OnLevelStart() {}
    virtual void OnLevelEnd();
    void OnEnable() override;
    void OnDisable() override;
};
