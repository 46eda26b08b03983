#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/FillProgressSlider.h"
#include "game/ui/RaceProgressSlider.h"
#include "game/ui/StageProgressSlider.h"

#include <cstdint>

namespace Devavuzavez::Core {

// The current and next level numbers and one progress slider of the kind chosen in the
// scene, refreshed from the level manager. In development builds two buttons jump levels.
class LevelProgressPanel : public engine::Component {
public:
    enum class ProgressSliderType : int32_t { Stage = 0, Fill = 1, Race = 2 };

    // Pairs a slider kind with a slider, for the scene's configuration.
    struct SliderTypesMap {
        ProgressSliderType progressSliderType = ProgressSliderType::Stage;
        engine::Handle<ProgressSliderBase> progressSlider;
    };

    // The panel created last.
    static LevelProgressPanel* Instance() { return s_instance.Get(); }

    ProgressSliderType progressSliderType = ProgressSliderType::Stage;
    engine::Handle<StageProgressSlider> stageProgressSlider;
    engine::Handle<FillProgressSlider> fillProgressSlider;
    engine::Handle<RaceProgressSlider> raceProgressSlider;
    engine::Handle<engine::ui::Text> currentLevelIndicator;
    engine::Handle<engine::ui::Text> nextLevelIndicator;
    engine::Handle<engine::ui::Button> previousLevelButtonDEBUG;
    engine::Handle<engine::ui::Button> nextLevelButtonDEBUG;

    ProgressSliderType _ProgressSliderType() const { return progressSliderType; }

    // The shown slider's fill: whole percent for stages, [0, 1] otherwise.
    float Fill() const;
    void SetFill(float value);
    void FillFromLevelManager();
    void ResetIndicators();
    void OnNextLevelClick();
    void OnPreviousLevelClick();
    void RegisterRaceIndicator(int playerIndex, const glm::vec4& playerColor, float progress);
    void UpdateRaceIndicatorProgress(int playerIndex, float progress);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline engine::Handle<LevelProgressPanel> s_instance;
};

}  // namespace Devavuzavez::Core
