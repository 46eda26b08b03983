#pragma once
#include "engine/core/Handle.h"
#include "game/ui/ProgressSliderBase.h"
#include "game/ui/StageIndicatorBehaviour.h"

#include <vector>

namespace Devavuzavez::Core {

// One to five stage marks that fill up one after another as the progress passes each
// stage's share (for 3 stages: 33, 66 and 99 percent).
class StageProgressSlider final : public ProgressSliderBase {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("stagesCount", &StageProgressSlider::stagesCount).Range(1, 5);
        type.Field("markFillTime", &StageProgressSlider::markFillTime).Range(0.0f, 1.0f);
        type.Field("fill", &StageProgressSlider::fill).Range(0, 100);
    }

    float markFillTime = 0.25f;

    int StagesCount() const { return stagesCount; }
    void SetStages(int newStagesCount);

    // Whole percent, 0 to 100.
    int Fill() const { return fill; }
    // The progress in [0, 1], as whole percent rounded half to even.
    void SetFill(float value);
    int GetFillStep() const;
    void OnProgressChanged(bool immediate);
    void Initialize() override;

    const std::vector<engine::Handle<StageIndicatorBehaviour>>& Indicators() const {
        return indicators;
    }

private:
    int stagesCount = 3;
    std::vector<engine::Handle<StageIndicatorBehaviour>> indicators;
    int fill = 0;
};

}  // namespace Devavuzavez::Core
