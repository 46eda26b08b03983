#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/IProgressSlider.h"
#include "game/ui/ProgressSliderBase.h"
#include "game/ui/RaceIndicatorBehaviour.h"

#include <functional>
#include <vector>

namespace Devavuzavez::Core {

// One coloured mark per rider on a line, placed by each rider's progress, with an optional
// finish line. Marks beyond the existing ones are made from the template.
class RaceProgressSlider : public ProgressSliderBase, public IProgressSlider {
public:
    template <class TBuilder>
    static void Describe(TBuilder& type) {
        type.Field("indicatorTemplate", &RaceProgressSlider::indicatorTemplate)
            .Tooltip(
                "a mark copied for riders beyond the existing ones; keep it inactive and "
                "outside the slider");
        type.Field("indicatorsParent", &RaceProgressSlider::indicatorsParent);
        type.Field("defaultColor", &RaceProgressSlider::defaultColor).AsColor();
        type.Field("finishLineEnabled", &RaceProgressSlider::finishLineEnabled);
        type.Field("finishLine", &RaceProgressSlider::finishLine);
        type.Field("fill", &RaceProgressSlider::fill).Range(0.0f, 1.0f);
    }

    // The mark that new marks are copied from; the copies go under indicatorsParent.
    engine::Handle<RaceIndicatorBehaviour> indicatorTemplate;
    engine::Handle<engine::ui::RectTransform> indicatorsParent;
    glm::vec4 defaultColor{1.0f};
    bool finishLineEnabled = true;
    engine::Handle<engine::SceneObject> finishLine;
    engine::Event<> onFilled;  // never raised by this slider

    float Fill() const override { return fill; }
    void SetFill(float value) override { fill = value; }

    void Initialize() override;
    void RegisterIndicator(int playerIndex, const glm::vec4& playerColor, float progress);
    void UpdateIndicatorProgress(int playerIndex, float progress);
    // Along the line's width as last laid out, in the marks' anchored coordinates.
    glm::vec2 GetPositionFromProgress(float progress) const;
    const std::vector<engine::Handle<RaceIndicatorBehaviour>>& Indicators() const {
        return indicators;
    }

    void Start() override;
    void OnDestroy() override;

private:
    float fill = 0.75f;
    std::vector<engine::Handle<RaceIndicatorBehaviour>> indicators;
};

}  // namespace Devavuzavez::Core
