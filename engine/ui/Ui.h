#pragma once
// The UI toolkit: canvases scaled to a reference resolution, UI rectangles, images, labels,
// groups, buttons, sliders, circular progress, content size fitters and pointer events.
//
//   using namespace engine::ui;
//   auto& canvas = world.CreateObject("Canvas").AddComponent<Canvas>();
//   auto& label = world.CreateObject("Title", &canvas.GetTransform()).AddComponent<Text>();
//   label.SetText("Level 3");  label.SetFontSize(96);  label.SetOutlineColor({0, 0, 0, 1});
//   SetAnchor(label.GetRectTransform(), AnchorPreset::TopCenter);
//   world.GetSystem<UISystem>().SetScreenSize({1080, 1920});  // drawn in RenderUI
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CircularProgress.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectPresets.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"
#include "engine/ui/UISystem.h"
