#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Devavuzavez::Core {

// One stage mark of the stage slider: a background and a completion mark that fills up.
class StageIndicatorBehaviour : public engine::Component {
public:
    engine::Handle<engine::ui::Image> stageBackGround;
    engine::Handle<engine::ui::Image> stageCompletionMark;

    // Whether the completion mark is shown (any fill was asked of it since it was enabled).
    bool IsComplete() const;
    // Shows the mark and tweens its fill amount to fillValue over timeToFill seconds. A fill
    // still running is replaced, so that the last request wins.
    void UpdateFillValue(float fillValue, float timeToFill, bool immediate);

    void OnEnable() override;

private:
    engine::Tween m_fill;
};

}  // namespace Devavuzavez::Core
