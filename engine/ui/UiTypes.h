#pragma once

namespace engine {

// Describes the UI toolkit's components for templates and scenes (rectangles, canvases,
// groups, images, labels, buttons, sliders, circular progress, fitters, outlines and the
// debug console). Idempotent.
void RegisterUiTypes();

}  // namespace engine
