#pragma once
#include "engine/ui/RectTransform.h"

namespace engine::ui {

enum class PivotPreset {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

enum class AnchorPreset {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
    HorizontalStretchTop = 9,
    HorizontalStretchMiddle = 10,
    HorizontalStretchBottom = 11,
    VerticalStretchLeft = 12,
    VerticalStretchCenter = 13,
    VerticalStretchRight = 14,
    FullRectStretch = 15,
};

// Anchor minimum and maximum of a preset; a value outside the enumeration throws Argument.
glm::vec2 AnchorPresetMin(AnchorPreset preset);
glm::vec2 AnchorPresetMax(AnchorPreset preset);
// The pivot that goes with an anchor preset (a stretch keeps the middle of its free axis).
PivotPreset PivotForAnchorPreset(AnchorPreset preset);
glm::vec2 PivotPresetPoint(PivotPreset preset);

void SetAnchor(RectTransform& rect, AnchorPreset preset);
void SetPivot(RectTransform& rect, PivotPreset preset);
// Applies the anchors; then the matching pivot when setPivot; when setPosition, zeroes the
// offsets along stretched axes and the anchored position.
void ResetRect(RectTransform& rect, AnchorPreset preset, bool setPivot, bool setPosition);

}  // namespace engine::ui
