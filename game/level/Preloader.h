#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace engine {
class SceneLoading;
}

namespace Devavuzavez::Core {

// Lives in the start-up scene (build index 0): loads the game scene (build index 1) beside it
// while loading dots cycle, initialises the level once the game scene is there, keeps the
// start-up scene up for at least minPreloadingTime seconds of game time, then unloads it.
class PreloaderManager : public engine::Component {
public:
    static constexpr int START_UP_SCENE_BUILD_INDEX = 0;
    static constexpr int GAME_SCENE_BUILD_INDEX = 1;
    // One per scene: each would load the game scene again.
    static constexpr bool kOnePerFile = true;

    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("minPreloadingTime", &PreloaderManager::minPreloadingTime).Range(0.0f, 10.0f);
        type.Field("dotsText", &PreloaderManager::dotsText);
        type.Field("dotsUpdateInterval", &PreloaderManager::dotsUpdateInterval)
            .Range(0.0f, 3600.0f);
    }

    void Start() override;

    // Adds the frame time to the timer; past dotsUpdateInterval the dots grow by one, or
    // start again after three.
    void UpdateLoadingAnimation(float& dotTimer);

    const std::string& Dots() const { return sb; }
    const std::shared_ptr<engine::SceneLoading>& Operation() const { return ao; }

    float minPreloadingTime = 0.5f;
    // Off where something else covers the start-up scene while the game loads (the web page's
    // own loading screen): then it stays up only as long as loading takes.
    static inline bool holdForMinimumTime = true;
    engine::Handle<engine::ui::Text> dotsText;
    float dotsUpdateInterval = 0.2f;

private:
    engine::Routine Loading();
    void ShowDots();

    std::string sb;
    std::shared_ptr<engine::SceneLoading> ao;
};

}  // namespace Devavuzavez::Core
