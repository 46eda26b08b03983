/*
 * Maps the preset enumerations to anchor and pivot fractions through two tables and applies them
 * to a rectangle. Lookups go through Row or PivotPresetPoint, which check the index before
 * reading. ResetRect combines the steps: anchors first, then the pivot, then the offsets, which
 * depend on the pivot.
 */
#include "engine/ui/RectPresets.h"

#include "engine/core/Errors.h"

#include <string>

namespace engine::ui {

namespace {

struct AnchorRow {
    glm::vec2 min;
    glm::vec2 max;
    PivotPreset pivot;
};

// Indexed by the value of AnchorPreset, so the rows must stay in the order of that enumeration.
// Fractions run from the lower-left, so y = 1 is the top.
constexpr AnchorRow kAnchorRows[] = {
    {{0.0f, 1.0f}, {0.0f, 1.0f}, PivotPreset::TopLeft},
    {{0.5f, 1.0f}, {0.5f, 1.0f}, PivotPreset::TopCenter},
    {{1.0f, 1.0f}, {1.0f, 1.0f}, PivotPreset::TopRight},
    {{0.0f, 0.5f}, {0.0f, 0.5f}, PivotPreset::MiddleLeft},
    {{0.5f, 0.5f}, {0.5f, 0.5f}, PivotPreset::MiddleCenter},
    {{1.0f, 0.5f}, {1.0f, 0.5f}, PivotPreset::MiddleRight},
    {{0.0f, 0.0f}, {0.0f, 0.0f}, PivotPreset::BottomLeft},
    {{0.5f, 0.0f}, {0.5f, 0.0f}, PivotPreset::BottomCenter},
    {{1.0f, 0.0f}, {1.0f, 0.0f}, PivotPreset::BottomRight},
    {{0.0f, 1.0f}, {1.0f, 1.0f}, PivotPreset::TopCenter},
    {{0.0f, 0.5f}, {1.0f, 0.5f}, PivotPreset::MiddleCenter},
    {{0.0f, 0.0f}, {1.0f, 0.0f}, PivotPreset::BottomCenter},
    {{0.0f, 0.0f}, {0.0f, 1.0f}, PivotPreset::MiddleLeft},
    {{0.5f, 0.0f}, {0.5f, 1.0f}, PivotPreset::MiddleCenter},
    {{1.0f, 0.0f}, {1.0f, 1.0f}, PivotPreset::MiddleRight},
    {{0.0f, 0.0f}, {1.0f, 1.0f}, PivotPreset::MiddleCenter},
};

// Indexed by the value of PivotPreset, in the same order.
constexpr glm::vec2 kPivotPoints[] = {
    {0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {0.5f, 0.5f},
    {1.0f, 0.5f}, {0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f},
};

const AnchorRow& Row(AnchorPreset preset) {
    const int index = static_cast<int>(preset);
    if (index < 0 || index >= static_cast<int>(std::size(kAnchorRows))) {
        throw Argument("no anchor preset " + std::to_string(index));
    }
    return kAnchorRows[index];
}

}  // namespace

glm::vec2 AnchorPresetMin(AnchorPreset preset) {
    return Row(preset).min;
}
glm::vec2 AnchorPresetMax(AnchorPreset preset) {
    return Row(preset).max;
}
PivotPreset PivotForAnchorPreset(AnchorPreset preset) {
    return Row(preset).pivot;
}

glm::vec2 PivotPresetPoint(PivotPreset preset) {
    const int index = static_cast<int>(preset);
    if (index < 0 || index >= static_cast<int>(std::size(kPivotPoints))) {
        throw Argument("no pivot preset " + std::to_string(index));
    }
    return kPivotPoints[index];
}

void SetAnchor(RectTransform& rect, AnchorPreset preset) {
    const AnchorRow& row = Row(preset);
    rect.SetAnchors(row.min, row.max);
}

void SetPivot(RectTransform& rect, PivotPreset preset) {
    rect.SetPivot(PivotPresetPoint(preset));
}

void ResetRect(RectTransform& rect, AnchorPreset preset, bool setPivot, bool setPosition) {
    SetAnchor(rect, preset);
    if (setPivot) {
        SetPivot(rect, PivotForAnchorPreset(preset));
    }
    if (!setPosition) {
        return;
    }
    const int index = static_cast<int>(preset);
    // Read after the pivot is set, because both offsets are computed from it. Setting one offset
    // leaves the other corner in place, so the saved maximum is still right when it is written.
    const glm::vec2 offsetMin = rect.OffsetMin();
    const glm::vec2 offsetMax = rect.OffsetMax();
    // Values 9 to 11 stretch across x and 12 to 14 along y; the other axis gets its own offset
    // back and so keeps its size. A 200 by 50 rectangle set to HorizontalStretchTop ends with a
    // size beyond the anchors of (0, 50).
    if (index >= 9 && index <= 11) {
        rect.SetOffsetMin({0.0f, offsetMin.y});
        rect.SetOffsetMax({0.0f, offsetMax.y});
    } else if (index >= 12 && index <= 14) {
        rect.SetOffsetMin({offsetMin.x, 0.0f});
        rect.SetOffsetMax({offsetMax.x, 0.0f});
    } else if (index == 15) {
        rect.SetOffsetMin({0.0f, 0.0f});
        rect.SetOffsetMax({0.0f, 0.0f});
    }
    rect.SetPositionFromAnchor({0.0f, 0.0f});
}

}  // namespace engine::ui
